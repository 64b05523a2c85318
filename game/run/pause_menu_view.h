#pragma once

// The pause menu "PauseMenu" as the run screen uses it: drawn above the whole run screen, over a
// shade that dims the game while the menu is open. The front end installs the full menu's maker
// at start-up; without one the run screen gets a plain panel that says that the game is paused. The
// run screen opens the menu on a release of "ui_cancel"; a menu that pauses the tree hears the
// releases that follow (the run screen, paused, hears none) and never takes the one that opened it,
// so one press opens or closes it, never both.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class ColorRect;
class Label;
}  // namespace engine

namespace game {

class Services;

class PauseMenuView : public engine::Node2D {
  public:
    // Above every layer of the run screen (its choice overlay lies at 200 and up) with room for
    // the menu's own layers (its tooltip), below the save notice and the pointer's tooltip.
    static constexpr int Z_INDEX = 1000;
    static constexpr engine::Color DIM_COLOUR{0, 0, 0, 0.6f};

    // Makes the shade, its first child "Dim", over the whole canvas.
    explicit PauseMenuView(std::string name = "PauseMenu");

    // The menu was closed (by its own buttons or by unpause_game).
    engine::Signal<> game_unpaused;

    virtual bool is_showing() const = 0;
    virtual void show_pause_menu() = 0;
    // Closes the menu; game_unpaused follows.
    virtual void unpause_game() = 0;
};

using PauseMenuMaker = std::function<std::unique_ptr<PauseMenuView>()>;
// Installing replaces the previous maker; an empty function removes it.
void set_pause_menu_maker(PauseMenuMaker maker);
// The installed maker's menu, else the plain panel.
std::unique_ptr<PauseMenuView> make_pause_menu(Services& services);

// The plain panel: the dimmed screen with one line.
class PlainPauseMenu final : public PauseMenuView {
  public:
    static constexpr std::string_view PAUSED_LINE = "PAUSE_MENU_PAUSED";

    explicit PlainPauseMenu(Services& services);

    bool is_showing() const override { return is_visible(); }
    void show_pause_menu() override;
    void unpause_game() override;
};

}  // namespace game
