/*
 * Names the exit statuses as constants, pairs them with a text in MEANINGS and turns that table
 * into printable lines in describe_all. A new status needs both a constant and a row, or the list
 * will not show it.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/front_end/boot_scene.h"

// What the game's exit status says, one reason each; --help lists them.
namespace hitstand::exit_status {

inline constexpr int OK = 0;
inline constexpr int NO_WINDOW = 1;
inline constexpr int USAGE = 2;
inline constexpr int DATA_FOLDER_UNAVAILABLE = 3;
// Taken from the boot scene's constant so that the two cannot drift apart; its number must stay
// different from the others here.
inline constexpr int ASSETS_UNAVAILABLE = game::BootScene::EXIT_ART_LOAD_FAILED;
inline constexpr int SCRIPT_UNFINISHED = 5;
inline constexpr int PICTURE_NOT_SAVED = 6;

struct Meaning {
    int status;
    std::string_view text;
};
// The row count is part of the type: an eighth row does not compile until the 7 is raised, while a
// row too few would leave an entry with status 0 and no text.
inline constexpr std::array<Meaning, 7> MEANINGS = {{
    {OK, "the game ended normally"},
    {NO_WINDOW, "SDL or the window could not start"},
    {USAGE, "the command line was not understood"},
    {DATA_FOLDER_UNAVAILABLE,
     "the data folder is used by another instance, or cannot be created or locked"},
    {ASSETS_UNAVAILABLE, "pictures the game cannot be played without are missing or damaged"},
    {SCRIPT_UNFINISHED, "a scripted game did not end within the frame limit"},
    {PICTURE_NOT_SAVED, "a screenshot or picture could not be saved"},
}};

// The list --help ends with.
inline std::string describe_all() {
    std::string text = "exit status:\n";
    for (const Meaning& m : MEANINGS)
        text += "  " + std::to_string(m.status) + "  " + std::string(m.text) + "\n";
    return text;
}

}  // namespace hitstand::exit_status
