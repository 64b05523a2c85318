#pragma once

// The pause menu "PauseMenu" of the run screen: four action cards, Resume, Collection, Settings
// and Quit, over the paused game. It works while the tree is paused, and so does all it adds:
// its cards, the album and the settings panel, each opened inside it and freed when it reports
// `dismissed`. Quit changes to the title screen without saving: Continue resumes from the last
// save point.
//
// "ui_cancel": the run screen opens the menu on its release; while the game is paused only the
// menu hears input, and its release closes the menu (with an open album or panel) on the next
// frame. The press that opened the menu is never taken as the one that closes it.

#include <array>
#include <string_view>

#include "engine/core/wait_registry.h"
#include "game/run/pause_menu_view.h"

namespace engine {
class InputEvent;
}

namespace game {

class Card;
class CollectionScene;
class HoverController;
class Services;
class SettingsPopOver;

class PauseMenu final : public PauseMenuView {
  public:
    static constexpr std::string_view ACTION_CARD_ID = "175";

    explicit PauseMenu(Services& services);
    ~PauseMenu() override;

    // --- fields ---
    bool game_paused = false;
    bool grid_mode_before_pausing = false;
    CollectionScene* collection = nullptr;
    SettingsPopOver* settings_popover = nullptr;
    HoverController* hover_controller = nullptr;
    // Resume, Collection, Settings, Quit while shown, else null.
    std::array<Card*, 4> cards{};

    // --- PauseMenuView ---
    bool is_showing() const override { return game_paused; }
    void show_pause_menu() override;
    void unpause_game() override;

    void clear_cards();
    void _on_ResumeCard_card_clicked();
    void _on_CollectionCard_card_clicked();
    void _on_SettingsCard_card_clicked();
    void _on_QuitCard_card_clicked();
    void on_Collection_dismissed();
    void on_SettingsPopover_dismissed();
    void on_Tree_idle_frame();

    void _input(const engine::InputEvent& event) override;

  private:
    void free_sub_screens();
    void set_paused(bool paused);

    Services& services_;
    // The frame in which the menu was opened: that frame's cancel opened it.
    uint64_t opened_frame_ = 0;
    bool unpause_queued_ = false;
    engine::WaitToken open_;
};

// Installs the pause menu as the run screen's (made with the current services).
void install_pause_menu();

}  // namespace game
