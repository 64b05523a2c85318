// Pictures that carry words follow the chosen language: the widgets load the generator's variant
// of the language, and the English picture where the language has none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/floors.h"
#include "game/events/event_games_assets.h"
#include "game/front_end/boot_title_assets.h"
#include "game/services.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card_widget_assets.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/fake_encounter_for_id_card.h"
#include "tests/support/fake_table_widgets.h"
#include "tools/translation_fold/fold.h"

namespace game {
namespace {

using hitstand_test::WidgetWorld;

// Every picture and sprite-frame set with words that the screens load, English path.
struct WordPictures {
    std::vector<std::string> pictures;
    std::vector<std::string> sets;
};
WordPictures word_pictures() {
    WordPictures w;
    w.pictures = {std::string(id_card_assets::INTENT_STANDS_ON),
                  std::string(id_card_assets::INTENT_HAS_STOOD),
                  std::string(boot_title_assets::BOOT_BACKGROUND),
                  std::string(boot_title_assets::SPLASH)};
    for (int stamps = 0; stamps <= card_widget_assets::LOYALTY_MAX_STAMPS; ++stamps)
        w.pictures.push_back(card_widget_assets::loyalty_card(stamps));
    for (std::string_view floor : FLOOR_NAMES) {
        for (std::string_view suffix : BackgroundScene::OVERLAY_SUFFIXES) {
            const std::string overlay = BackgroundScene::mat_path(floor, suffix);
            // Not every floor prints every overlay.
            if (engine::resource_exists(overlay)) w.pictures.push_back(overlay);
        }
        w.sets.push_back(HitOrStandButton::sprite_frames_set(floor));
    }
    w.sets.insert(w.sets.end(), {std::string(event_games_assets::ROLL_BUTTON_SET),
                                 std::string(event_games_assets::SELL_BUTTON_SET),
                                 std::string(event_games_assets::SPIN_BUTTON_SET),
                                 std::string(asset_paths::CARD_ART_SPRITE_FRAMES),
                                 std::string(asset_paths::FOIL_MAPPING_SPRITE_FRAMES)});
    return w;
}

const engine::Image& image_of(const engine::TextureRef& t) {
    static const engine::Image none;
    return t ? t->image() : none;
}

std::string sheet(const std::string& set) {
    return set + std::string(asset_paths::SPRITE_SHEET_EXTENSION);
}

// In each language the settings offer, every such picture is drawn and is the one looked up; in
// English, and in a language without pictures of its own, the English one is.
TEST(LocalizedPicturesTest, EachLanguageFindsItsOwnPicturesAndOthersTheEnglishOnes) {
    WidgetWorld world;
    const WordPictures all = word_pictures();
    ASSERT_GT(all.pictures.size(), 10u);
    for (const std::string& path : all.pictures)
        ASSERT_TRUE(engine::resource_exists(path)) << path;
    for (const std::string& set : all.sets)
        ASSERT_TRUE(engine::resource_exists(sheet(set))) << set;

    std::vector<std::string> languages(std::begin(translation_fold::kLocales),
                                       std::end(translation_fold::kLocales));
    languages.insert(languages.end(), {"en", "it", "../.."});
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        world.services.translation.set_locale(language);
        const bool own = language != "en" && language != "it" && language != "../..";
        for (const std::string& path : all.pictures) {
            const std::string expected = own ? engine::localized_variant(path, language) : path;
            const engine::TextureRef drawn = engine::Texture::load_resource(expected);
            ASSERT_NE(drawn, nullptr) << expected;
            EXPECT_EQ(Services::localized_texture(path), drawn) << path;
        }
        for (const std::string& set : all.sets) {
            const std::string expected = own ? engine::localized_variant(set, language) : set;
            EXPECT_EQ(Services::localized_sprite_frames(set), expected);
            EXPECT_TRUE(engine::resource_exists(sheet(expected))) << expected;
        }
    }
}

// A variant that is there but does not decode gives way to the English picture.
TEST(LocalizedPicturesTest, ADamagedVariantShowsTheEnglishPicture) {
    WidgetWorld world;
    hitstand_test::TempDataFolder root;
    const std::string path(id_card_assets::INTENT_STANDS_ON);
    const std::filesystem::path damaged =
        std::filesystem::path(root.path()) / engine::localized_variant(path, "ru");
    std::filesystem::create_directories(damaged.parent_path());
    std::ofstream(damaged) << "\x89PNG cut short";
    engine::ScopedResourceRoot in_front(root.path());
    engine::LogCapture quiet([](std::string_view, bool) {});
    world.services.translation.set_locale("ru");
    EXPECT_EQ(Services::localized_texture(path), engine::Texture::load_resource(path));
}

// The table's mat and buttons and the opponent's sign show the chosen language's words; a mat
// drawn again after the language changes shows the new one.
TEST(LocalizedPicturesTest, TheTableShowsTheChosenLanguagesWords) {
    WidgetWorld world;
    auto make_table = [&] {
        auto* mat = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
        mat->set_current_floor("tavern");
        auto* hit = world.root()->make_child<HitOrStandButton>(HitOrStandButton::Kind::HIT,
                                                               world.interaction_state);
        world.step();
        return std::make_pair(mat, hit);
    };
    const auto [mat_en, hit_en] = make_table();
    world.services.translation.set_locale("ru");
    const auto [mat_ru, hit_ru] = make_table();

    const std::string logo = BackgroundScene::mat_path("tavern", "_logo");
    const engine::TextureRef ru_logo =
        engine::Texture::load_resource(engine::localized_variant(logo, "ru"));
    ASSERT_NE(ru_logo, nullptr);
    EXPECT_TRUE(image_of(mat_ru->floor_logo_sprite()->get_texture()) == ru_logo->image());
    EXPECT_FALSE(image_of(mat_en->floor_logo_sprite()->get_texture()) == ru_logo->image());
    EXPECT_FALSE(image_of(hit_ru->animated_sprite->get_current_texture()) ==
                 image_of(hit_en->animated_sprite->get_current_texture()));
    EXPECT_NE(hit_ru->animated_sprite->get_current_texture(), nullptr);

    // The mat the English table showed, on its next floor change, is in Russian too.
    mat_en->set_current_floor("tavern");
    EXPECT_TRUE(image_of(mat_en->floor_logo_sprite()->get_texture()) == ru_logo->image());

    // A language without pictures of its own shows the English ones.
    world.services.translation.set_locale("it");
    const auto [mat_it, hit_it] = make_table();
    EXPECT_TRUE(image_of(mat_it->floor_logo_sprite()->get_texture()) ==
                image_of(engine::Texture::load_resource(logo)));
    EXPECT_TRUE(image_of(hit_it->animated_sprite->get_current_texture()) ==
                image_of(hit_en->animated_sprite->get_current_texture()));
}

TEST(LocalizedPicturesTest, TheOpponentsSignIsInTheChosenLanguage) {
    id_card_test::IDCardWorld world;
    auto sign_in = [&](const std::string& language) {
        world.services.translation.set_locale(language);
        auto* indicator = world.root()->make_child<IntentIndicator>(world.widget_services());
        return std::make_pair(image_of(indicator->stands_on_sprite->get_texture()),
                              image_of(indicator->has_stood_sprite->get_texture()));
    };
    const auto en = sign_in("en");
    const auto ja = sign_in("ja");
    EXPECT_TRUE(ja.first == image_of(engine::Texture::load_resource(engine::localized_variant(
                                id_card_assets::INTENT_STANDS_ON, "ja"))));
    EXPECT_FALSE(ja.first == en.first);
    EXPECT_FALSE(ja.second == en.second);
    EXPECT_TRUE(sign_in("it").first == en.first);
}

}  // namespace
}  // namespace game
