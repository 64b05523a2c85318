// Every text on every screen the scripted players visit can be read: none runs past its box or
// the screen, no widget drawn above it lies on its letters, and none shows a translation key.
// Checked at every rest of the title and its menus, a run's first rooms with the pause menu over
// the offer, the table and the rewards, every event room, and the end-of-run screens; in each
// language of the game (English unless HITSTAND_TOUR_LANGUAGES says more, see kLanguages).
// With HITSTAND_TOUR_PICTURES set, every rest's picture is saved to the test output folder and
// named on stdout with where it was taken.
//
// Pictures hold what the check cannot read (a card's name is printed in its art, a portrait is
// no text): the places of those are held by the layout tests at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/color_rect.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/events/simple_choice_event.h"
#include "game/front_end/settings_rows.h"
#include "game/run/room_list.h"
#include "game/run/run_screen.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/id_card.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/golden.h"
#include "tests/support/headless_game.h"
#include "tests/support/legibility.h"
#include "tests/support/screen_tour.h"

namespace {

using hitstand_test::HeadlessGame;
using hitstand_test::ScreenTour;

// The languages the screens are read in: every one the settings offer. A run reads English;
// HITSTAND_TOUR_LANGUAGES lists the others it reads too (comma-separated codes, or "all"), since
// nine tours take too long for every CI run; there the names and the per-language goldens are
// checked in every language all the same.
const std::vector<std::string> kLanguages = [] {
    std::vector<std::string> codes;
    for (const game::LanguageOption& option : game::LANGUAGE_OPTIONS)
        codes.emplace_back(option.code);
    return codes;
}();

constexpr const char* NOT_READ = "read with HITSTAND_TOUR_LANGUAGES=all";

bool tour_reads(const std::string& code) {
    if (code == "en") return true;
    const char* set = std::getenv("HITSTAND_TOUR_LANGUAGES");
    if (set == nullptr) return false;
    const std::string_view listed(set);
    if (listed == "all") return true;
    for (size_t from = 0; from <= listed.size();) {
        const size_t comma = std::min(listed.find(',', from), listed.size());
        if (listed.substr(from, comma - from) == code) return true;
        from = comma + 1;
    }
    return false;
}

std::vector<std::string> every_event_room() {
    static const std::vector<std::string> rooms = [] {
        engine::Translation translation;
        game::SeededRNG rng;
        game::CardList cards(rng, translation);
        game::RoomList catalogue(cards);
        return ScreenTour::event_rooms(catalogue);
    }();
    return rooms;
}

// --- the check itself, on small scenes ---

class TextCheckTest : public ::testing::Test {
  protected:
    engine::Label* label(const std::string& text, engine::Vector2 at, engine::Vector2 size = {}) {
        auto* l = scene->make_child<engine::Label>("Label");
        l->set_font(game.services().fonts.font_pixel_5_9);
        l->set_position(at);
        l->set_size(size);
        l->set_text(text);
        return l;
    }
    // A picture whose left half is opaque and right half clear.
    engine::Sprite* half_clear_sprite(engine::Vector2 at) {
        engine::Image image(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                image.set_pixel(x, y, engine::Color(1, 0, 0, 1));
        auto* s = scene->make_child<engine::Sprite>("Sprite");
        s->set_texture(engine::Texture::from_image(std::move(image)));
        s->set_centered(false);
        s->set_position(at);
        return s;
    }
    std::vector<hitstand_test::TextFault::Kind> kinds() {
        std::vector<hitstand_test::TextFault::Kind> out;
        for (const auto& f : hitstand_test::find_text_faults(*scene, &game.services().translation))
            out.push_back(f.kind);
        return out;
    }

    HeadlessGame game;
    engine::Node2D* scene = game.tree().get_root()->make_child<engine::Node2D>("Scene");
};

using Kind = hitstand_test::TextFault::Kind;

TEST_F(TextCheckTest, ATextPastItsBoxOrTheScreenIsCut) {
    label("fits", {10, 10}, {60, 0});
    EXPECT_TRUE(kinds().empty());
    label("far too long for it", {10, 30}, {30, 0});
    label("off the edge", {600, 50});
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::CUT_BY_ITS_BOX, Kind::CUT_BY_THE_SCREEN}));
}

// A box is read by its label's own rule: as many lines of the box's font as it holds hold as many
// lines of any font of its chain (a CJK line in a Latin one-line box), no more. A text its fit
// rule cut short is not read whole.
TEST_F(TextCheckTest, ABoxHoldsAsManyLinesOfAnyFontOfItsChainAndACutTextIsCutShort) {
    label("\u8a2d\u5b9a", {10, 10}, {60, 9});  // 13 px high in a box of 9
    EXPECT_TRUE(kinds().empty());
    engine::Label* two_lines = label("", {10, 30}, {24, 9});
    two_lines->set_autowrap(true);
    two_lines->set_text("\u8a2d\u5b9a\u8a2d\u5b9a");
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::CUT_BY_ITS_BOX});
    two_lines->hide();
    // A rich text's box by the same rule: two lines of its font hold two CJK lines, not three.
    auto* rich = scene->make_child<engine::RichLabel>("RichLabel");
    rich->set_font(game.services().fonts.font_pixel_5_9);
    rich->set_position({100, 10});
    rich->set_size({100, 2 * game.services().fonts.font_pixel_5_9->get_line_height()});
    rich->set_text("\u8a2d\u5b9a\n\u8a2d\u5b9a");
    EXPECT_TRUE(kinds().empty());
    rich->set_text("\u8a2d\u5b9a\n\u8a2d\u5b9a\n\u8a2d\u5b9a");
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::CUT_BY_ITS_BOX});
    rich->hide();
    engine::Label* cut = label("", {10, 50}, {30, 9});
    EXPECT_FALSE(engine::set_text_to_fit(*cut, "\u8a2d\u5b9a\u8a2d\u5b9a",
                                         {game.services().fonts.font_pixel_5_9}));
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::CUT_SHORT});
}

TEST_F(TextCheckTest, OnlyAWidgetsOwnPictureDrawnAboveATextCoversIt) {
    half_clear_sprite({10, 5});  // drawn before the text: its backing
    label("abc", {10, 10});
    EXPECT_TRUE(kinds().empty());
    // Drawn after it, with its clear half on the letters and its opaque half beside them.
    auto* over = half_clear_sprite({0, 5});
    EXPECT_TRUE(kinds().empty());
    over->set_position({12, 5});
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::COVERED});
    // Faint, or under a shade of the whole canvas, the text is not meant to be read.
    over->set_modulate(engine::Color(1, 1, 1, 0.1f));
    EXPECT_TRUE(kinds().empty());
    over->set_modulate(engine::Color(1, 1, 1, 1));
    auto* shade = scene->make_child<engine::ColorRect>("Shade");
    shade->set_size({640, 360});
    shade->set_color(engine::Color(0, 0, 0, 0.6f));
    EXPECT_TRUE(kinds().empty());
}

TEST_F(TextCheckTest, ATextThatReadsLikeAKeyIsARawKey) {
    label("PLAYER_NAME_FALLBACK", {10, 10});
    label("NO_SUCH_KEY_HERE", {10, 30});
    label("SETTINGS_LANGUAGE_zh_CN", {10, 50});
    label("OVER 21", {10, 70});
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::RAW_KEY, Kind::RAW_KEY, Kind::RAW_KEY}));
}

// A tour whose every rest is checked; each fault is reported once, where it is first seen.
class LegibilityTest {
  public:
    explicit LegibilityTest(const std::string& language)
        : tour(game, language, [this](const std::string& where) { look(where); }) {}

    void look(const std::string& where) {
        ++looks;
        // Every screen's picture, to look at them all.
        if (std::getenv("HITSTAND_TOUR_PICTURES"))
            std::printf("%s: %s\n", save_picture().c_str(), where.c_str());
        std::vector<hitstand_test::TextFault> faults =
            hitstand_test::find_text_faults(*game.tree().get_root(), &game.services().translation);
        // Each fault once, where it is first seen.
        std::erase_if(faults, [this](const hitstand_test::TextFault& f) {
            return !reported_.insert(hitstand_test::describe({f})).second;
        });
        if (faults.empty()) return;
        ADD_FAILURE() << faults.size() << " text(s) cannot be read on " << where << ":\n"
                      << hitstand_test::describe(faults) << "the screen: " << save_picture();
    }

    // The screen as drawn, in the test output folder.
    std::string save_picture() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const std::string path =
            test_output_path("legibility/" + name + "_" + std::to_string(looks));
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        game.snapshot().save_png(path);
        return path;
    }

    HeadlessGame game;
    ScreenTour tour;
    int looks = 0;

  private:
    std::set<std::string> reported_;
};

class ScreensTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreensTest, TheTitleAndItsMenus) {
    if (!tour_reads(GetParam())) GTEST_SKIP() << NOT_READ;
    LegibilityTest test(GetParam());
    EXPECT_TRUE(test.tour.title_and_menus());
    EXPECT_GT(test.looks, 6);
}

TEST_P(ScreensTest, ARunsFirstRoomsWithThePauseMenuOverTheOfferTheTableAndTheRewards) {
    if (!tour_reads(GetParam())) GTEST_SKIP() << NOT_READ;
    LegibilityTest test(GetParam());
    EXPECT_TRUE(test.tour.first_rooms());
    EXPECT_GT(test.looks, 10);
}

TEST_P(ScreensTest, TheEndOfRunScreens) {
    if (!tour_reads(GetParam())) GTEST_SKIP() << NOT_READ;
    LegibilityTest test(GetParam());
    EXPECT_TRUE(test.tour.end_of_run_screens());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreensTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

class EventRoomScreensTest : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
};

TEST_P(EventRoomScreensTest, EveryRestOfTheRoom) {
    const auto& [language, room] = GetParam();
    if (!tour_reads(language)) GTEST_SKIP() << NOT_READ;
    LegibilityTest test(language);
    EXPECT_TRUE(test.tour.room(room)) << test.tour.bot().describe();
    EXPECT_GT(test.looks, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, EventRoomScreensTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(every_event_room())),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

// --- the places that pictures hold: what the text check cannot see (a card's name is printed in
// its picture, a portrait is no text) ---

class RoomLayoutTest : public ::testing::Test {
  protected:
    RoomLayoutTest() : tour(game, "en", {}) {}

    HeadlessGame game;
    ScreenTour tour;
};

// A plain-choice event's start line stands above its row of choices: the counterfeiter's two
// cards show whole while it is read.
TEST_F(RoomLayoutTest, APlainChoiceEventsLineStandsAboveItsCards) {
    hitstand_test::RunBot& bot = tour.bot();
    ASSERT_TRUE(bot.start_at_room("tavern_event_counterfeiter_increase_decrease"))
        << bot.describe();
    game::SimpleChoiceEvent* host = nullptr;
    ASSERT_TRUE(bot.play_until([&] {
        host = dynamic_cast<game::SimpleChoiceEvent*>(bot.open_event());
        return host != nullptr && !host->action_cards().empty() &&
               bot.screen()->dialogue_manager->showing_dialogue;
    })) << bot.describe();
    const engine::Rect2 line = hitstand_test::drawn_bounds(*bot.screen()->dialogue_manager);
    ASSERT_GT(line.size.x, 0);
    ASSERT_EQ(host->action_cards().size(), 2u);
    for (const game::Card* card : host->action_cards())
        EXPECT_FALSE(line.intersects(hitstand_test::drawn_bounds(*card)));
}

// At the table's first move the player's relic column, both ID cards, the opponent's intent,
// both decks and the hit and stand buttons each keep to a place of their own.
TEST_F(RoomLayoutTest, TheTablesWidgetsKeepApartAtTheFirstMove) {
    hitstand_test::RunBot& bot = tour.bot();
    bot.open_new_run();
    game::GameController* table = nullptr;
    ASSERT_TRUE(bot.play_until([&] {
        table = bot.screen() ? bot.screen()->running_encounter() : nullptr;
        return table != nullptr && table->player != nullptr && game.rests_at_decision_point() &&
               !bot.screen()->dialogue_manager->showing_dialogue;
    })) << bot.describe();
    const std::pair<const char*, const engine::Node*> parts[] = {
        {"the relic column", table->player->relic_controller},
        {"the opponent's ID card", table->opponent->id_card},
        {"the player's ID card", table->player->id_card},
        {"the opponent's intent", table->opponent_intent_indicator},
        {"the opponent's deck", table->opponent->draw_display},
        {"the player's deck", table->player->draw_display},
        {"the hit button", table->hit_button},
        {"the stand button", table->stand_button},
    };
    ASSERT_GT(hitstand_test::drawn_bounds(*table->player->relic_controller).size.x, 0);
    for (size_t a = 0; a < std::size(parts); ++a)
        for (size_t b = a + 1; b < std::size(parts); ++b)
            EXPECT_FALSE(hitstand_test::drawn_bounds(*parts[a].second)
                             .intersects(hitstand_test::drawn_bounds(*parts[b].second)))
                << parts[a].first << " and " << parts[b].first;
}

}  // namespace
