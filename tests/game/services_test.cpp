#include "game/services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/io/file_system.h"
#include "game/catalogue/card_art.h"
#include "game/shell/cursor.h"
#include "game/shell/navigation_controller.h"

namespace game {
namespace {

std::string fresh_folder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "hitstand-services-test" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(Services, StartUpOrderGivesLoadedSettingsTextsAndScaledTimes) {
    Services services(ServicesConfig{.user_data_folder = fresh_folder("start")});
    EXPECT_EQ(&Services::get(), &services);
    // The settings file is written at start-up, with the storefront's language.
    EXPECT_TRUE(engine::file_exists(services.user_data_folder() + "/player_settings.cfg"));
    EXPECT_EQ(services.translation.get_locale(), "en");
    // The authored tables are loaded before anything reads a text.
    EXPECT_NE(services.translation.tr("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
    EXPECT_EQ(services.cards.card_dictionary().size(), 308u);
    EXPECT_DOUBLE_EQ(
        services.system.MOVEMENT_TIME_SHORT,
        SystemParameters::CONST_MOVEMENT_TIME_SHORT / services.settings.animation_speed);
}

// The passwords are configuration values; compared without printing them.
TEST(Services, PasswordsComeFromTheConfiguration) {
    {
        Services defaults(ServicesConfig{.user_data_folder = fresh_folder("default_passwords")});
        EXPECT_TRUE(defaults.system.save_file_password() ==
                    SystemParameters::DEFAULT_SAVE_FILE_PASSWORD);
    }
    Services configured(ServicesConfig{.user_data_folder = fresh_folder("passwords"),
                                       .save_file_password = "configured"});
    EXPECT_TRUE(configured.system.save_file_password() == "configured");
}

TEST(Services, TranslateUsesTheCurrentTablesAndShowsTheKeyWithoutServices) {
    EXPECT_EQ(Services::translate("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
    Services services(ServicesConfig{.user_data_folder = fresh_folder("translate")});
    EXPECT_EQ(Services::translate("CARD_NAME_PREFIX_ACE_OF"),
              services.translation.tr("CARD_NAME_PREFIX_ACE_OF"));
    EXPECT_NE(Services::translate("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
}

TEST(Services, NestedServicesRestoreThePreviousOne) {
    Services outer(ServicesConfig{.user_data_folder = fresh_folder("outer")});
    {
        Services inner(ServicesConfig{.user_data_folder = fresh_folder("inner")});
        EXPECT_EQ(Services::current(), &inner);
    }
    EXPECT_EQ(Services::current(), &outer);
}

TEST(Services, AttachPutsTheTreeServicesUnderTheRootWithThePointerNamedCursor) {
    engine::SceneTree tree;
    {
        Services services(ServicesConfig{.user_data_folder = fresh_folder("attach")});
        EXPECT_FALSE(services.is_attached());
        EXPECT_EQ(services.cursor(), nullptr);
        services.attach(tree);
        ASSERT_NE(services.cursor(), nullptr);
        EXPECT_EQ(services.cursor()->get_parent(), tree.get_root());
        EXPECT_EQ(tree.get_root()->get_node("Cursor"), services.cursor());
        // The pointer service exists before the navigation service.
        EXPECT_LT(services.cursor()->get_index(), services.navigation()->get_index());
        EXPECT_NE(services.interaction_state(), nullptr);
        EXPECT_EQ(&Services::attached_interaction_state(), services.interaction_state());
        EXPECT_NE(services.sound_player(), nullptr);
        EXPECT_NE(services.music(), nullptr);
        EXPECT_NE(services.card_art(), nullptr);
        tree.step(1.0 / 60);
    }
    tree.step(1.0 / 60);  // the tree outlives the services without touching them
}

TEST(ServicesDeathTest, AnInteractionStateBeforeAttachIsAProgrammingError) {
    EXPECT_DEATH(
        {
            Services services(ServicesConfig{.user_data_folder = fresh_folder("unattached")});
            Services::attached_interaction_state();
        },
        "no interaction state");
}

}  // namespace
}  // namespace game
