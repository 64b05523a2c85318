#pragma once

// The fortune teller and her two later visits. Three face-down cards lie on her mat; the player
// turns each, and once all are turned clicks one:
//
// - first visit ("FortuneTeller", the tavern): each turn draws a tarot; the kept card joins the
//   run deck and the two others stay in the run memory `fortune_teller_cards` (null in the slot
//   of the card taken);
// - second visit ("EventFortuneTellerTwo"): the cards are the other orientations of the stored
//   tarots (a null slot is hidden); the kept card joins the deck, its slot becomes null;
// - third visit ("EventFortuneTellerThree"): the one card left, turned over again; the landlord
//   takes it (the list then holds it alone) and both landlord fights play it.
//
// Started by being added (the run controller shows the room's start line meanwhile). There is
// no leave button. A later visit whose stored list shows no card (an old or damaged save) has
// nothing to click: it ends as soon as the start line is dismissed.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace engine {
class AnimatedSprite;
class Label;
class RandomNumberGenerator;
class SpriteFrames;
class Timer;
class Tween;
}  // namespace engine

namespace game {

class Card;
class CardList;
class HoverController;
class IDCard;
class MetaProgression;

namespace tarot_reading {

// The 22 arcana in both orientations; position i of one list is the other face of position i
// of the other.
extern const std::array<std::string_view, 22> UPRIGHT;
extern const std::array<std::string_view, 22> REVERSED;

// The other orientation of a tarot id; nullopt for anything else.
std::optional<std::string> other_orientation(std::string_view card_id);
// The flavour line's key of a tarot id; "" for anything else.
std::string get_tarot_message(std::string_view card_id);
// The tarots of the catalogue's tarot pool, in its order, that no won run has held.
std::vector<std::string> never_won_tarots(const CardList& cards, const MetaProgression& meta);

// One turn's tarot, all on the reward stream: a uniform draw from the pool (always made); when
// `never_won` is not empty, one of those instead; then uniform redraws while the tarot is
// `barred`. Should every tarot of the pool be barred, the first draw stands (the loop ends).
std::string draw_tarot(CardList& cards, engine::RandomNumberGenerator& rewards_rng,
                       const std::vector<std::string>& never_won,
                       const std::vector<std::string>& barred);

}  // namespace tarot_reading

enum class FortuneVisit { First, Second, Third };

class EventFortuneTeller : public EventScene {
  public:
    static constexpr int PORTRAIT_FRAME = 7;
    static constexpr std::string_view NAME = "EVENT_FORTUNE_TELLER_NAME";
    static constexpr std::string_view DESCRIPTION = "EVENT_FORTUNE_TELLER_DESCRIPTION";
    static constexpr std::string_view SELECT_TAROT = "EVENT_FORTUNE_TELLER_SELECT_TAROT";
    static constexpr std::string_view HOVER_TAROT = "EVENT_FORTUNE_TELLER_HOVER_TAROT";
    static constexpr std::string_view LANDLORD_LINE = "EVENT_FORTUNE_TELLER_THREE_LANDLORD";
    static constexpr std::string_view LANDLORD_NAME = "DIALOGUE_LANDLORD_ZERO_NAME";
    static constexpr int LANDLORD_PORTRAIT_FRAME = 60;
    static constexpr engine::Vector2 LANDLORD_OFFSET{6, 4};

    static constexpr engine::Vector2 ID_CARD_POSITION{260, 12};
    static constexpr std::array<engine::Vector2, 3> CARD_POSITIONS = {
        engine::Vector2{227, 135}, engine::Vector2{292, 135}, engine::Vector2{357, 135}};
    static constexpr engine::Vector2 MAT_POSITION{176, 118};
    static constexpr engine::Vector2 EXPLANATION_POSITION{120, 96};
    static constexpr engine::Vector2 CARD_LABEL_POSITION{120, 250};
    static constexpr engine::Vector2 LABEL_SIZE{400, 20};
    // How long a tarot's line stays before it fades; the fade takes a fixed 0.5 s.
    static constexpr double CARD_LABEL_TIME = 3.0;
    static constexpr double CARD_LABEL_FADE_TIME = 0.5;
    // The mat's picture sheet: frames side by side, the first START_FRAMES unroll the cloth,
    // the rest light its signs.
    static constexpr std::string_view MAT_SHEET = "art/events/fortune_teller_mat.png";
    static constexpr int MAT_FRAME_WIDTH = 288;
    static constexpr int MAT_START_FRAMES = 5;
    static constexpr double MAT_FPS = 14;

    explicit EventFortuneTeller(FortuneVisit visit = FortuneVisit::First);

    const FortuneVisit visit;

    // The tarot of each table card (slot = child index among the three), or null.
    std::array<std::optional<std::string>, 3> card_id_array;
    // Ids later draws of the first visit avoid: the other face of every tarot drawn.
    std::vector<std::string> invalid_tarots;
    std::array<bool, 3> card_flipped{false, false, false};

    engine::Node2D* fortune_teller_cards = nullptr;
    std::array<Card*, 3> cards{};
    engine::AnimatedSprite* fortune_teller_mat_sprite = nullptr;
    engine::Label* card_label = nullptr;
    engine::Timer* card_label_timer = nullptr;
    engine::Label* explanation_label = nullptr;
    IDCard* id_card = nullptr;
    HoverController* hover_panel = nullptr;
    IDCard* landlord_id_card = nullptr;

    std::string get_tarot_message(std::string_view card_id) const {
        return tarot_reading::get_tarot_message(card_id);
    }
    void set_explanation_label_text(std::string_view text);

    void connect_to_card_backs();
    void _on_CardBack_clicked(int slot);
    void collect_cards();
    void go_to_next_stage();
    void _on_CardLabelTimer_timeout();
    // The development reroll: turns the three cards back and deals them again.
    void cheat_reroll();

    bool all_turned() const;
    // Whether a card was kept (or taken by the landlord); input stays closed from then on.
    bool is_choice_made() const { return choice_made_; }

    void _enter_tree() override;
    void _input(const engine::InputEvent& event) override;

  protected:
    // The shown cards while they may be turned or kept: "turn_<slot>", then "keep_<slot>".
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void turn(int slot);
    void keep(int slot);
    void landlord_takes(int slot);
    void on_landlord_arrived();
    void show_tarot(int slot, const std::string& tarot);
    void play_mat(const std::string& animation, engine::Completion<> on_finished);
    void deal_cards(const std::vector<int>& slots);
    void end_with_nothing_to_show();
    void store_slots();

    std::shared_ptr<const engine::SpriteFrames> mat_frames_;
    std::shared_ptr<engine::Tween> deal_tween_;
    bool entered_ = false;
    bool choice_made_ = false;
    // Bumped by every reroll, so an older deal's end changes nothing.
    int deal_round_ = 0;
};

class EventFortuneTellerTwo : public EventFortuneTeller {
  public:
    EventFortuneTellerTwo() : EventFortuneTeller(FortuneVisit::Second) {}
};

class EventFortuneTellerThree : public EventFortuneTeller {
  public:
    EventFortuneTellerThree() : EventFortuneTeller(FortuneVisit::Third) {}
};

}  // namespace game
