// The game binary: starts a back end, runs the scene tree frame by frame, draws and presents.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/first_screen.h"
#include "engine/audio/audio_server.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/data_folder_lock.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "game/front_end/launch_auto_player.h"
#include "game/services.h"

namespace {

// The dark green of the card table, behind everything.
constexpr engine::Color kClearColour = engine::Color::hex_rgb(0x1d3b2a);
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A frame that took longer than this (a stall, a debugger) still moves the game only this far.
constexpr double kMaxFrameSeconds = 0.1;
// The window's first size, the canvas times this, until the boot screen applies the settings.
constexpr int kDefaultScale = 2;

namespace status = hitstand::exit_status;

bool save_screenshot(const engine::Canvas& canvas, const std::string& path) {
    if (canvas.image().save_png(path)) return true;
    engine::print_error("hitstand: could not save the screenshot to " + path);
    return false;
}

// A fault that stops the game before its window opens: said on the terminal and, for a player
// who started the game without one, in a box of the window system.
int stop_before_the_window(const hitstand::CommandLine& options, const std::string& reason,
                           int exit_status) {
    engine::print_error("hitstand: " + reason);
    if (!options.headless)
        engine::SdlPlatform::show_error_message_without_window("hitstand", reason);
    return exit_status;
}

int run(const hitstand::CommandLine& options) {
    // One instance per data folder: two would write over each other's progress.
    std::string lock_error;
    const std::unique_ptr<engine::DataFolderLock> data_folder =
        game::Services::claim_user_data_folder({}, &lock_error);
    if (!data_folder)
        return stop_before_the_window(options, lock_error + "; the game closes.",
                                      status::DATA_FOLDER_UNAVAILABLE);

    std::unique_ptr<engine::Platform> platform;
    if (options.headless) {
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        engine::SdlPlatformOptions sdl;
        const int scale = options.scale.value_or(kDefaultScale);
        sdl.window_size = {engine::Canvas::kDefaultWidth * scale,
                           engine::Canvas::kDefaultHeight * scale};
        std::string error;
        platform = engine::SdlPlatform::create(sdl, &error);
        if (!platform) return stop_before_the_window(options, error, status::NO_WINDOW);
    }

    // The global services come first and outlive the tree; the tree services join the tree.
    // A scripted game steps fixed frames and repeats exactly.
    const bool scripted = options.autoplay || options.autoplay_launch;
    game::ServicesConfig config;
    config.read_card_art_ahead = !scripted;
    game::Services services(std::move(config));
    // The window asked for on the command line holds for this launch, whatever is stored.
    if (options.scale) services.settings.hold_window_for_launch(*options.scale);
    // A stepped frame loop keeps a manual clock: game time and fresh seeds come from the frames.
    engine::SceneTree tree(options.headless || scripted ? engine::Clock::Mode::Manual
                                                        : engine::Clock::Mode::System);
    engine::Input input(tree);
    engine::AudioServer::get().attach(tree);
    services.attach(tree, platform.get());
    platform->close_requested.connect(
        [&services, &tree] { services.storefront.on_window_close_requested(tree); });
    std::unique_ptr<engine::Node> first_screen;
    if (options.autoplay_launch) {
        services.rng.keep_fixed = true;
        first_screen = hitstand::make_first_screen(tree, services);
    } else if (options.autoplay || options.screen == "duel") {
        first_screen = hitstand::make_duel_screen(services, options.autoplay);
        // Every duel deals differently, except a scripted run, which must repeat.
        if (!options.autoplay) services.rng.randomize_all(tree.clock());
    } else if (options.screen.empty()) {
        first_screen = hitstand::make_first_screen(tree, services);
    } else {
        first_screen = hitstand::make_development_screen(options.screen, services);
        if (!first_screen) {
            engine::print_error("hitstand: there is no screen \"" + options.screen + "\"\n" +
                                hitstand::command_line_usage());
            return status::USAGE;
        }
    }
    tree.set_current_scene(std::move(first_screen));
    // The scripted player's pictures: the frame it asks in is drawn, then saved.
    std::string picture_wanted;
    if (options.autoplay_launch) {
        auto* player = tree.get_root()->make_child<game::LaunchAutoPlayer>(services);
        player->picture_wanted.connect(
            [&picture_wanted](const std::string& name) { picture_wanted = name; });
    }

    engine::Canvas canvas;
    const long frame_limit =
        options.frames > 0 ? options.frames : (options.headless && !scripted ? 1 : 0);
    const double min_frame_seconds = 1.0 / std::max(30.0, platform->get_refresh_rate());
    using steady = std::chrono::steady_clock;
    auto last = steady::now();
    for (long frame = 0; frame_limit == 0 || frame < frame_limit; ++frame) {
        const auto frame_start = steady::now();
        double delta = kHeadlessFrameSeconds;
        if (!options.headless && !scripted) {
            delta = std::chrono::duration<double>(frame_start - last).count();
            delta = std::clamp(delta, 0.0, kMaxFrameSeconds);
        }
        last = frame_start;

        platform->poll_events(tree);
        tree.step(delta);
        canvas.clear(kClearColour);
        engine::draw_tree(*tree.get_root(), canvas);
        platform->apply_pointer(input.get_pointer_state());
        platform->pump_audio();
        platform->present(canvas.image());
        if (options.screenshot_frame == frame + 1 && !save_screenshot(canvas, options.screenshot))
            return status::PICTURE_NOT_SAVED;
        if (!picture_wanted.empty()) {
            if (!options.pictures.empty() &&
                !save_screenshot(canvas, options.pictures + "/" + picture_wanted + ".png"))
                return status::PICTURE_NOT_SAVED;
            picture_wanted.clear();
        }
        if (tree.is_quit_requested()) break;

        // Vsync paces the frames; where the driver does not, do not run faster than the display.
        if (!options.headless && !scripted) {
            const double spent = std::chrono::duration<double>(steady::now() - frame_start).count();
            if (spent < min_frame_seconds * 0.9)
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(min_frame_seconds - spent));
        }
    }

    if (!options.screenshot.empty() && options.screenshot_frame == 0 &&
        !save_screenshot(canvas, options.screenshot))
        return status::PICTURE_NOT_SAVED;
    if (scripted && !tree.is_quit_requested()) {
        engine::print_error(options.autoplay
                                ? "hitstand: the scripted duel did not end within the frame limit"
                                : "hitstand: the scripted game did not end within the frame limit");
        return status::SCRIPT_UNFINISHED;
    }
    return tree.get_exit_status();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hitstand::CommandLine options;
    std::string error;
    if (!hitstand::parse_command_line(args, &options, &error)) {
        std::fprintf(stderr, "hitstand: %s\n%s", error.c_str(), hitstand::command_line_usage());
        return status::USAGE;
    }
    if (options.help) {
        std::fputs(hitstand::command_line_usage(), stdout);
        std::fputs(status::describe_all().c_str(), stdout);
        return status::OK;
    }
    return run(options);
}
