#pragma once

// A scripted player for the game binary's launch test: from the boot screen it opens a new game
// (holding New game down where a run could be continued instead; past the testing room of a
// development build) with the first starting deck, answers the rooms before the first encounter
// (the start of the floor's card, speech lines), plays that encounter to its end by the hit and
// stand keys (hit below 17, else stand), then quits to the title through the pause menu and ends
// the game.
//
// Every answer is an input event pushed into the tree, as a person makes it: the pointer moved
// onto a card and a click there, a key press and release. Everything after the event (the input
// gate, the screens, the turn machine) is the game's own. It acts only once the game lets the
// player act (the interaction state, the player's wait), after a short pause of its own.
//
// It lives at the tree's root, beside the screens, and works while the tree is paused. At the
// end it prints the encounter's result and its number of moves.

#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace game {

class Services;

class LaunchAutoPlayer : public engine::Node {
  public:
    // How long the player "thinks" before each answer, in seconds.
    static constexpr double THINKING_TIME = 0.3;
    // The status the game ends with when the player has done it all.
    static constexpr int EXIT_DONE = 0;

    enum class Step { TITLE, RUN, ENCOUNTER, QUIT, BACK_AT_TITLE, DONE };

    explicit LaunchAutoPlayer(Services& services);

    // A moment worth a picture: "title" (the menu dealt, before the first click) and "table"
    // (the first encounter at the player's first move). The game draws the frame, then saves it.
    engine::Signal<const std::string&> picture_wanted;

    Step step() const { return step_; }

    void _process(double delta) override;

  private:
    bool act();
    bool on_title();
    bool on_run_screen();
    bool in_encounter();
    bool quit_to_title();
    // The pointer onto the point now, the click there next frame (only the press while
    // `holding_`).
    void click(engine::Vector2 point);
    void push_button(bool pressed);
    void press_action(const char* action);

    Services& services_;
    Step step_ = Step::TITLE;
    double waited_ = 0;
    // The first encounter's result and the moves played in it.
    std::string result_;
    int moves_ = 0;
    bool title_pictured_ = false;
    bool table_pictured_ = false;
    bool click_pending_ = false;
    // The left button is held down on New game.
    bool holding_ = false;
    engine::Vector2 click_point_;
};

}  // namespace game
