#pragma once

// The title screen "TitleScreen", the hub between runs. Every entry builds it afresh: it applies
// the window mode, makes the save folders, looks into the run save to learn whether a run can be
// continued (with its hit points and chips on the ID card), starts the title music and the
// progress store, and lets the choice screen deal the menu as cards: Continue (with a save), New
// game, Credits, Settings, Collection and Exit. The ID card leads to the portrait customisation;
// two web buttons open the community chat and the store page in the system browser.
//
// Children, looked up by these names:
//
//   BackgroundScene     the title mat (the continue mats with a save)
//   ContinueLabel, NewGameLabel   the captions under the Continue and New game cards
//   RoomChoiceIDCard    the player's portrait, hit points and chips
//   FeedbackButton, StoreButton   the web buttons
//   ChoiceUI            deals the menu cards
//   HoverController     the ID card's hover bubble
//
// The screen ends by a change of screen (the run screen, the album, the credits, the
// customisation, or itself after the settings panel) or by quitting.

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/run/run_save.h"

namespace engine {
class HoverArea;
class InputEvent;
class Label;
class SceneTree;
}  // namespace engine

namespace game {

class BackgroundScene;
class Card;
class ChoiceUI;
class HoverController;
class RoomChoiceIDCard;
class Services;
class SettingsPopOver;

// A picture button with pointer-enter, pointer-exit and pressed notices; a press is a left
// click released over it while the interaction state lets it be clicked.
class WebButton final : public engine::Sprite {
  public:
    WebButton(std::string name, std::string_view picture);

    engine::Signal<> mouse_entered;
    engine::Signal<> mouse_exited;
    engine::Signal<> pressed;

    void _input(const engine::InputEvent& event) override;

  private:
    engine::HoverArea* area_ = nullptr;
};

class TitleScreen final : public engine::Node2D {
  public:
    // The web pages. Fixed in the program: they are never read from a file, so nothing outside
    // the game can point the browser elsewhere.
    static constexpr std::string_view FEEDBACK_URL = "https://hitstand.example/community";
    static constexpr std::string_view STORE_URL = "https://hitstand.example/store";

    static constexpr engine::Vector2 FEEDBACK_BUTTON_POSITION{596, 336};
    static constexpr engine::Vector2 STORE_BUTTON_POSITION{620, 336};
    static constexpr engine::Vector2 ID_CARD_POSITION{36, 22};
    static constexpr engine::Vector2 ID_CARD_BADGE_POSITION{88, 2};
    static constexpr engine::Vector2 ID_CARD_ZOOM_POSITION{142, 45};
    static constexpr double ID_CARD_ZOOM_SCALE = 4;
    static constexpr double LABEL_Y = 240;
    static constexpr double LABEL_WIDTH = 140;
    static constexpr double CONTINUE_LABEL_X = 175;
    static constexpr double CONTINUE_LABEL_TAVERN_X = 186;
    static constexpr double NEW_GAME_LABEL_X = 247;
    static constexpr double NEW_GAME_LABEL_BESIDE_CONTINUE_X = 336;
    static constexpr int DEFAULT_HITPOINTS = 100;
    static constexpr int DEFAULT_CHIPS = 25;
    static constexpr std::string_view CUSTOMISATION_SEEN = "customisation_seen";

    // Screen names with the scene tree.
    static constexpr std::string_view COLLECTION_SCREEN = "collection";
    static constexpr std::string_view CREDITS_SCREEN = "credits";
    static constexpr std::string_view CUSTOMISATION_SCREEN = "customisation";

    explicit TitleScreen(Services& services);

    // Reads ahead one of the pictures that are slow to decode and that the first frame of the
    // title would otherwise decode all at once (its mats, whichever the save picks, and the ID
    // card's portrait), into the caches they are drawn from. The boot's splash reads them one
    // a frame. False for an index past the last.
    static bool read_picture_ahead(size_t index);

    // --- children ---
    BackgroundScene* background_scene = nullptr;
    engine::Label* continue_label = nullptr;
    engine::Label* new_game_label = nullptr;
    RoomChoiceIDCard* id_card = nullptr;
    WebButton* feedback_button = nullptr;
    WebButton* store_button = nullptr;
    ChoiceUI* choice_ui = nullptr;
    HoverController* hover_controller = nullptr;
    SettingsPopOver* settings_popover = nullptr;

    // --- state ---
    bool show_continue = false;
    // What the look into the run save found on entry.
    RunSaveSummary save_game;
    // The mat picture shown (a resource path).
    std::string title_mat;

    // --- handlers ---
    void _on_ChoiceUI_title_card_chosen(Card* card_choice);
    void on_ChoiceUI_card_movement_complete();
    void on_IDCard_clicked();
    void _on_FeedbackButton_pressed();
    void _on_StoreButton_pressed();
    void on_SettingsPopover_dismissed();
    void _on_ContinueButton_pressed();
    void _on_NewGameButton_pressed();
    void _on_CollectionButton_pressed();
    void _on_SettingsButton_pressed();
    void _on_ExitButton_pressed();
    void _on_CreditsButton_pressed();

    void _ready() override;

  private:
    void apply_window_mode();
    void make_save_folders();
    void probe_run_save();
    void set_up_id_card();
    void connect_web_button(WebButton& button, std::string_view hover_key);
    void open_page(std::string_view url);
    void change_screen(std::string_view name);

    Services& services_;
    bool menu_chosen_ = false;
};

// Registers the title screen and the screens it changes to (album, credits, customisation),
// each made with the current services; the menus change back to the title on their Back.
void register_front_end_screens(engine::SceneTree& tree);

}  // namespace game
