#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class BitmapFont;
class NinePatch;
class RichLabel;
class SceneTreeTimer;
class Translation;
}  // namespace engine

namespace game {

class SaveProblems;

// The node "SaveNotice" directly under the root (a tree service): shows the notices of
// SaveProblems as a small framed text at the top of the canvas, above every screen, for
// NOTICE_SECONDS after the latest one arrived. Notices reported before it joined the tree show
// when it does. It keeps running while the game is paused, and takes no input.
class SaveNotice : public engine::Node {
  public:
    static constexpr double NOTICE_SECONDS = 6.0;
    static constexpr double WIDTH = 280;
    static constexpr double TOP = 6;
    static constexpr int Z_INDEX = 4095;  // just below the pointer's tooltip
    // Room between the text and the frame, beyond the frame's own border.
    static constexpr double PADDING = 3;

    // `problems` and `translation` must outlive the node.
    SaveNotice(SaveProblems& problems, const engine::Translation& translation);
    ~SaveNotice() override;

    void set_font(std::shared_ptr<const engine::BitmapFont> font);

    bool is_shown() const;
    // The texts shown now, in the order they were reported.
    const std::vector<std::string>& shown_texts() const { return shown_; }
    engine::RichLabel* label() const { return label_; }

    void _ready() override;

  private:
    void take_notices();
    void hide_notice();
    void fit_frame();

    SaveProblems& problems_;
    const engine::Translation& translation_;
    engine::RichLabel* label_ = nullptr;
    engine::NinePatch* frame_ = nullptr;
    std::vector<std::string> shown_;
    std::shared_ptr<engine::SceneTreeTimer> timer_;
};

}  // namespace game
