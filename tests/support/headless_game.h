#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/render/image.h"
#include "game/services.h"
#include "tests/support/input_driver.h"

namespace hitstand_test {

// A fresh, empty folder under the system's temporary folder, removed again at the end.
class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The game running headless for one test: fresh services on a temporary data folder, a scene
// tree on a manual clock with the audio mixer and the tree services attached, and input by
// action name or position.
// Feature flags changed by the test are reset when it ends.
class HeadlessGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `config.user_data_folder` is replaced by the temporary folder.
    explicit HeadlessGame(game::ServicesConfig config = {});
    ~HeadlessGame();

    engine::SceneTree& tree() { return *tree_; }
    game::Services& services() { return *services_; }
    InputDriver& input() { return *input_; }
    const std::string& data_folder() const { return folder_.path(); }

    void step(double delta = kFrame);
    // Steps whole frames until at least `seconds` have passed.
    void step_for(double seconds, double delta = kFrame);
    // Steps until nothing is due to happen without new input. The test fails, with the list of
    // pending waits, when something is still scheduled after `max_seconds` of game time, or when
    // nothing is scheduled any more but a wait that is no decision point remains (a stall: an
    // effect that never completes, a move whose card was freed). Resting at a player's decision
    // (their turn, an open prompt, a dialogue line) is idle.
    bool run_until_idle(double max_seconds = 120.0);
    // Whether the game rests at a decision point: nothing is scheduled, no other wait is pending
    // and at least one decision point is.
    bool rests_at_decision_point() const;

    // Draws the whole tree into a 640x360 canvas.
    engine::Image snapshot() const;

  private:
    TempDataFolder folder_;
    std::unique_ptr<game::Services> services_;
    std::unique_ptr<engine::SceneTree> tree_;
    std::unique_ptr<InputDriver> input_;
};

}  // namespace hitstand_test
