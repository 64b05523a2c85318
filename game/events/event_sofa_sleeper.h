#pragma once

// The lounge's sofa sleeper ("EventSofaSleeper"): a stranger sleeps on a sofa and the player may
// keep taking from him (a reward card, chips, or getting rid of a deck card), each take making
// him likelier to wake for the next. Woken, he hits the player and the room ends; the player may
// leave at any time. Every click draws from `action_rng` first, leaving included.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/events/simple_choice_event.h"

namespace engine {
class Timer;
}

namespace game {

class ChoiceController;
class IDCard;

class EventSofaSleeper : public SubEvent {
  public:
    static constexpr std::string_view TAKE_CARD = "EVENT_SOFA_SLEEPER_CHOICE_ONE_NAME";
    static constexpr std::string_view TAKE_CHIPS = "EVENT_SOFA_SLEEPER_CHOICE_TWO_NAME";
    static constexpr std::string_view DROP_CARD = "EVENT_SOFA_SLEEPER_CHOICE_THREE_NAME";
    static constexpr std::string_view LEAVE = "EVENT_SOFA_SLEEPER_CHOICE_FOUR_NAME";

    static constexpr double START_CHANCE_TO_WAKE = 0.1;
    static constexpr double TAKE_CARD_CHANCE_STEP = 0.05;
    static constexpr double TAKE_CHIPS_CHANCE_STEP = 0.15;
    static constexpr double DROP_CARD_CHANCE_STEP = 0.35;
    static constexpr int CHIP_REWARD = 30;
    // The reward card shows below the sleeper, then rises out of his pocket.
    static constexpr engine::Vector2 REWARD_CARD_START{360, 140};
    static constexpr engine::Vector2 REWARD_CARD_END{360, 15};
    // The pause after a take, and (doubled) after he wakes, in seconds.
    static constexpr double DELAY_TIME = 0.5;
    static constexpr int SLEEPER_PORTRAIT_FRAME = 40;
    // How the sleeping sleeper's card is dimmed.
    static constexpr engine::Color SLEEPING_TINT{0.55f, 0.55f, 0.7f, 1.0f};

    EventSofaSleeper();

    double chance_to_wake = START_CHANCE_TO_WAKE;
    int fail_damage = 5;
    std::string choice_made_name;

    // --- parts ---
    Card* reward_card = nullptr;
    engine::Timer* delay_timer = nullptr;
    // The sleeper on his sofa, dimmed, and the woken sleeper, hidden while he sleeps.
    IDCard* sleeping_sleeper = nullptr;
    IDCard* woken_sleeper = nullptr;
    ChoiceController* choice_controller = nullptr;

    void _on_Card_clicked(Card* card) override;
    void increase_chance_to_wake(double step) { chance_to_wake += step; }

    bool is_awake() const { return awake_; }
    // The chance in whole percent, as the texts show it.
    static std::string percent(double chance);

  private:
    void wake_up();
    void take_card();
    void drop_card();
    // The description after a successful take, with the new chance.
    void describe_take(std::string_view key);
    void open_input();

    std::string description_;
    bool awake_ = false;
};

}  // namespace game
