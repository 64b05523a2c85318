#include "game/catalogue/card_art.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/background_art_loader.h"
#include "game/catalogue/system_parameters.h"

namespace game {
namespace {

namespace paths = asset_paths;

// A picture that remembers a number in its red and green channels.
engine::Image tagged(int n) {
    engine::Image img(1, 1);
    img.set_pixel_rgba8(0, 0, 0xff000000u | static_cast<uint32_t>(n & 0xffff));
    return img;
}
int tag_of(const engine::TextureRef& t) {
    return static_cast<int>(t->image().get_pixel_rgba8(0, 0) & 0xffff);
}

// Frames whose conversion costs `cost_usec` of the test clock each.
class FakeSet : public SpriteFrameSet {
  public:
    FakeSet(engine::Clock& clock, int count, uint64_t cost_usec, int base = 0)
        : clock_(clock), count_(count), cost_usec_(cost_usec), base_(base) {}
    int get_frame_count(std::string_view animation) const override {
        return animation == paths::DEFAULT_ANIMATION ? count_ : 0;
    }
    engine::Image get_frame_image(std::string_view, int index) const override {
        clock_.advance_usec(cost_usec_);
        return tagged(base_ + index);
    }

  private:
    engine::Clock& clock_;
    int count_;
    uint64_t cost_usec_;
    int base_;
};

struct FakeFiles {
    std::map<std::string, int> set_sizes = {
        {std::string(paths::CARD_ART_SPRITE_FRAMES), 310},
        {std::string(paths::FOIL_MAPPING_SPRITE_FRAMES), 310},
        {std::string(paths::BURN_SPRITE_FRAMES), 15},
        {std::string(paths::LAND_CARD_ART_SPRITE_FRAMES), 10},
        {std::string(paths::TITLE_CARD_ART_SPRITE_FRAMES), 4},
    };
    // The first frame's tag of a set, where it is not 0 (to tell a language's faces apart).
    std::map<std::string, int> set_tags;
    std::set<std::string> files;
    // Files that are there but do not decode (a truncated picture), and sets whose sheet does
    // not.
    std::set<std::string> damaged;
    uint64_t cost_usec = 0;
    bool has_material = true;

    FakeFiles() {
        for (int n = 1; n <= 128; ++n)
            files.insert(paths::foil_background(n));
        // Distress numbers 1..50 without 13: the 23rd that exists is number 24.
        for (int n = 1; n <= 50; ++n)
            if (n != 13) files.insert(paths::distress(n));
        for (int n = 1; n <= 250; ++n)
            files.insert(paths::grime(n));
        for (int n = 0; n < 20; ++n)
            files.insert(paths::card_back(n));
        files.insert(std::string(paths::METALLIC_TEXTURE));
    }
};

class FakeLoader : public ArtLoader {
  public:
    FakeLoader(engine::Clock& clock, const FakeFiles& files) : clock_(clock), files_(files) {}

    std::optional<engine::Image> load_picture(std::string_view path) override {
        if (!files_.files.count(std::string(path)) || files_.damaged.count(std::string(path)))
            return std::nullopt;
        // The file's number, so the tests can tell which picture went where.
        const std::string p(path);
        const size_t us = p.find_last_of('_'), dot = p.find_last_of('.');
        const int n =
            us == std::string::npos ? 0 : std::atoi(p.substr(us + 1, dot - us - 1).c_str());
        return tagged(n);
    }
    bool picture_exists(std::string_view path) override {
        ++exists_calls;
        return files_.files.count(std::string(path)) > 0;
    }
    std::shared_ptr<const SpriteFrameSet> load_sprite_frames(std::string_view set) override {
        const auto it = files_.set_sizes.find(std::string(set));
        if (it == files_.set_sizes.end()) return nullptr;
        const auto tag = files_.set_tags.find(std::string(set));
        return std::make_shared<FakeSet>(clock_, it->second, files_.cost_usec,
                                         tag == files_.set_tags.end() ? 0 : tag->second);
    }
    std::shared_ptr<const SpriteFrameSet> read_sprite_frames(std::string_view set,
                                                             std::string* problem) override {
        if (files_.damaged.count(std::string(set))) {
            if (problem) *problem = "the sheet is cut short";
            return nullptr;
        }
        return load_sprite_frames(set);
    }
    std::shared_ptr<engine::Material> load_material(std::string_view) override {
        return files_.has_material ? std::make_shared<engine::Material>() : nullptr;
    }

    int exists_calls = 0;

  private:
    engine::Clock& clock_;
    const FakeFiles& files_;
};

class CardArtTest : public ::testing::Test {
  protected:
    void start() {
        std::unique_ptr<ArtLoader> loader = std::make_unique<FakeLoader>(clock, files);
        if (read_ahead)
            loader = std::make_unique<BackgroundArtLoader>(std::move(loader),
                                                           CardArt::manifest(language));
        art = std::make_unique<CardArt>(clock, std::move(loader));
        art->language = language;
        art->loading_completed.connect([this] {
            ++completed;
            backs_when_completed = art->card_back_array.size();
        });
        art->loading_failed.connect([this](const std::string& p) { failed.push_back(p); });
        art->load_art_into_arrays();
    }
    // Runs frames until the load has ended (or a bound is reached); returns the frames run.
    // A store reading ahead gets its frames a millisecond apart while its worker reads.
    int run_to_end(int max_frames = 10000) {
        int frames = 0;
        while (!art->is_loaded() && !art->has_failed() && frames < max_frames) {
            art->process_frame();
            ++frames;
            if (read_ahead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    bool read_ahead = false;
    std::string language = "en";
    engine::Clock clock{engine::Clock::Mode::Manual};
    FakeFiles files;
    std::unique_ptr<CardArt> art;
    int completed = 0;
    size_t backs_when_completed = 0;
    std::vector<std::string> failed;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    engine::LogCapture capture{[this](std::string_view line, bool is_error) {
        (is_error ? errors : lines).emplace_back(line);
    }};
};

TEST_F(CardArtTest, LoadsEveryListInOrderAndCompletesOnceAfterTheCardBacks) {
    start();
    run_to_end();
    ASSERT_TRUE(art->is_loaded());
    for (int i = 0; i < 5; ++i)
        art->process_frame();     // a loaded store finds nothing to do
    art->load_art_into_arrays();  // a second start does nothing

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(backs_when_completed, 20u);
    EXPECT_TRUE(failed.empty());
    ASSERT_NE(art->super_shader_material, nullptr);
    ASSERT_NE(art->metallic_texture, nullptr);
    EXPECT_EQ(art->card_art_array.size(), 310u);
    EXPECT_EQ(art->card_foil_array.size(), 128u);
    EXPECT_EQ(art->foil_mapping_array.size(), 310u);
    EXPECT_EQ(art->card_distress_array.size(), 49u);
    EXPECT_EQ(art->card_grime_array.size(), 250u);
    EXPECT_EQ(art->card_burn_array.size(), 15u);
    EXPECT_EQ(art->land_card_art_array.size(), 10u);
    EXPECT_EQ(art->title_card_art_array.size(), 4u);
    // Card "001" takes the first picture and "310" the 310th.
    EXPECT_EQ(tag_of(art->card_art_array[0]), 0);
    EXPECT_EQ(tag_of(art->card_art_array[309]), 309);
    EXPECT_EQ(tag_of(art->card_foil_array[0]), 1);
    EXPECT_EQ(tag_of(art->card_foil_array[127]), 128);
    EXPECT_EQ(tag_of(art->card_grime_array[249]), 250);
    EXPECT_EQ(tag_of(art->card_back_array[0]), 0);
    EXPECT_EQ(tag_of(art->card_back_array[19]), 19);
}

TEST_F(CardArtTest, AGapInTheDistressNumberingShiftsTheLaterPictures) {
    start();
    run_to_end();
    ASSERT_TRUE(art->is_loaded());
    EXPECT_EQ(tag_of(art->card_distress_array[11]), 12);
    EXPECT_EQ(tag_of(art->card_distress_array[12]), 14);
    // NO_DISTRESS_FRAME names the 23rd file that exists: number 24 here.
    EXPECT_EQ(tag_of(art->card_distress_array[SystemParameters::NO_DISTRESS_FRAME]), 24);
    EXPECT_EQ(tag_of(art->card_distress_array.back()), 50);
    EXPECT_TRUE(errors.empty()) << "a distress gap is no error";
}

TEST_F(CardArtTest, LogsEachStageAndItsTimeInADevelopmentBuild) {
    engine::set_debug_build(true);
    start();
    run_to_end();
    std::vector<std::string> stages;
    for (const std::string& l : lines)
        if (l.size() < 2 || l.compare(l.size() - 2, 2, "ms") != 0) stages.push_back(l);
    const std::vector<std::string> expected = {
        "load card art",   "load foil",       "load foil maps",  "load distress",
        "load grime",      "load burn",       "load land cards", "load title cards",
        "load card backs", "all loading done"};
    EXPECT_EQ(stages, expected);
    // Every stage line is followed by its time, and "all loading done" comes after the last.
    ASSERT_EQ(lines.size(), 19u);
    for (size_t i = 1; i < 18; i += 2)
        EXPECT_EQ(lines[i], "0ms") << i;
    engine::reset_features();
}

// The stage lines and timings are for developers: the game a player runs prints none.
TEST_F(CardArtTest, PrintsNothingOutsideADevelopmentBuild) {
    engine::set_debug_build(false);
    start();
    run_to_end();
    ASSERT_TRUE(art->is_loaded());
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(errors.empty());
    engine::reset_features();
}

TEST_F(CardArtTest, ConvertsWithinTheBudgetTestedBeforeEachPicture) {
    files.cost_usec = 3000;  // 3 ms a picture: pictures start at 0, 3, 6 and 9 ms
    start();
    EXPECT_TRUE(art->loading);
    EXPECT_TRUE(art->card_art_array.empty());
    art->process_frame();  // the stage's one-frame wait
    EXPECT_TRUE(art->card_art_array.empty());
    art->process_frame();
    EXPECT_EQ(art->card_art_array.size(), 4u);  // the last one ran past 10 ms
    art->process_frame();
    EXPECT_EQ(art->card_art_array.size(), 8u);
}

TEST_F(CardArtTest, TheNextStageStartsInTheSameFrameAndWaitsFromTheNext) {
    files.cost_usec = 3000;
    files.set_sizes[std::string(paths::CARD_ART_SPRITE_FRAMES)] = 2;
    start();
    art->process_frame();  // wait
    art->process_frame();  // 2 card arts (0-6 ms), the file stages, then 2 foil maps (6-12 ms)
    EXPECT_EQ(art->card_art_array.size(), 2u);
    EXPECT_EQ(art->card_foil_array.size(), 128u);
    EXPECT_EQ(art->foil_mapping_array.size(), 2u);
    art->process_frame();  // the foil-map stage's own one-frame wait
    EXPECT_EQ(art->foil_mapping_array.size(), 2u);
    art->process_frame();
    EXPECT_EQ(art->foil_mapping_array.size(), 6u);
}

TEST_F(CardArtTest, AnEmptySpriteFrameSetCompletesAndTheChainGoesOn) {
    files.set_sizes[std::string(paths::LAND_CARD_ART_SPRITE_FRAMES)] = 0;
    start();
    run_to_end();
    EXPECT_TRUE(art->is_loaded());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(art->land_card_art_array.empty());
    EXPECT_EQ(art->title_card_art_array.size(), 4u);
}

TEST_F(CardArtTest, StartTimeSetByTheCallerIsKept) {
    engine::set_debug_build(true);
    clock.set_usec(500'000);
    auto loader = std::make_unique<FakeLoader>(clock, files);
    art = std::make_unique<CardArt>(clock, std::move(loader));
    art->start_time = 480;
    art->load_art_into_arrays();
    art->process_frame();
    art->process_frame();  // card art done: its time is measured from the caller's mark
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "20ms");
    EXPECT_EQ(art->start_time, 500u);
    engine::reset_features();
}

struct MissingCase {
    const char* label;
    std::string missing_file;  // a file to remove, or ""
    std::string damaged_file;  // a file that is there but does not decode, or ""
    std::string missing_set;   // a sprite-frame set to remove, or ""
    std::string reported;
};

class CardArtMissingTest : public CardArtTest, public ::testing::WithParamInterface<MissingCase> {
  protected:
    void start_without_the_picture() {
        const MissingCase& c = GetParam();
        if (!c.missing_file.empty()) files.files.erase(c.missing_file);
        if (!c.damaged_file.empty()) files.damaged.insert(c.damaged_file);
        if (!c.missing_set.empty()) files.set_sizes.erase(c.missing_set);
        start();
        run_to_end();
        for (int i = 0; i < 3; ++i)
            art->process_frame();
    }
    void expect_the_load_to_fail_loudly() {
        start_without_the_picture();
        const MissingCase& c = GetParam();
        EXPECT_FALSE(art->is_loaded());
        EXPECT_TRUE(art->has_failed());
        EXPECT_EQ(completed, 0);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0], c.reported);
        EXPECT_EQ(art->failed_path(), c.reported);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reported), std::string::npos) << errors[0];
    }
};

// What the game cannot be played without stops the load: the card faces, the land and title
// cards, the card backs.
class CardArtEssentialTest : public CardArtMissingTest {};

TEST_P(CardArtEssentialTest, AMissingPictureFailsTheLoadLoudly) {
    expect_the_load_to_fail_loudly();
}

// The same failure when the pictures were read on a worker first.
TEST_P(CardArtEssentialTest, AMissingPictureReadAheadFailsTheLoadLoudly) {
    read_ahead = true;
    expect_the_load_to_fail_loudly();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardArtEssentialTest,
    ::testing::Values(
        MissingCase{"last_back", paths::card_back(19), "", "", paths::card_back(19)},
        MissingCase{"damaged_back", "", paths::card_back(0), "", paths::card_back(0)},
        MissingCase{"card_art_set", "", "", std::string(paths::CARD_ART_SPRITE_FRAMES),
                    paths::sprite_sheet(paths::CARD_ART_SPRITE_FRAMES)},
        MissingCase{"land_card_set", "", "", std::string(paths::LAND_CARD_ART_SPRITE_FRAMES),
                    paths::sprite_sheet(paths::LAND_CARD_ART_SPRITE_FRAMES)},
        MissingCase{"title_card_set", "", "", std::string(paths::TITLE_CARD_ART_SPRITE_FRAMES),
                    paths::sprite_sheet(paths::TITLE_CARD_ART_SPRITE_FRAMES)}),
    [](const auto& info) { return std::string(info.param.label); });

// A decoration that is missing or damaged draws nothing: the load completes, the picture's place
// holds no texture (so every other keeps its number), and one line says so.
class CardArtDecorationTest : public CardArtMissingTest {
  protected:
    void expect_the_load_to_go_on() {
        start_without_the_picture();
        ASSERT_TRUE(art->is_loaded()) << art->failed_path();
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(failed.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(GetParam().reported), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("draw"), std::string::npos) << errors[0];
        EXPECT_EQ(art->card_art_array.size(), 310u);
        EXPECT_EQ(art->card_back_array.size(), 20u);
        EXPECT_EQ(art->card_foil_array.size(), 128u);
        EXPECT_EQ(art->card_grime_array.size(), 250u);
        EXPECT_EQ(art->card_distress_array.size(), 49u);
        EXPECT_EQ(tag_of(art->card_grime_array[249]), 250);
        EXPECT_EQ(tag_of(art->card_distress_array.back()), 50);
    }
};

TEST_P(CardArtDecorationTest, AMissingDecorationDrawsNothingAndTheLoadGoesOn) {
    expect_the_load_to_go_on();
}

TEST_P(CardArtDecorationTest, AMissingDecorationReadAheadDrawsNothingAndTheLoadGoesOn) {
    read_ahead = true;
    expect_the_load_to_go_on();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardArtDecorationTest,
    ::testing::Values(
        MissingCase{"grime", paths::grime(7), "", "", paths::grime(7)},
        MissingCase{"damaged_grime", "", paths::grime(8), "", paths::grime(8)},
        MissingCase{"foil", paths::foil_background(128), "", "", paths::foil_background(128)},
        MissingCase{"damaged_distress", "", paths::distress(30), "", paths::distress(30)},
        MissingCase{"metallic", std::string(paths::METALLIC_TEXTURE), "", "",
                    std::string(paths::METALLIC_TEXTURE)},
        MissingCase{"burn_set", "", "", std::string(paths::BURN_SPRITE_FRAMES),
                    paths::sprite_sheet(paths::BURN_SPRITE_FRAMES)},
        MissingCase{"foil_map_set", "", "", std::string(paths::FOIL_MAPPING_SPRITE_FRAMES),
                    paths::sprite_sheet(paths::FOIL_MAPPING_SPRITE_FRAMES)}),
    [](const auto& info) { return std::string(info.param.label); });

// The places of lost pictures are empty; the others hold their own pictures.
TEST_F(CardArtTest, LostDecorationsKeepTheirPlaces) {
    files.files.erase(paths::grime(7));
    files.damaged.insert(paths::distress(30));
    files.set_sizes.erase(std::string(paths::BURN_SPRITE_FRAMES));
    start();
    run_to_end();
    ASSERT_TRUE(art->is_loaded());
    EXPECT_EQ(art->card_grime_array[6], nullptr);
    EXPECT_EQ(tag_of(art->card_grime_array[7]), 8);
    // Distress 30 is the 29th that exists (13 is missing): its place is empty, 31 follows it.
    EXPECT_EQ(art->card_distress_array[28], nullptr);
    EXPECT_EQ(tag_of(art->card_distress_array[29]), 31);
    EXPECT_TRUE(art->card_burn_array.empty());
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(CardArtTest, AMissingShaderMaterialFailsTheLoad) {
    files.has_material = false;
    start();
    run_to_end();
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], paths::CARD_SUPER_SHADER);
}

// --- the faces' language ---

// The faces and foil maps of a language's variant, told apart by their tags.
void add_variant(FakeFiles& files, std::string_view folder, int tag) {
    for (std::string_view set :
         {paths::CARD_ART_SPRITE_FRAMES, paths::FOIL_MAPPING_SPRITE_FRAMES}) {
        const std::string variant = engine::localized_variant(set, folder);
        files.set_sizes[variant] = 310;
        files.set_tags[variant] = set == paths::CARD_ART_SPRITE_FRAMES ? tag : tag + 500;
    }
}

class CardArtLanguageTest : public CardArtTest {
  protected:
    void restart(bool ahead) {
        read_ahead = ahead;
        errors.clear();
        completed = 0;
        start();
    }
    // Runs frames until `done` (or a bound); a store reading ahead gets them a millisecond apart.
    template <typename Done>
    void run_until(Done done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            art->process_frame();
            if (read_ahead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The tags of the first faces and foil maps in the lists.
    std::pair<int, int> shown() const {
        return {tag_of(art->card_art_array.front()), tag_of(art->foil_mapping_array.front())};
    }
};

// The load takes the chosen language's faces, then its base's, then the English ones; a damaged
// variant gives way to English with a line that says so, and the load goes on.
TEST_F(CardArtLanguageTest, TheLoadTakesTheLanguagesFacesOrTheEnglishOnes) {
    struct Case {
        const char* language;
        std::vector<std::pair<const char*, int>> variants;  // folder, tag
        const char* damaged;                                // a variant's folder, or ""
        std::pair<int, int> faces;
        const char* said;  // in the one line per set, or "" for no line
    };
    const Case cases[] = {
        {"en", {{"ja", 1000}}, "", {0, 0}, ""},
        {"ja", {{"ja", 1000}, {"ru", 2000}}, "", {1000, 1500}, ""},
        {"pt_BR", {{"pt", 3000}}, "", {3000, 3500}, ""},
        {"fr", {{"ja", 1000}}, "", {0, 0}, "no fr pictures"},
        {"ru", {{"ru", 2000}}, "ru", {0, 0}, "damaged"},
    };
    for (const Case& c : cases) {
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.language) + (ahead ? " read ahead" : ""));
            files = FakeFiles();
            for (const auto& [folder, tag] : c.variants)
                add_variant(files, folder, tag);
            if (*c.damaged)
                for (std::string_view set :
                     {paths::CARD_ART_SPRITE_FRAMES, paths::FOIL_MAPPING_SPRITE_FRAMES})
                    files.damaged.insert(engine::localized_variant(set, c.damaged));
            language = c.language;
            restart(ahead);
            run_to_end();
            ASSERT_TRUE(art->is_loaded()) << art->failed_path();
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(shown(), c.faces);
            EXPECT_EQ(art->card_art_array.size(), 310u);
            EXPECT_EQ(art->loaded_language(), c.language);
            if (*c.said) {
                ASSERT_EQ(errors.size(), 2u);
                for (const std::string& e : errors)
                    EXPECT_NE(e.find(c.said), std::string::npos) << e;
            } else {
                EXPECT_TRUE(errors.empty()) << errors.front();
            }
        }
    }
}

// Another language after the load: the lists keep their faces until both of the new sets are
// converted, then take them whole; a language chosen while a change is under way follows it.
TEST_F(CardArtLanguageTest, AnotherLanguageSwapsTheFacesInWholeOnceConverted) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "read ahead" : "direct");
        files = FakeFiles();
        files.cost_usec = 1000;  // a few frames per set
        add_variant(files, "ja", 1000);
        add_variant(files, "ru", 2000);
        language = "en";
        restart(ahead);
        int swaps = 0;
        art->language_loaded.connect([&] { ++swaps; });
        run_to_end();
        ASSERT_TRUE(art->is_loaded());

        art->set_language("ja");
        art->process_frame();
        EXPECT_EQ(shown(), std::make_pair(0, 0)) << "nothing is swapped before it is converted";
        run_until([&] { return swaps == 1; });
        EXPECT_EQ(shown(), std::make_pair(1000, 1500));
        EXPECT_EQ(art->card_art_array.size(), 310u);
        EXPECT_EQ(art->loaded_language(), "ja");

        // ru, then fr (no pictures of its own) at once: the English faces come back.
        art->set_language("ru");
        art->process_frame();
        art->set_language("fr");
        run_until([&] { return art->loaded_language() == "fr"; });
        EXPECT_EQ(shown(), std::make_pair(0, 0));
        EXPECT_EQ(art->language, "fr");
        for (int i = 0; i < 50; ++i)
            art->process_frame();
        EXPECT_EQ(art->loaded_language(), "fr") << "a settled store changes nothing more";
        EXPECT_EQ(completed, 1) << "a change of language is no second load";
        EXPECT_FALSE(art->has_failed());
    }
}

// A language chosen while the first load runs is the one its faces end in.
TEST_F(CardArtLanguageTest, ALanguageChosenDuringTheLoadIsTakenOnWhenItEnds) {
    files.cost_usec = 1000;
    add_variant(files, "ja", 1000);
    start();
    art->process_frame();
    art->set_language("ja");
    run_to_end();
    ASSERT_TRUE(art->is_loaded());
    run_until([&] { return art->loaded_language() == "ja"; });
    EXPECT_EQ(shown(), std::make_pair(1000, 1500));
}

TEST(FileArtLoaderTest, ParsesSpriteFrameDescriptionsAndRejectsBadOnes) {
    const engine::Image sheet(20, 10);
    auto set = FileArtLoader::parse_sprite_frames(
        "frame_size 5 5\ncolumns 4\nanimation default 0 7\n", sheet);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->get_frame_count("default"), 7);
    EXPECT_EQ(set->get_frame_count("other"), 0);
    EXPECT_EQ(set->get_frame_image("default", 6).width(), 5);
    EXPECT_TRUE(set->get_frame_image("default", 7).empty());

    EXPECT_EQ(FileArtLoader::parse_sprite_frames(
                  "frame_size 5 5\ncolumns 4\nanimation default 0 9\n", sheet),
              nullptr)
        << "frames past the sheet";
    // Values out of range, some at the ends of int, where a careless sum would overflow.
    const char* refused[] = {
        "frame_size 0 5\ncolumns 4\n",
        "frame_size 5 5\ncolumns x\n",
        "junk",
        "frame_size 5 5\ncolumns 4\nanimation default 2147483647 2147483647\n",
        "frame_size 5 5\ncolumns 2147483647\nanimation default 2147483646 1\n",
        "frame_size 2147483647 2147483647\ncolumns 2\nanimation default 0 1\n",
        "frame_size 5 5\ncolumns 4\nanimation default -1 2\n",
        "frame_size 5 5\ncolumns 4\nanimation default 0 99999999999\n",
        "frame_size 30 5\ncolumns 1\n",
    };
    for (const char* description : refused) {
        std::string error;
        EXPECT_EQ(FileArtLoader::parse_sprite_frames(description, sheet, &error), nullptr)
            << description;
        EXPECT_FALSE(error.empty()) << description;
    }
}

// The real generated files, through the real loader.
TEST(CardArtFilesTest, TheGeneratedPicturesLoadCompletely) {
    engine::Clock clock(engine::Clock::Mode::Manual);
    CardArt art(clock, std::make_unique<FileArtLoader>());
    int completed = 0;
    art.loading_completed.connect([&] { ++completed; });
    engine::LogCapture quiet([](std::string_view, bool) {});
    art.load_art_into_arrays();
    for (int i = 0; i < 20 && !art.is_loaded() && !art.has_failed(); ++i)
        art.process_frame();
    ASSERT_TRUE(art.is_loaded()) << art.failed_path();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(art.card_art_array.size(), 310u);
    EXPECT_EQ(art.foil_mapping_array.size(), 310u);
    EXPECT_EQ(art.card_foil_array.size(), 128u);
    EXPECT_GT(art.card_distress_array.size(),
              static_cast<size_t>(SystemParameters::NO_DISTRESS_FRAME));
    EXPECT_EQ(art.card_grime_array.size(), 250u);
    EXPECT_EQ(art.card_burn_array.size(), 15u);
    EXPECT_GE(art.land_card_art_array.size(), 10u);
    EXPECT_GE(art.title_card_art_array.size(), 4u);
    EXPECT_EQ(art.card_back_array.size(), 20u);
    for (const auto& t : art.card_art_array) {
        EXPECT_EQ(t->width(), 57);
        EXPECT_EQ(t->height(), 89);
    }
    EXPECT_EQ(art.land_card_art_array[0]->width(), 140);
    // The blank wear pictures are fully clear; the unburnt frame is opaque white.
    auto all = [](const engine::TextureRef& t, uint32_t value) {
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                if (t->image().get_pixel_rgba8(x, y) != value) return false;
        return true;
    };
    EXPECT_TRUE(all(art.card_distress_array[SystemParameters::NO_DISTRESS_FRAME], 0u));
    EXPECT_TRUE(all(art.card_grime_array[SystemParameters::NO_GRIME_FRAME], 0u));
    EXPECT_TRUE(all(art.card_burn_array[0], 0xffffffffu));
    EXPECT_FALSE(all(art.card_distress_array[0], 0u));
    EXPECT_FALSE(all(art.card_burn_array[7], 0xffffffffu));
}

// Pictures read on a worker are the pictures of a load that reads them in the frames.
TEST(CardArtFilesTest, ReadingAheadOnAWorkerGivesTheSamePictures) {
    engine::Clock clock(engine::Clock::Mode::Manual);
    engine::LogCapture quiet([](std::string_view, bool) {});
    CardArt direct(clock, std::make_unique<FileArtLoader>());
    direct.load_art_into_arrays();
    for (int i = 0; i < 20 && !direct.is_loaded() && !direct.has_failed(); ++i)
        direct.process_frame();
    ASSERT_TRUE(direct.is_loaded()) << direct.failed_path();

    CardArt ahead(clock, std::make_unique<BackgroundArtLoader>(std::make_unique<FileArtLoader>(),
                                                               CardArt::manifest()));
    ahead.load_art_into_arrays();
    for (int i = 0; i < 20000 && !ahead.is_loaded() && !ahead.has_failed(); ++i) {
        ahead.process_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ahead.is_loaded()) << ahead.failed_path();

    const auto same = [](const std::vector<engine::TextureRef>& a,
                         const std::vector<engine::TextureRef>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i]->image() == b[i]->image())) return false;
        return true;
    };
    EXPECT_TRUE(same(direct.card_art_array, ahead.card_art_array));
    EXPECT_TRUE(same(direct.card_foil_array, ahead.card_foil_array));
    EXPECT_TRUE(same(direct.foil_mapping_array, ahead.foil_mapping_array));
    EXPECT_TRUE(same(direct.card_distress_array, ahead.card_distress_array));
    EXPECT_TRUE(same(direct.card_grime_array, ahead.card_grime_array));
    EXPECT_TRUE(same(direct.card_burn_array, ahead.card_burn_array));
    EXPECT_TRUE(same(direct.land_card_art_array, ahead.land_card_art_array));
    EXPECT_TRUE(same(direct.title_card_art_array, ahead.title_card_art_array));
    EXPECT_TRUE(same(direct.card_back_array, ahead.card_back_array));
    EXPECT_TRUE(direct.metallic_texture->image() == ahead.metallic_texture->image());
}

}  // namespace
}  // namespace game
