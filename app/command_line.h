#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hitstand {

struct CommandLine {
    bool headless = false;
    // Frames to run before stopping; 0 runs until the window closes (headless: 1 frame).
    long frames = 0;
    // Where to save the last canvas as PNG; empty for none.
    std::string screenshot;
    // With --screenshot: save the canvas of this frame (counted from 1) instead of the last.
    long screenshot_frame = 0;
    // The player's moves are played by injected key presses, the clock steps a fixed 1/60 s a
    // frame and the random streams keep their fixed start, so a run repeats exactly; the game
    // quits when the first duel has ended.
    bool autoplay = false;
    // As `autoplay`, from the boot screen: a scripted player opens a new game with the first
    // deck, plays the first encounter to its end, quits to the title through the pause menu,
    // and the game ends (status 0).
    bool autoplay_launch = false;
    // With autoplay_launch: the folder where the scripted player's pictures are saved (the
    // title's menu as "title.png", the first encounter's table as "table.png").
    std::string pictures;
    // The window is the canvas times this (1 to 4) for this launch; none: the stored setting.
    std::optional<int> scale;
    bool help = false;
    // A development screen to start on instead of the game's first screen; empty for none.
    std::string screen;
};

// Parses the arguments after the program name. False (with a message in *error) on an unknown
// option or a bad value.
bool parse_command_line(const std::vector<std::string>& args, CommandLine* out, std::string* error);

const char* command_line_usage();

}  // namespace hitstand
