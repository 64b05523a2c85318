/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * combinations that no single argument can show. Options gather in a local copy that reaches the
 * caller on success, so a failed parse leaves *out as it was and puts one message in *error.
 * parse_number holds numbers to a range, while the branch of each option words its own message.
 * The usage text is a separate literal, so a new option or a changed range has to be entered there
 * too.
 */
#include "app/command_line.h"

#include <charconv>

namespace hitstand {

namespace {

// The whole text must be the number. from_chars takes no leading blank or plus sign, and a tail
// leaves ptr short of end, so "", " 12", "+12" and "12x" all fail; a number too big for long fails
// through ec. Both bounds are allowed values: with 1 to 4, "4" passes and "5" does not. *out is
// written on success only.
bool parse_number(const std::string& text, long min, long max, long* out) {
    long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < min || v > max) return false;
    *out = v;
    return true;
}

}  // namespace

bool parse_command_line(const std::vector<std::string>& args, CommandLine* out,
                        std::string* error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so that the loop's own ++i then steps past option and value
        // together. The next argument is taken whatever it looks like: after "--screenshot", the
        // text "--headless" is a file name.
        auto value = [&](std::string* v) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            if (!value(&v)) return false;
            // Zero is refused because 0 in the field stands for "not given". The upper bound still
            // fits where long has 32 bits.
            if (!parse_number(v, 1, 1000000000L, &cl.frames)) {
                *error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(&cl.screenshot)) return false;
            // An empty argument would otherwise look the same as the option left out, since empty
            // is the field's default.
            if (cl.screenshot.empty()) {
                *error = "--screenshot needs a file name";
                return false;
            }
        } else if (a == "--screenshot-frame") {
            if (!value(&v)) return false;
            if (!parse_number(v, 1, 1000000000L, &cl.screenshot_frame)) {
                *error = "--screenshot-frame needs a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--autoplay-launch") {
            cl.autoplay_launch = true;
        } else if (a == "--pictures") {
            if (!value(&cl.pictures)) return false;
            if (cl.pictures.empty()) {
                *error = "--pictures needs a folder";
                return false;
            }
        } else if (a == "--scale") {
            if (!value(&v)) return false;
            // parse_number writes a long and the field is an optional int, hence the detour. The
            // range of 1 to 4 keeps the later cast exact, and without the option the field stays
            // unset rather than 0.
            long s = 0;
            if (!parse_number(v, 1, 4, &s)) {
                *error = "--scale needs a whole number from 1 to 4, not \"" + v + "\"";
                return false;
            }
            cl.scale = static_cast<int>(s);
        } else if (a == "--screen") {
            if (!value(&cl.screen)) return false;
            if (cl.screen.empty()) {
                *error = "--screen needs a name";
                return false;
            }
        } else {
            *error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // The combinations are checked after the loop so that the order of the options does not
    // matter: --pictures may stand before --autoplay-launch.
    if (!cl.pictures.empty() && !cl.autoplay_launch) {
        *error = "--pictures needs --autoplay-launch";
        return false;
    }
    if (cl.autoplay && cl.autoplay_launch) {
        *error = "--autoplay and --autoplay-launch exclude each other";
        return false;
    }
    if (cl.screenshot_frame > 0 && cl.screenshot.empty()) {
        *error = "--screenshot-frame needs --screenshot";
        return false;
    }
    *out = cl;
    return true;
}

// A string literal, so the caller frees nothing. It ends in a newline because --help prints the
// exit status list straight after it.
const char* command_line_usage() {
    return "usage: hitstand [--headless] [--frames N] [--screenshot FILE.png] [--screenshot-frame "
           "N]\n"
           "                [--autoplay | --autoplay-launch [--pictures DIR]] [--scale 1..4]\n"
           "                [--screen NAME]\n"
           "  --headless         no window and no sound; the clock steps 1/60 s a frame\n"
           "  --frames N         stop after N frames (headless without it: 1 frame)\n"
           "  --screenshot FILE  save the last frame's canvas as a PNG\n"
           "  --screenshot-frame N  save frame N's canvas instead of the last\n"
           "  --autoplay         a scripted player plays one duel by key presses, then quits\n"
           "                     (fixed 1/60 s frames and fixed random streams: it repeats)\n"
           "  --autoplay-launch  the same from the boot screen: a new game, the first\n"
           "                     encounter to its end, quit to the title, then quit\n"
           "  --pictures DIR     with --autoplay-launch: save title.png and table.png there\n"
           "  --scale N          for this launch, a window of the 640x360 canvas times N\n"
           "                     (without it: the window mode of the settings)\n"
           "  --screen NAME      start on a development screen: settings, collection,\n"
           "                     customisation, credits, or duel (duel after duel at the\n"
           "                     tavern)\n";
}

}  // namespace hitstand
