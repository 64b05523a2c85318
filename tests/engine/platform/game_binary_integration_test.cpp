// Runs the real game binary: headless, and windowed on the SDL back end under a virtual X server.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/math.h"
#include "engine/io/data_folder_lock.h"
#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/render/image.h"
#include "game/front_end/boot_title_assets.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;

// The colour the empty table is cleared to.
constexpr engine::Color kTableGreen = engine::Color::hex_rgb(0x1d3b2a);

// The binary sits in the same build folder as this test: <build>/tests/<exe> -> <build>/app.
fs::path game_binary() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().parent_path() / "app" / "hitstand";
}

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        const size_t end = std::min(p.find(':', start), p.size());
        const fs::path candidate = fs::path(p.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Single-quotes a path for the shell (our own build paths, quoted all the same).
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path output_path(const std::string& name) {
    const fs::path dir = fs::path(HITSTAND_TEST_OUTPUT_DIR) / "game_binary";
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

// The game opens on the boot screen: its background everywhere but round the throbber.
void expect_boot_screen(const fs::path& png) {
    engine::Image shot;
    ASSERT_TRUE(shot.load_png(png.string())) << png;
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 360);
    engine::Image background;
    ASSERT_TRUE(
        background.load_png(engine::resource_path(game::boot_title_assets::BOOT_BACKGROUND)));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 359}, std::pair{320, 300}})
        EXPECT_EQ(shot.get_pixel(x, y), background.get_pixel(x, y)) << x << "," << y;
    EXPECT_NE(shot.get_pixel(0, 0), kTableGreen);
}

// A data folder of its own for each run: the game takes a lock on its folder, and the tests of
// this file may run at the same time.
std::string with_data_folder(const std::string& name) {
    const fs::path dir = fs::path(HITSTAND_TEST_OUTPUT_DIR) / "game_binary" / (name + "-data");
    fs::remove_all(dir);
    fs::create_directories(dir);
    return "HITSTAND_USER_DATA=" + quoted(dir.string()) + " ";
}

class GameBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        binary = game_binary();
        ASSERT_TRUE(fs::exists(binary)) << "game binary not built at " << binary;
    }
    fs::path binary;
};

TEST_F(GameBinaryTest, HeadlessRunSavesTheLastCanvas) {
    const fs::path png = output_path("headless.png");
    const fs::path out = output_path("headless.txt");
    ASSERT_EQ(run(with_data_folder("headless") + "timeout 60 " + quoted(binary) +
                  " --headless --frames 3 --screenshot " + quoted(png) + " >" + quoted(out)),
              0);
    expect_boot_screen(png);
    // The load's stage lines and timings are development output.
    std::string text;
    ASSERT_EQ(engine::read_file(out.string(), text), engine::IoStatus::Ok);
#ifdef HITSTAND_DEV_BUILD
    EXPECT_NE(text.find("load card art"), std::string::npos) << text;
#else
    EXPECT_EQ(text, "");
#endif
}

// `cmake --install` gives a folder that runs from anywhere: installed, then moved elsewhere, the
// game starts there from its own assets and borrows nothing from the build folder (a picture
// taken out of the moved copy is missed, not found in the build).
TEST_F(GameBinaryTest, AnInstalledGameMovedToAnotherFolderStartsThere) {
    const fs::path root = fs::path(HITSTAND_TEST_OUTPUT_DIR) / "game_binary" / "install";
    fs::remove_all(root);
    const fs::path build = binary.parent_path().parent_path();
    ASSERT_EQ(run(quoted(HITSTAND_CMAKE_COMMAND) + " --install " + quoted(build.string()) +
                  " --prefix " + quoted((root / "installed").string()) + " >/dev/null"),
              0);
    fs::create_directories(root / "elsewhere");
    const fs::path game = root / "elsewhere" / "the game";
    fs::rename(root / "installed", game);
    const auto start = [&](const std::string& name, const fs::path& png) {
        const fs::path said = output_path(name + ".txt");
        const int rc =
            run("cd / && " + with_data_folder(name) + "timeout 60 " +
                quoted((game / "hitstand").string()) + " --headless --frames 3 --screenshot " +
                quoted(png.string()) + " 2>" + quoted(said.string()));
        std::string text;
        EXPECT_EQ(engine::read_file(said.string(), text), engine::IoStatus::Ok);
        return std::pair{rc, text};
    };

    const fs::path png = output_path("installed.png");
    const auto [rc, said] = start("installed", png);
    ASSERT_EQ(rc, 0) << said;
    expect_boot_screen(png);

    fs::remove(game / "assets" / "fonts" / "font_sheet.png");
    const auto [rc_without, said_without] = start("installed-without-font", output_path("x.png"));
    EXPECT_EQ(rc_without, 0) << said_without;
    EXPECT_NE(said_without.find("missing font sheet fonts/font_sheet.png"), std::string::npos)
        << said_without;

    // Without the card faces the game cannot be played: the boot says why and ends with its
    // own status.
    fs::remove(game / "assets" / "art" / "card_art_sprite_frames.png");
    const fs::path told = output_path("installed-without-card-art.txt");
    EXPECT_EQ(run("cd / && " + with_data_folder("installed-without-card-art") + "timeout 60 " +
                  quoted((game / "hitstand").string()) + " --headless --frames 600 2>" +
                  quoted(told.string())),
              4);
    std::string text;
    ASSERT_EQ(engine::read_file(told.string(), text), engine::IoStatus::Ok);
    EXPECT_NE(text.find("The card pictures could not be loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("art/card_art_sprite_frames.png"), std::string::npos) << text;
    fs::remove_all(root);
}

TEST_F(GameBinaryTest, ASecondInstanceOnTheSameDataFolderSaysSoAndExits) {
    const fs::path dir = fs::path(HITSTAND_TEST_OUTPUT_DIR) / "game_binary" / "locked-data";
    fs::remove_all(dir);
    // The first instance: a lock held by this process, as a running game holds it.
    std::string error;
    auto first = engine::DataFolderLock::acquire(dir.string(), &error);
    ASSERT_NE(first, nullptr) << error;
    const fs::path said = output_path("second_instance.txt");
    EXPECT_EQ(run("HITSTAND_USER_DATA=" + quoted(dir.string()) + " timeout 60 " + quoted(binary) +
                  " --headless --frames 3 2>" + quoted(said)),
              3);
    std::string text;
    ASSERT_EQ(engine::read_file(said.string(), text), engine::IoStatus::Ok);
    EXPECT_NE(text.find("another instance is using the data folder"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "player_settings.cfg"));  // it wrote nothing
    // Started with a window, it says so in a box of the window system too; where none can be
    // shown (no display here) it still ends at once with the same status.
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy HITSTAND_USER_DATA=" + quoted(dir.string()) +
                  " timeout 60 " + quoted(binary) + " --frames 3 2>/dev/null"),
              3);
    // Once the first one has gone, the game starts.
    first.reset();
    EXPECT_EQ(run("HITSTAND_USER_DATA=" + quoted(dir.string()) + " timeout 60 " + quoted(binary) +
                  " --headless --frames 3"),
              0);
}

TEST_F(GameBinaryTest, BadOptionsAreRefused) {
    EXPECT_EQ(run(quoted(binary) + " --frames 0 >/dev/null 2>&1"), 2);
    EXPECT_EQ(run(quoted(binary) + " --scale 5 >/dev/null 2>&1"), 2);
    EXPECT_EQ(run(quoted(binary) + " --no-such-option >/dev/null 2>&1"), 2);
    EXPECT_EQ(run(quoted(binary) + " --pictures /tmp >/dev/null 2>&1"), 2);
    EXPECT_EQ(run(quoted(binary) + " --autoplay --autoplay-launch >/dev/null 2>&1"), 2);
}

// Every way the game ends has its own status, and --help lists them.
TEST_F(GameBinaryTest, EachWayToEndHasAStatusOfItsOwnListedInHelp) {
    const fs::path help = output_path("help.txt");
    ASSERT_EQ(run(quoted(binary) + " --help >" + quoted(help.string())), 0);
    std::string text;
    ASSERT_EQ(engine::read_file(help.string(), text), engine::IoStatus::Ok);
    EXPECT_NE(text.find("exit status:"), std::string::npos) << text;
    for (const char* line : {"  3  the data folder", "  4  pictures the game cannot be played",
                             "  5  a scripted game did not end"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A scripted duel cut short by the frame limit is not a failed boot.
    EXPECT_EQ(run(with_data_folder("unfinished") + "timeout 60 " + quoted(binary) +
                  " --headless --autoplay --frames 5 >/dev/null 2>&1"),
              5);
}

// The scripted launch leaves a run to continue behind it (it quits to the title mid-run); a
// second launch on the same folder must give that run up by holding New game, and end too.
TEST_F(GameBinaryTest, AScriptedLaunchEndsAlsoWhereARunCouldBeContinued) {
    const std::string data = with_data_folder("launch-twice");
    for (int launch = 1; launch <= 2; ++launch) {
        const fs::path said = output_path("launch-twice-" + std::to_string(launch) + ".txt");
        const int rc =
            run(data + "timeout 120 " + quoted(binary) +
                " --headless --autoplay-launch --frames 20000 >" + quoted(said.string()) + " 2>&1");
        std::string text;
        ASSERT_EQ(engine::read_file(said.string(), text), engine::IoStatus::Ok);
        ASSERT_EQ(rc, 0) << "launch " << launch << "\n" << text;
        EXPECT_NE(text.find("back at the title"), std::string::npos) << text;
    }
}

TEST_F(GameBinaryTest, WindowedRunUnderXvfbPresentsFrames) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const fs::path png = output_path("windowed.png");
    // In a sanitizer build the leak check would report the X and GL client libraries, which
    // load and unload their own drivers; the binary's own memory is checked by the unit tests.
    const int rc =
        run(with_data_folder("windowed") +
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a " +
            quoted(binary) + " --frames 3 --scale 2 --screenshot " + quoted(png));
    ASSERT_EQ(rc, 0);
    expect_boot_screen(png);
}

// A whole duel in the window: the scripted player's key presses go through the game's own input
// path; the binary quits when the duel has ended (exit 4 if the frame limit came first), and the
// table mid-round matches its golden.
TEST_F(GameBinaryTest, AScriptedDuelUnderXvfbPlaysToItsEnd) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const fs::path png = output_path("duel_mid_round.png");
    const int rc =
        run(with_data_folder("duel") +
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 300 xvfb-run -a " +
            quoted(binary) + " --autoplay --frames 30000 --scale 1 --screenshot " + quoted(png) +
            " --screenshot-frame 400 >/dev/null 2>&1");
    ASSERT_EQ(rc, 0);
    engine::Image shot;
    ASSERT_TRUE(shot.load_png(png.string())) << png;
    expect_matches_golden(shot, "app/duel_mid_round");
}

// The game a player starts, in the window: from the boot screen a scripted player opens a new
// game, picks the first deck, plays the first encounter to its end and quits to the title through
// the pause menu, all by pointer moves, clicks and key presses pushed into the game's input; the
// title's menu and the table at the first move match their goldens.
TEST_F(GameBinaryTest, UnderXvfbANewGamePlaysItsFirstEncounterAndQuitsToTheTitle) {
    if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const fs::path pictures = fs::path(HITSTAND_TEST_OUTPUT_DIR) / "game_binary" / "launch";
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    const fs::path said = output_path("launch.txt");
    const int rc =
        run(with_data_folder("launch") +
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 300 xvfb-run -a " +
            quoted(binary) + " --autoplay-launch --frames 30000 --scale 1 --pictures " +
            quoted(pictures) + " >" + quoted(said) + " 2>&1");
    std::string text;
    ASSERT_EQ(engine::read_file(said.string(), text), engine::IoStatus::Ok);
    ASSERT_EQ(rc, 0) << text;
    EXPECT_NE(text.find("the first encounter ended \"won\""), std::string::npos) << text;
    EXPECT_NE(text.find("back at the title"), std::string::npos) << text;
    for (const char* name : {"title", "table"}) {
        SCOPED_TRACE(name);
        engine::Image shot;
        ASSERT_TRUE(shot.load_png((pictures / (std::string(name) + ".png")).string()));
        expect_matches_golden(shot, std::string("app/launch_") + name);
    }
}

}  // namespace
