/*
 * Plays a compared round as a chain of steps, each handing the next one on as a completion, so
 * nothing blocks while cards move or a side heals. The callbacks share one Run, which carries the
 * amounts, the ids of the sides and the draw orders to restore. While running_ is set, further
 * rounds wait in queued_, because they would use the same sprites, score cards and sound player;
 * finish() clears it and starts the next. A step must go on even when a side or card is gone, or
 * the queue would stall.
 */
#include "game/encounter/damage_animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/encounter_assets.h"
#include "game/encounter/score_card.h"
#include "game/services.h"
#include "game/shell/fonts.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/id_card.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/id_card_services.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;

namespace assets = encounter_assets;

// One round on its way. The sides are looked up by id at every step, so a side freed with the
// encounter ends nothing that resumes.
struct DamageAnimator::Run {
    // Later steps take only the amounts from here and find the sides through the ids below.
    RoundResult result;
    engine::ObjectId winner;
    engine::ObjectId loser;
    engine::Completion<> on_finished;
    // Both score card orders are saved in to_centre() and put back in show_result_and_return().
    int player_score_card_z = 0;
    int opponent_score_card_z = 0;
    int player_id_card_z = 0;
    int opponent_id_card_z = 0;

    DeckController* winner_side() const {
        return engine::object_from_id_as<DeckController>(winner);
    }
    DeckController* loser_side() const { return engine::object_from_id_as<DeckController>(loser); }
};

DamageAnimatorServices DamageAnimatorServices::from_current() {
    DamageAnimatorServices s;
    // Without current Services the pointer stays null, and set_interaction() then does nothing.
    if (Services* g = Services::current()) s.interaction_state = g->interaction_state();
    s.cards = CardServices::from_current();
    return s;
}

namespace {

// Rotations are set in radians: the sword's 30 degrees become about 0.524.
double radians(double degrees) {
    return degrees * 3.14159265358979323846 / 180.0;
}

}  // namespace

DamageAnimator::DamageAnimator(DamageAnimatorServices services)
    : engine::Node2D("DamageAnimator"), services_(std::move(services)) {
    backdrop = make_child<engine::Sprite>("Backdrop");
    // Not centred, so placing it at (0, 0) in to_centre() puts its top left corner there.
    backdrop->set_centered(false);
    backdrop->set_texture(engine::Texture::load_resource(assets::ROUND_RESULT_BACKDROP));
    backdrop->set_z_index(BACKDROP_Z);
    backdrop->hide();

    damage_holder = make_child<engine::Node2D>("DamageHolder");
    damage_holder->set_z_index(RESULT_Z);
    // Hiding the holder hides the number and both swords with it; show_result_and_return() picks
    // the sword before showing it.
    damage_holder->hide();
    damage_sword = damage_holder->make_child<engine::Sprite>("DamageSword");
    damage_sword->set_texture(engine::Texture::load_resource(id_card_assets::DAMAGE_SWORD));
    draw_sword = damage_holder->make_child<engine::Sprite>("DrawSword");
    draw_sword->set_texture(engine::Texture::load_resource(assets::ROUND_RESULT_DRAW_SWORD));
    damage_label = damage_holder->make_child<engine::Label>("DamageLabel");
    if (services_.cards.fonts)
        damage_label->set_font(services_.cards.fonts->font_pixel_damage_9_13);

    sound_player = make_child<engine::AudioPlayer>("SoundPlayer");
    // Both sounds go through the one sound_player, so the stream is chosen again before each play.
    blip_sound_ = engine::AudioStream::load_resource(assets::SUIT_ICON_BLIP_SOUND);
    smash_sound_ = engine::AudioStream::load_resource(assets::HIT_CARDS_TOGETHER_SOUND);
}

DamageAnimator::~DamageAnimator() = default;

// --- placing ---

void DamageAnimator::set_sides(DeckController* player_side, DeckController* opponent_side) {
    player_ = player_side ? player_side->get_instance_id() : engine::ObjectId{};
    opponent_ = opponent_side ? opponent_side->get_instance_id() : engine::ObjectId{};
    // Home is where the side places its score card, wherever the deal-in has it now.
    auto home = [](const DeckController* side) {
        // The layout is picked by the side's node name and converted to a global position once, so
        // a side that moves later keeps the home stored here until set_sides() runs again.
        return side ? side->to_global(DeckController::layout_for(side->get_name()).score_card)
                    : Vector2{};
    };
    player_home_ = home(player_side);
    opponent_home_ = home(opponent_side);
}

void DamageAnimator::find_sides() {
    // With both sides alive their stored homes stay as they are. If either is gone, both are
    // looked up again by name, which also replaces a side given earlier through set_sides().
    if (player() && opponent()) return;
    engine::Node* encounter = get_parent();
    if (!encounter) return;
    set_sides(encounter->get_node_as<DeckController>("Player"),
              encounter->get_node_as<DeckController>("Opponent"));
}

void DamageAnimator::_ready() {
    find_sides();
}

DeckController* DamageAnimator::player() const {
    return engine::object_from_id_as<DeckController>(player_);
}

DeckController* DamageAnimator::opponent() const {
    return engine::object_from_id_as<DeckController>(opponent_);
}

Vector2 DamageAnimator::home_position(const DeckController* side) const {
    // Whatever is not the current Player gets the Opponent's home; only when no Player is left
    // does a null side match the first branch.
    return side == player() ? player_home_ : opponent_home_;
}

ScoreCard* DamageAnimator::score_card_of(const DeckController* side) const {
    return side ? side->score_card : nullptr;
}

bool DamageAnimator::is_bust(const DeckController& side) {
    // Reaching the limit is no bust: with a max_score of 21, 21 passes and 22 is bust. A side
    // without a score card never counts as bust, which is why count_down() can use the card
    // unchecked.
    return side.score_card && side.score > side.score_card->max_score;
}

bool DamageAnimator::is_counting_down(const DeckController* side) const {
    return side && std::find(counting_down_.begin(), counting_down_.end(),
                             side->get_instance_id()) != counting_down_.end();
}

int DamageAnimator::countdown_number(int score, int k) {
    // The division is in whole numbers. With 22 slots a score of 50 falls by 2 per slot, from 48
    // at k = 0 to 6 at k = 21, and count_down() sets the final 0 itself. A score below the slot
    // count has a step of 0 and stands still until then.
    return score - (k + 1) * (score / ScoreCard::SLOT_COUNT);
}

double DamageAnimator::countdown_pitch(int k) {
    // Falls from 1.0 at k = 0 through 0.925 at k = 3 to 0.475 at k = 21; the divisor is a double
    // so that the fraction survives.
    return 1.0 - k / 40.0;
}

double DamageAnimator::speed() const {
    // Read afresh for each timed step, so a changed setting takes effect from the next step on.
    // The base times are divided by it, so it must be above 0.
    return services_.cards.animation_speed();
}

void DamageAnimator::set_interaction(States state) {
    if (services_.interaction_state) services_.interaction_state->set_interaction_state(state);
}

void DamageAnimator::play_sound(const std::shared_ptr<engine::AudioStream>& sound, double pitch) {
    // Stream, volume and pitch are all set on each call, since the pitch of the last blip would
    // otherwise carry over to the smash.
    sound_player->set_stream(sound);
    sound_player->set_volume_db(IDCardServices::sound_volume());
    sound_player->set_pitch_scale(pitch);
    sound_player->play();
}

// --- entry ---

void DamageAnimator::_on_AfterRoundPhase_damage_determined(DeckController* winner,
                                                           DeckController* loser, int64_t damage,
                                                           int spades, int diamonds, int hearts) {
    // The braces fill RoundResult in field order. A signal has no caller waiting for the end, so
    // the completion has no callback.
    animate_round_result({winner, loser, damage, spades, diamonds, hearts},
                         {nullptr, this, "the round result animation"});
}

void DamageAnimator::animate_round_result(RoundResult result, engine::Completion<> on_finished) {
    find_sides();
    if (running_) {
        // The completion is kept with its round, so each caller hears about its own round when
        // that one ends.
        queued_.emplace_back(result, std::move(on_finished));
        return;
    }
    auto run = std::make_shared<Run>();
    run->result = result;
    // From here on the sides are known by id. A tie has two empty ids, and later steps treat a
    // side that has been freed in the meantime like one that was never there.
    run->winner = result.winner ? result.winner->get_instance_id() : engine::ObjectId{};
    run->loser = result.loser ? result.loser->get_instance_id() : engine::ObjectId{};
    run->on_finished = std::move(on_finished);
    // Set before start(), so a round that comes in while the first step is at work is queued. The
    // local pointer is passed on, not running_, which finish() resets while it still needs the
    // Run.
    running_ = run;
    start(run);
}

// 1. Input shut; no blackjack wave during the comparison.
void DamageAnimator::start(const std::shared_ptr<Run>& run) {
    // Input stays shut until the score cards are home again in show_result_and_return().
    set_interaction(States::NO_INTERACTION);
    for (DeckController* side : {player(), opponent()})
        if (ScoreCard* card = score_card_of(side)) card->celebrating_blackjack = false;
    pay_bonuses(run);
}

// 2. The winner's blackjack bonuses from its score card's centre; only the heal is awaited.
void DamageAnimator::pay_bonuses(const std::shared_ptr<Run>& run) {
    DeckController* winner = run->winner_side();
    // Covers a tie, a freed winner and a winner without a score card: no bonus is paid, but the
    // round goes on.
    if (!winner || !winner->score_card) {
        to_centre(run);
        return;
    }
    // The bonus calls are given the starting point in the winner's own coordinates, so the global
    // centre is converted first.
    const Vector2 source =
        winner->to_local(winner->score_card->centre_point->get_global_position());
    winner->add_chips(std::max(0, run->result.diamonds), source);
    // This call takes the new total, unlike add_chips() above, which takes the amount to add: a
    // shield of 4 with 3 from spades is passed as 7.
    winner->set_spade_shield(winner->shieldpoints + std::max(0, run->result.spades), source);
    // Called even with 0 hearts, because its completion is what leads to the next step.
    winner->heal(std::max(0, run->result.hearts), source,
                 {[this, run] { to_centre(run); }, this, "the winner's blackjack healing"});
}

// 3. Both score cards slide to the middle over the backdrop.
void DamageAnimator::to_centre(const std::shared_ptr<Run>& run) {
    ScoreCard* player_card = score_card_of(player());
    ScoreCard* opponent_card = score_card_of(opponent());
    for (ScoreCard* card : {player_card, opponent_card})
        if (card) card->change_indicator_label->hide();
    if (player_card) {
        // Saved before the card is raised above the backdrop; reading it afterwards would store
        // RAISED_Z as the order to return to.
        run->player_score_card_z = player_card->get_z_index();
        player_card->set_z_index(RAISED_Z);
    }
    if (opponent_card) {
        run->opponent_score_card_z = opponent_card->get_z_index();
        opponent_card->set_z_index(RAISED_Z);
    }
    backdrop->set_global_position({0, 0});
    backdrop->show();
    if (services_.cards.sound_player && services_.cards.sounds)
        services_.cards.sound_player->play_card_movement_sound(services_.cards.sounds->SLIDE_2,
                                                               false);
    // The gap is measured from the middle slot to each side, so the left edges stand at x 242 and
    // 342, 100 apart, both at y 40.
    move_score_cards(
        {MIDDLE_SLOT_X - centre_score_card_gap, centre_score_card_top_gap},
        {MIDDLE_SLOT_X + centre_score_card_gap, centre_score_card_top_gap},
        TO_CENTRE_TIME / speed(), false,
        {[this, run] { count_down_busts(run); }, this, "the score cards meeting in the middle"});
}

// 4. A bust side's score counts down to 0; with both bust, both at once.
void DamageAnimator::count_down_busts(const std::shared_ptr<Run>& run) {
    DeckController* player_side = player();
    DeckController* opponent_side = opponent();
    const bool player_bust = player_side && is_bust(*player_side);
    const bool opponent_bust = opponent_side && is_bust(*opponent_side);
    // Handed to just one countdown, or called directly when nobody is bust, so that smash() runs
    // once per round.
    engine::Completion<> done{[this, run] { smash(run); }, this, "the bust countdown"};
    if (player_bust && opponent_bust) {
        // The two take the same time; the Player's started first, so it ends first.
        count_down(*player_side, {});
        count_down(*opponent_side, done);
    } else if (player_bust) {
        count_down(*player_side, done);
    } else if (opponent_bust) {
        count_down(*opponent_side, done);
    } else {
        done();
    }
}

void DamageAnimator::count_down(DeckController& side, engine::Completion<> done) {
    ScoreCard* card = side.score_card;
    // The caller has checked through is_bust() that there is a score card.
    card->bust_cross->hide();
    // Copied, so that all steps count down from the same number even if the side's score changes
    // meanwhile.
    const int score = side.score;
    sound_player->set_stream(blip_sound_);
    sound_player->set_volume_db(IDCardServices::sound_volume());
    sound_player->set_pitch_scale(1.0);
    // Makes is_counting_down() true for this side until the finished handler below takes the id
    // out again.
    counting_down_.push_back(side.get_instance_id());

    // This is the time for one slot. At speed 1 the 22 slots take 22 * 0.025 = 0.55 seconds
    // together.
    const double time = COUNTDOWN_STEP_TIME / speed();
    auto tween = engine::create_tween(*card);
    for (int k = 0; k < ScoreCard::SLOT_COUNT; ++k) {
        engine::Sprite* slot = card->suit_sprite_array[static_cast<size_t>(k)];
        tween->tween_property([slot] { return slot->get_position().y; },
                              [slot](double y) {
                                  // Only y is animated; x is read back each time, so the icon
                                  // falls straight down its column.
                                  slot->set_position({slot->get_position().x, y});
                              },
                              COUNTDOWN_DROP_Y, time);
        // Bound to the score card: the animator is looked up, since it may be gone.
        tween->tween_callback([self = get_instance_id(), card, slot, score, k] {
            // Neither the hiding nor the drop is undone here; finish() brings the icons back to
            // rest.
            slot->hide();
            auto* animator = engine::object_from_id_as<DamageAnimator>(self);
            if (animator && k % 3 == 0)
                animator->play_sound(animator->blip_sound_, countdown_pitch(k));
            card->show_number(countdown_number(score, k));
        });
    }
    const engine::ObjectId side_id = side.get_instance_id();
    tween->finished.connect(
        [this, card, side_id, done] {
            // Removes what the whole-number steps leave over, such as the 6 of a score of 50.
            card->show_number(0);
            // Back to 1.0, but not under the last blip while it still sounds: the next sound
            // (the smash) sets its own pitch.
            if (!sound_player->is_playing()) sound_player->set_pitch_scale(1.0);
            // Taken out before done(), so the side no longer counts as counting down when the next
            // step begins.
            std::erase(counting_down_, side_id);
            done();
        },
        this, engine::CONNECT_ONE_SHOT);
}

// 5. The cards draw back and slam together in the middle.
void DamageAnimator::smash(const std::shared_ptr<Run>& run) {
    // The smash takes the sound player only when it plays, so the last blip is not cut short.
    move_score_cards({MIDDLE_SLOT_X, centre_score_card_top_gap},
                     {MIDDLE_SLOT_X, centre_score_card_top_gap}, SMASH_TIME / speed(), true,
                     {[this, run] {
                          // Played on arrival, when both cards lie on the same spot, so the sound
                          // falls together with the impact.
                          play_sound(smash_sound_, 1.0);
                          show_result_and_return(run);
                      },
                      this, "the score cards smashing together"});
}

// 6. The result shows while the cards go home with a little drift; then input opens.
void DamageAnimator::show_result_and_return(const std::shared_ptr<Run>& run) {
    DeckController* loser = run->loser_side();
    // A loser freed since the round began is shown as a tie too, and fly_damage() makes the same
    // choice.
    damage_label->set_text(loser ? std::to_string(run->result.damage) : std::string(TIE_TEXT));
    // The size is reset before it is measured, so that the width of a longer text from an earlier
    // round does not push the new one off centre.
    damage_label->set_size({0, 0});
    const double width = damage_label->get_size().x;
    damage_label->set_position({0, 0});
    // Half the width is taken off to centre the text: a label 40 wide starts at x 300.
    damage_holder->set_global_position({RESULT_CENTRE_X - width / 2.0, RESULT_TOP_Y});
    engine::Sprite* sword = loser ? damage_sword : draw_sword;
    damage_sword->set_visible(loser != nullptr);
    draw_sword->set_visible(loser == nullptr);
    // The sword is a child of the holder but has a fixed global place, so this conversion must
    // come after the holder has been positioned.
    sword->set_position(damage_holder->to_local(SWORD_POSITION));
    // Clears the turn left by the last flight.
    sword->set_rotation(0);
    // Mirrored when the Player loses, the same case in which fly_damage() turns it the other way.
    sword->set_flip_h(loser != nullptr && loser == player());
    damage_holder->show();

    engine::RandomNumberGenerator& rng = services_.cards.incidental_rng();
    Vector2 drift[2];
    for (Vector2& d : drift) {
        // Both ends count, so each axis is off by -5 to 5 whole pixels. The drift is added to the
        // stored home and not to the card's present place, so it does not build up over the
        // rounds.
        d.x = static_cast<double>(rng.randi_range(-MAX_DRIFT, MAX_DRIFT));
        d.y = static_cast<double>(rng.randi_range(-MAX_DRIFT, MAX_DRIFT));
    }
    if (loser && loser->id_card) {
        // A reference to the field for the losing side, so the order lands where tidy_and_deal()
        // looks for it.
        int& saved = loser == player() ? run->player_id_card_z : run->opponent_id_card_z;
        saved = loser->id_card->get_z_index();
        // Lifts the ID card above the backdrop, which stays up until the damage has landed.
        loser->id_card->set_z_index(RAISED_Z);
    }
    if (ScoreCard* card = score_card_of(player())) card->set_z_index(run->player_score_card_z);
    if (ScoreCard* card = score_card_of(opponent())) card->set_z_index(run->opponent_score_card_z);
    move_score_cards(player_home_ + drift[0], opponent_home_ + drift[1], RETURN_TIME / speed(),
                     false,
                     {[this, run] {
                          // Input opens before the damage has flown or been dealt. The round still
                          // counts as running, so another one arriving now is queued.
                          set_interaction(States::PLAYING);
                          fly_damage(run);
                      },
                      this, "the score cards going home"});
}

// 7. The number and the sword fly to the loser's ID card, turning; a tie pauses instead.
void DamageAnimator::fly_damage(const std::shared_ptr<Run>& run) {
    DeckController* loser = run->loser_side();
    engine::Completion<> done{[this, run] { tidy_and_deal(run); }, this,
                              "the damage flying to the loser"};
    // Without an ID card there is nowhere to fly to, so a pause takes the place of the flight and
    // still leads to tidy_and_deal().
    if (!loser || !loser->id_card) {
        auto wait = engine::create_tween(*this);
        wait->tween_interval(TIE_WAIT_TIME / speed());
        wait->finished.connect([done] { done(); }, this, engine::CONNECT_ONE_SHOT);
        return;
    }
    const double time = FLIGHT_TIME / speed();
    // Read once at take-off; the flight does not follow an ID card that moves afterwards.
    const Vector2 target = loser->id_card->get_global_position();
    engine::Node2D* holder = damage_holder;
    engine::Sprite* sword = damage_sword;
    const double angle = radians(loser == player() ? -SWORD_TURN_DEGREES : SWORD_TURN_DEGREES);
    // The sword only turns about itself here and is carried along by the holder's own tween. Both
    // last equally long, and only the flight reports its end.
    auto turn = engine::create_tween(*sword);
    turn->tween_property([sword] { return sword->get_rotation(); },
                         [sword](double r) { sword->set_rotation(r); }, angle, time)
        .set_trans(engine::TransitionType::Linear);
    auto flight = engine::create_tween(*holder);
    // Back with an ease in pulls the holder slightly away from the target before it shoots
    // forward.
    flight
        ->tween_property([holder] { return holder->get_global_position(); },
                         [holder](Vector2 p) { holder->set_global_position(p); }, target, time)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::In);
    flight->finished.connect([done] { done(); }, this, engine::CONNECT_ONE_SHOT);
}

// 8 and 9. The table is tidied; the winner deals the damage, awaited.
void DamageAnimator::tidy_and_deal(const std::shared_ptr<Run>& run) {
    backdrop->hide();
    if (DeckController* side = player(); side && side->id_card)
        side->id_card->set_z_index(run->player_id_card_z);
    if (DeckController* side = opponent(); side && side->id_card)
        side->id_card->set_z_index(run->opponent_id_card_z);
    damage_holder->hide();
    damage_sword->hide();
    draw_sword->hide();

    DeckController* winner = run->winner_side();
    DeckController* loser = run->loser_side();
    // On a tie, or with the winner gone, there is no round_just_won and no damage, but the round
    // still has to finish.
    if (!winner) {
        finish(run);
        return;
    }
    // The loser can be null here if it was freed during the animation, so listeners must check it.
    round_just_won.emit(winner, loser);
    winner->deal_damage(run->result.damage, {},
                        {[this, run] { finish(run); }, this, "the winner's round damage"});
}

// 10. The icon slots return to rest; the round is over.
void DamageAnimator::finish(const std::shared_ptr<Run>& run) {
    for (DeckController* side : {player(), opponent()}) {
        ScoreCard* card = score_card_of(side);
        // A missing score card skips only its own side.
        if (!card) continue;
        card->show_correct_number_of_suit_icons();
        // The countdown left each icon at COUNTDOWN_DROP_Y, so the places are set again, whether
        // or not this side was bust.
        for (int i = 0; i < ScoreCard::SLOT_COUNT; ++i)
            card->suit_sprite_array[static_cast<size_t>(i)]->set_position(
                ScoreCard::slot_position(i));
    }
    // Cleared before anyone is told, so a listener finds is_running() false and can start a round
    // at once. The Run itself lives on through the pointers held by the callbacks, and on_finished
    // can still be called.
    running_.reset();
    damage_animation_finished.emit();
    run->on_finished();
    // Asked again because the signal or the completion may have started a round; that one then
    // goes first, and its own finish() takes up the queue.
    if (!running_ && !queued_.empty()) {
        // Moved out before pop_front(), which destroys the entry. Only one round is taken; the
        // rest wait for its finish().
        auto [result, on_finished] = std::move(queued_.front());
        queued_.pop_front();
        animate_round_result(result, std::move(on_finished));
    }
}

// --- moves ---

void DamageAnimator::move_score_cards(Vector2 player_target, Vector2 opponent_target, double time,
                                      bool back_ease_in, engine::Completion<> arrived) {
    auto move = [time, back_ease_in](ScoreCard& card, Vector2 target) {
        auto tween = engine::create_tween(card);
        auto& step = tween->tween_property([&card] { return card.get_global_position(); },
                                           [&card](Vector2 p) { card.set_global_position(p); },
                                           target, time);
        // Used by smash(): the cards draw back first and then rush together. The other moves run
        // at an even pace.
        if (back_ease_in)
            step.set_trans(engine::TransitionType::Back).set_ease(engine::EaseType::In);
        else
            step.set_trans(engine::TransitionType::Linear);
        return tween;
    };
    // The end of this move is not reported; both moves take the same time, and the Opponent's
    // speaks for the two.
    if (ScoreCard* card = score_card_of(player())) move(*card, player_target);
    ScoreCard* opponent_card = score_card_of(opponent());
    // With no Opponent card there is no tween to wait for, so the next step starts at once, even
    // if the Player's card is still moving.
    if (!opponent_card) {
        arrived();
        return;
    }
    move(*opponent_card, opponent_target)
        ->finished.connect([arrived] { arrived(); }, this, engine::CONNECT_ONE_SHOT);
}

}  // namespace game
