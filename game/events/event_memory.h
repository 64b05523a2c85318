#pragma once

// The memory game "EventMemory" (the lounge's gambler): four pairs of reward cards lie face
// down and the player has four tries to turn up pairs. Each pair found gives one of its cards
// to the run deck; the ids still on the table after the fourth try go into the run memory
// `memory_extra_cards`, and the gambler plays them in the fight that follows. Started by being
// added; it always lasts exactly four tries.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace engine {
class RandomNumberGenerator;
class RichLabel;
}  // namespace engine

namespace game {

class Card;
class CardList;
class HoverController;
class IDCard;

class EventMemory : public EventScene {
  public:
    static constexpr int ATTEMPTS = 4;
    static constexpr int PAIRS = 4;
    static constexpr int PORTRAIT_FRAME = 3;
    static constexpr std::string_view GAMBLER_NAME = "DIALOGUE_GAMBLER_LOUNGE_NAME";
    static constexpr std::string_view DESCRIPTION = "EVENT_MEMORY_DESCRIPTION";
    static constexpr std::string_view PERFECT_ACHIEVEMENT = "ACH_3_060_PERFECT_MEMORY_TEST";
    static constexpr engine::Vector2 ID_CARD_POSITION{260, 12};
    static constexpr std::array<engine::Vector2, 8> CARD_POSITIONS = {
        engine::Vector2{193, 82},  engine::Vector2{258, 82},  engine::Vector2{323, 82},
        engine::Vector2{388, 82},  engine::Vector2{193, 182}, engine::Vector2{258, 182},
        engine::Vector2{323, 182}, engine::Vector2{388, 182}};
    static constexpr engine::Vector2 DESCRIPTION_POSITION{170, 282};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{300, 20};

    EventMemory();

    int attempts = ATTEMPTS;
    Card* first_card = nullptr;
    Card* second_card = nullptr;

    engine::Node2D* memory_cards = nullptr;
    std::array<Card*, 8> cards{};
    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::RichLabel* event_description_label = nullptr;

    // The eight ids of a table: four different reward cards for the run deck, twice each,
    // shuffled; every draw on `rewards_rng`.
    static std::vector<std::string> lay_out_pairs(CardList& cards,
                                                  engine::RandomNumberGenerator& rewards_rng,
                                                  const std::vector<std::string>& player_deck);

    void set_event_description();
    void _on_Card_clicked(Card* card);
    void end_the_event();

    // Whether the table is dealt and no try is resolving.
    bool is_waiting_for_a_card() const { return waiting_; }

    void _enter_tree() override;

  protected:
    // The face-down cards on the table while a card may be turned, "card_<index>".
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void deal(size_t index);
    void open_for_a_card();
    void resolve_try();
    void after_try();

    bool entered_ = false;
    bool waiting_ = false;
};

}  // namespace game
