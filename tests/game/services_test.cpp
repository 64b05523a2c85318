#include "game/services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/file_system.h"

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

TEST(Services, NestedServicesRestoreThePreviousOne) {
    Services outer(ServicesConfig{.user_data_folder = fresh_folder("outer")});
    {
        Services inner(ServicesConfig{.user_data_folder = fresh_folder("inner")});
        EXPECT_EQ(Services::current(), &inner);
    }
    EXPECT_EQ(Services::current(), &outer);
}

}  // namespace
}  // namespace game
