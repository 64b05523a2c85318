/*
 * Runs a game without a window for one test, with its own data folder and a manual clock that
 * moves only when a step is made. The audio server is shared by the whole process, so it is reset
 * both before a game is built and while it is torn down. Stepping until idle tells a proper rest
 * from a stall.
 */
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "engine/audio/audio_server.h"
#include "engine/core/features.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"

namespace hitstand_test {

// Process id and counter keep parallel runs, and several folders within one test, apart:
// "Suite.Case-4711-0", then "Suite.Case-4711-1".
TempDataFolder::TempDataFolder() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() / "hitstand-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "adhoc";
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    const auto dir =
        base / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path_ = dir.string();
}

TempDataFolder::~TempDataFolder() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

HeadlessGame::HeadlessGame(game::ServicesConfig config) {
    // Replaces whatever folder the caller had set.
    config.user_data_folder = folder_.path();
    engine::AudioServer::get().reset();
    services_ = std::make_unique<game::Services>(std::move(config));
    tree_ = std::make_unique<engine::SceneTree>(engine::Clock::Mode::Manual);
    engine::AudioServer::get().attach(*tree_);
    services_->attach(*tree_);
    input_ = std::make_unique<InputDriver>(*tree_);
}

HeadlessGame::~HeadlessGame() {
    // The input driver was built on the tree, so it goes first; the services outlast the tree they
    // were attached to.
    input_.reset();
    tree_.reset();
    engine::AudioServer::get().reset();
    services_.reset();
    engine::reset_features();
}

void HeadlessGame::step(double delta) {
    tree_->step(delta);
}

void HeadlessGame::step_for(double seconds, double delta) {
    // The margin absorbs rounding: ten steps of 0.1 sum to just under 1.0 and would otherwise
    // cause an eleventh.
    for (double t = 0; t + 1e-9 < seconds; t += delta)
        tree_->step(delta);
}

namespace {
std::string listed(const std::vector<std::string>& waits) {
    std::string out;
    for (const auto& w : waits)
        out += "\n  " + w;
    return out.empty() ? std::string(" none") : out;
}
}  // namespace

bool HeadlessGame::run_until_idle(double max_seconds) {
    double t = 0;
    while (tree_->has_pending_work()) {
        // Tested before stepping, so even a limit of 0 allows one frame.
        if (t > max_seconds) {
            ADD_FAILURE() << "still busy after " << max_seconds
                          << " s of game time; pending waits:" << listed(engine::pending_waits());
            return false;
        }
        tree_->step(kFrame);
        t += kFrame;
    }
    const std::vector<std::string> stalled = engine::stalled_waits();
    if (!stalled.empty()) {
        ADD_FAILURE() << "stalled: nothing is scheduled, but these waits can only be ended by the "
                         "game and are still pending:"
                      << listed(stalled);
        return false;
    }
    return true;
}

// Neither steps nor reports a failure, so it can be asked at any moment.
bool HeadlessGame::rests_at_decision_point() const {
    return !tree_->has_pending_work() && engine::stalled_waits().empty() &&
           engine::has_decision_point();
}

engine::Image HeadlessGame::snapshot() const {
    engine::Canvas canvas;
    engine::draw_tree(*tree_->get_root(), canvas);
    return canvas.image();
}

}  // namespace hitstand_test
