#pragma once

// A table side's score card, the side's child "ScoreCard": the only place where a side's score
// is computed and where its bust limit lives. It settles the flexible cards (aces and their kin)
// before every count, sums the side's play pile into the side's `score`, draws one suit icon per
// point and the number (red when bust, "?" under the moon shroud), tells the encounter once per
// crossing that the side has just gone bust, celebrates a score exactly at the limit with a
// highlight and a travelling wave of hopping icons, and accepts or refuses a change of the limit.
// The pointer or the keyboard focus on it shows the score tooltip. It decides nothing else:
// turns, damage and results read `score` and `max_score`.
//
// Children (57 x 89, the size of a card):
//   ChangeIndicatorLabel   "MAX: n", slides out from behind the card after a limit change
//   BlackjackHighlight     the glow around a blackjack
//   HoverHighlight         the glow while hovered or focused
//   CardSprite             the card picture (tinted yellow by the limit flash)
//   ScoreLabel, MaxScoreLabel   the number and "/limit" after it, coloured together
//   SuitIcon0 .. SuitIcon21     one slot per point up to the highest limit
//   BustCross              over the card while bust
//   CentrePoint            where bonus icons fly from
//   BustSound, HoverArea, NavigationInterpreter
//
// The wave, the flash and the indicator keep fixed times, whatever the animation speed.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/encounter/score_card_view.h"
#include "game/widgets/id_card_services.h"

namespace engine {
class AudioPlayer;
class HoverArea;
class Label;
class Sprite;
class Tween;
}  // namespace engine

namespace game {

class Card;
class DeckController;

class ScoreCard : public ScoreCardView {
  public:
    // The icon slots: the highest limit cards can reach.
    static constexpr int SLOT_COUNT = 22;
    // Frames of the suit-icon sheet by suit: normal, hovered card, bust, bust with hovered card.
    struct SuitFrames {
        std::string_view suit;
        int normal;
        int hovered;
        int bust;
        int bust_hovered;
    };
    static constexpr std::array<SuitFrames, 6> SUIT_FRAMES{{
        {"spades", 0, 4, 8, 12},
        {"clubs", 1, 5, 9, 13},
        {"diamonds", 10, 14, 2, 6},
        {"hearts", 11, 15, 3, 7},
        {"special", 17, 18, 19, 20},
        {"all_suits_at_once", 21, 22, 23, 24},
    }};
    static constexpr int EMPTY_FRAME = 16;
    static constexpr int HIDDEN_FRAME = 25;
    // The wave raises a resting frame to this one, and lowers it back.
    static int raised_frame(int frame);
    static int lowered_frame(int frame);
    // The frame of a point of the suit ("special" for a suit outside the table).
    static int frame_for(std::string_view suit, bool hovered_card, bool bust);

    // Where slot i rests on the card.
    static engine::Vector2 slot_position(int i);

    static constexpr double WAVE_STEP_TIME = 0.06;
    static constexpr double FLASH_TIME = 0.1;
    static constexpr int FLASH_COUNT = 5;
    static constexpr double INDICATOR_SLIDE_TIME = 0.6;
    static constexpr double INDICATOR_SHOW_TIME = 1.0;
    static constexpr engine::Vector2 INDICATOR_START{0, 3};
    static constexpr engine::Vector2 INDICATOR_END_PLAYER{56, 3};
    static constexpr engine::Vector2 INDICATOR_END_OPPONENT{-54, 3};
    static constexpr double HOVER_AMOUNT = 0.5;
    static constexpr double HOVER_IN_TIME = 0.1;
    static constexpr double HOVER_OUT_TIME = 0.3;
    static constexpr engine::Vector2 CENTRE{28, 44};
    static constexpr std::string_view REFUSED_LIMIT_DIALOGUE = "DIALOGUE_DEITY_MAX_SCORE_CHANGED";

    explicit ScoreCard(IDCardServices services = IDCardServices::from_current());
    ~ScoreCard() override;

    // --- fields ---
    DeckController* this_player = nullptr;
    int current_score = 0;
    // When false, only the side itself may change its limit.
    bool bust_limit_modifiable = true;
    // The bust latch: set when a bust is announced, cleared by any count that is not bust.
    bool on_bust_sound_played = false;
    bool this_blackjack_celebrated = false;
    bool celebrating_blackjack = false;
    int current_partying_icon = 0;
    // One icon's return to rest; a rising step takes half of it.
    double party_time = 0.12;
    int number_flashes = 0;
    bool flashing = false;
    double current_hover_amount = 0.0;

    // --- parts ---
    std::vector<engine::Sprite*> suit_sprite_array;
    engine::Sprite* card_sprite = nullptr;
    engine::Sprite* blackjack_highlight = nullptr;
    engine::Sprite* hover_highlight = nullptr;
    engine::Sprite* bust_cross = nullptr;
    engine::Label* score_label = nullptr;
    engine::Label* max_score_label = nullptr;
    engine::Label* change_indicator_label = nullptr;
    engine::Node2D* centre_point = nullptr;
    engine::AudioPlayer* bust_sound = nullptr;
    engine::HoverArea* hover_area = nullptr;

    // --- signals ---
    // After every update: true only when a new bust is announced, false at every count that is
    // not bust, nothing on a bust already announced or hidden by the shroud.
    engine::Signal<bool> this_player_score_updated;

    // --- operations ---
    // Settles the flexible values, counts and redraws, starts a blackjack's wave, writes the
    // side's score, shows the bust cross and announces a new bust.
    void update_score();
    // Counts and redraws only: no settling, no wave, no write of the score, no signal.
    void update_score_visuals_only();
    // Changes the limit, or refuses when the limit may not change and the maker is the other
    // side; either way max_score_changed follows with the limit that holds.
    void change_max_score(int new_max, DeckController* player_making_change);
    // Shows exactly the first max_score slots.
    void show_correct_number_of_suit_icons();
    // Shows a number in place of the score (the round result's countdown), the limit after it.
    void show_number(int number);
    // Hover or focus on (with the tooltip) or off.
    void highlight_card(bool to_highlight);

    void _ready() override;

  private:
    void settle_flexible_values();
    void count_and_draw();
    void start_wave_step();
    // Slot i rises to `lift` pixels above its rest in `time` (fixed), then `then` runs.
    void hop_slot(int i, double lift, double time, std::function<void()> then);
    void on_slot_half_raised(int slot);
    void on_slot_raised(int slot);
    void flash(int remaining);
    void show_change_indicator(int new_max);
    void set_number_colour(bool bust);
    void place_labels();
    bool shroud_active() const;
    void try_hover();

    IDCardServices services_;
    std::shared_ptr<engine::Tween> hover_tween_;
    std::shared_ptr<engine::Tween> indicator_tween_;
    std::shared_ptr<engine::Tween> flash_tween_;
};

}  // namespace game
