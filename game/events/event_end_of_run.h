#pragma once

// The two screens that close a run: the lost-run screen "EventPlayerLost" (a screen of its own,
// which replaces the run screen after a lost encounter) and the won-run screen
// "EventPlayerWonRun" (an event inside the run screen, in the end slot of the run's last floor).
//
// Each reads the run save once when it opens, to rebuild the run's final deck for its view-deck
// card; the won-run screen records the win in the meta-progression, but only when the save has
// loaded; then the save is deleted (whatever the read found), so the title screen offers no
// Continue. Two choice cards fade in: back to the title screen ("DoneCard") and a new run at
// once ("TryAgainCard"). The first click on either acts; the screen then fades and changes the
// screen. Neither screen ever emits event_completed.
//
// Layout (children by name): DescriptionLabel, EventCardChoice/DoneCard,
// EventCardChoice/TryAgainCard, the view-deck card (DeathCard lost, WorldCard won),
// BackgroundSprite (lost only; the card mat of the floor the run ended on), ChoiceController
// (the look-only deck view) and HoverController.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"
#include "game/run/run_save.h"

namespace engine {
class RichLabel;
class Sprite;
}  // namespace engine

namespace game {

class Card;
class ChoiceController;
class HoverController;

// The name of the title screen registered with the scene tree.
inline constexpr std::string_view TITLE_SCREEN_NAME = "title";

class EndOfRunScreen : public EventScene {
  public:
    enum class Kind { LOST, WON };

    static constexpr engine::Vector2 DESCRIPTION_POSITION{60, 36};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{520, 80};
    // The view-deck card slides from here to ONE_CARD_CHOICE_START_POSITION.
    static constexpr engine::Vector2 VIEW_DECK_CARD_POSITION{292, 250};
    static constexpr engine::Vector2 DONE_CARD_POSITION{172, 135};
    static constexpr engine::Vector2 TRY_AGAIN_CARD_POSITION{412, 135};
    // Fixed: the animation speed does not divide it.
    static constexpr double CHOSEN_FADE_TIME = 0.5;
    static constexpr std::string_view VIEW_DECK_DESCRIPTION = "HOVER_ID_CARD";
    // The floor whose card mat stands in for a floor without one.
    static constexpr std::string_view FALLBACK_MAT_FLOOR = "tavern";

    ~EndOfRunScreen() override;

    const Kind kind;

    engine::RichLabel* description_label = nullptr;
    engine::Node2D* event_card_choice = nullptr;
    Card* done_card = nullptr;
    Card* try_again_card = nullptr;
    Card* view_deck_card = nullptr;
    engine::Sprite* background_sprite = nullptr;
    ChoiceController* choice_controller = nullptr;
    HoverController* hover_controller = nullptr;

    // What the opening read found, and the run's final deck (never on the table).
    RunSaveResult save_result = RunSaveResult::Missing;
    std::vector<std::unique_ptr<Card>> final_deck;
    // The save's floor (empty when it did not load) and whether its path was "up".
    std::string save_floor_name;
    bool up_path = false;

    // Steps 1 to 4 of the opening: read the save, rebuild the deck, the card mat or the record.
    void get_save_file_info();
    // Fades the two choice cards in and opens input.
    void fade_in_done_card();
    void _on_ViewDeckCard_clicked();
    void _on_ChoiceCard_clicked(Card* card);

    // The choice card that was clicked, or nullptr.
    Card* chosen_card() const;

    // The card mat shown for a floor name: its own for the ten floors that have one, else the
    // tavern's.
    static std::string card_mat_path_for(std::string_view floor_name);

    void _ready() override;

  protected:
    EndOfRunScreen(Kind kind, std::string name);
    std::vector<ClickableThing> clickable_things() const override;

  private:
    struct Texts {
        std::string_view view_deck_card_id, view_deck_name, description, done_name,
            done_description, try_again_name, try_again_description;
    };
    Texts texts() const;
    void open();
    void set_up_view_deck_card();
    void set_up_choice_card(Card& card, std::string_view name, std::string_view description,
                            std::string_view colour);
    void act_on(engine::ObjectId card);

    bool opened_ = false;
    bool choices_open_ = false;
    engine::ObjectId chosen_;
};

class EventPlayerLost : public EndOfRunScreen {
  public:
    EventPlayerLost() : EndOfRunScreen(Kind::LOST, "EventPlayerLost") {}
};

class EventPlayerWonRun : public EndOfRunScreen {
  public:
    EventPlayerWonRun() : EndOfRunScreen(Kind::WON, "EventPlayerWonRun") {}
};

}  // namespace game
