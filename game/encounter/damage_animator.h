#pragma once

// The round result, "DamageAnimator", a child of the encounter controller: once the round end
// has compared a round, it pays the winner's blackjack suit bonuses, brings the two score cards
// face to face in the middle of the table, counts a bust side's score down to zero, smashes the
// cards together, shows the damage (or "TIE!") under a sword, flies it to the loser's ID card,
// has the winner deal the damage and reports back. It changes no rule of the round: the winner
// and the amounts are decided before it starts, and the winner's table side deals the damage.
//
// The steps, each time a base time divided by the animation speed:
//   1. input shut (NO_INTERACTION); both score cards stop celebrating a blackjack;
//   2. with a winner, from its score card's centre: chips, shield, then the heal, awaited;
//   3. the score cards slide to the middle (SLIDE_2) over a dark backdrop;
//   4. a bust side's icons drop one by one while its number counts down to 0, with blips of
//      falling pitch; with both sides bust both count at once;
//   5. the cards draw back and slam together, with the smash;
//   6. the result (damage or "TIE!") and its sword show while the cards return home, each
//      with a random drift of at most MAX_DRIFT pixels; input opens again (PLAYING);
//   7. the number and the sword fly to the loser's ID card, or a pause on a tie;
//   8. the backdrop, the number and the sword go;
//   9. round_just_won, then the winner deals the damage, awaited;
//  10. the icon slots return to rest; damage_animation_finished.
//
// Of the table sides it reads their score (`score`), their score cards (limit, number, bust
// cross, change indicator, icon slots, centre point) and their ID cards (where they stand), and
// calls add_chips, set_spade_shield with shieldpoints, heal and deal_damage.
//
// Children: Backdrop, DamageHolder (DamageLabel, DamageSword, DrawSword), SoundPlayer.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card_services.h"

namespace engine {
class AudioPlayer;
class AudioStream;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class DeckController;
class ScoreCard;

// What the animator uses besides the table sides.
struct DamageAnimatorServices {
    // None: the interaction state is left alone.
    InteractionState* interaction_state = nullptr;
    // Its sounds, fonts, the animation speed and the cosmetic stream.
    CardServices cards;

    // What the current global Services hold.
    static DamageAnimatorServices from_current();
};

class DamageAnimator : public engine::Node2D {
  public:
    // --- placement, in canvas pixels ---
    static constexpr double centre_score_card_gap = 50;
    static constexpr double centre_score_card_top_gap = 40;
    // The left edge of a card in the middle of the canvas.
    static constexpr double MIDDLE_SLOT_X = 292;
    // The result stands centred on this x, its top half a card below the cards' top.
    static constexpr double RESULT_CENTRE_X = 320;
    static constexpr double RESULT_TOP_Y = centre_score_card_top_gap + 44;
    static constexpr engine::Vector2 SWORD_POSITION{RESULT_CENTRE_X, 73};
    static constexpr double SWORD_TURN_DEGREES = 30;
    // The score cards rest at most this far from home in either direction.
    static constexpr int MAX_DRIFT = 5;
    // A countdown drops each icon slot until it lies this far down the card.
    static constexpr double COUNTDOWN_DROP_Y = 95;

    // --- base times in seconds, divided by the animation speed ---
    static constexpr double TO_CENTRE_TIME = 0.2;
    static constexpr double COUNTDOWN_STEP_TIME = 0.025;
    static constexpr double SMASH_TIME = 0.4;
    static constexpr double RETURN_TIME = 0.2;
    static constexpr double FLIGHT_TIME = 0.5;
    static constexpr double TIE_WAIT_TIME = 1.0;

    // --- draw order while it runs: backdrop, then the cards, then the result ---
    static constexpr int BACKDROP_Z = 60;
    static constexpr int RAISED_Z = 61;
    static constexpr int RESULT_Z = 62;

    static constexpr std::string_view TIE_TEXT = "TIE!";

    // One compared round: winner and loser are both null on a tie. The suit sums are those of
    // a winning blackjack (0 otherwise); a negative one pays nothing.
    struct RoundResult {
        DeckController* winner = nullptr;
        DeckController* loser = nullptr;
        int64_t damage = 0;
        int spades = 0;
        int diamonds = 0;
        int hearts = 0;
    };

    explicit DamageAnimator(
        DamageAnimatorServices services = DamageAnimatorServices::from_current());
    ~DamageAnimator() override;

    // --- pieces ---
    engine::Sprite* backdrop = nullptr;
    // Holds the number and the sword; it is what flies to the loser's ID card.
    engine::Node2D* damage_holder = nullptr;
    engine::Label* damage_label = nullptr;
    engine::Sprite* damage_sword = nullptr;
    engine::Sprite* draw_sword = nullptr;
    engine::AudioPlayer* sound_player = nullptr;

    // --- signals ---
    // Once per round with a winner, just before the winner deals the damage.
    engine::Signal<DeckController*, DeckController*> round_just_won;
    // The whole animation is over, the damage dealt.
    engine::Signal<> damage_animation_finished;

    // Takes the two sides and their score cards' home positions (where the sides place them).
    // Without a call, the animator takes its siblings "Player" and "Opponent" when it enters
    // the tree.
    void set_sides(DeckController* player, DeckController* opponent);
    DeckController* player() const;
    DeckController* opponent() const;
    engine::Vector2 home_position(const DeckController* side) const;

    // The round end's damage_determined: (winner, loser, damage, spades, diamonds, hearts).
    void _on_AfterRoundPhase_damage_determined(DeckController* winner, DeckController* loser,
                                               int64_t damage, int spades, int diamonds,
                                               int hearts);
    // The same with this call's own completion, which fires after damage_animation_finished.
    // A round given while one runs starts when that one has finished.
    void animate_round_result(RoundResult result, engine::Completion<> on_finished = {});

    bool is_running() const { return running_ != nullptr; }
    // The side whose score card counts down, while one does.
    bool is_counting_down(const DeckController* side) const;

    // The number a countdown shows after slot k (0 to 21) has dropped: the score less (k + 1)
    // times a 22nd of it, rounded down, so it never passes 0 before the end.
    static int countdown_number(int score, int k);
    // The blip's pitch at slot k (played at every third slot).
    static double countdown_pitch(int k);

    void _ready() override;

  private:
    struct Run;

    void find_sides();
    void start(const std::shared_ptr<Run>& run);
    void pay_bonuses(const std::shared_ptr<Run>& run);
    void to_centre(const std::shared_ptr<Run>& run);
    void count_down_busts(const std::shared_ptr<Run>& run);
    void count_down(DeckController& side, engine::Completion<> done);
    void smash(const std::shared_ptr<Run>& run);
    void show_result_and_return(const std::shared_ptr<Run>& run);
    void fly_damage(const std::shared_ptr<Run>& run);
    void tidy_and_deal(const std::shared_ptr<Run>& run);
    void finish(const std::shared_ptr<Run>& run);

    // Moves both score cards, each to its target, in `time`; `arrived` fires when the
    // Opponent's arrives.
    void move_score_cards(engine::Vector2 player_target, engine::Vector2 opponent_target,
                          double time, bool back_ease_in, engine::Completion<> arrived);
    void set_interaction(InteractionState::States state);
    void play_sound(const std::shared_ptr<engine::AudioStream>& sound, double pitch);
    double speed() const;
    ScoreCard* score_card_of(const DeckController* side) const;
    static bool is_bust(const DeckController& side);

    DamageAnimatorServices services_;
    engine::ObjectId player_;
    engine::ObjectId opponent_;
    engine::Vector2 player_home_;
    engine::Vector2 opponent_home_;
    std::shared_ptr<engine::AudioStream> blip_sound_;
    std::shared_ptr<engine::AudioStream> smash_sound_;
    std::shared_ptr<Run> running_;
    std::deque<std::pair<RoundResult, engine::Completion<>>> queued_;
    std::vector<engine::ObjectId> counting_down_;
};

}  // namespace game
