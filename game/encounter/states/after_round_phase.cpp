/*
 * Settles a finished round: it compares the scores, works out damage and suit bonuses, lets the
 * Devils act and ends the encounter when a side has no hit points left. If a side is not done yet,
 * entering exits at once with true. Otherwise control runs through callbacks: the comparison
 * starts a chain of Devil hits, each waiting for the one before, and the end of the chain emits
 * the damage if both sides still stand. The exit with false comes when the damage animation
 * reports its end, after the check for a lost or won encounter.
 */
#include "game/encounter/states/after_round_phase.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/turn_result.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {

constexpr std::string_view WIN_WITH_FIVE = "ACH_3_070_WIN_ROUND_WITH_5";
constexpr std::string_view LOCKED_BLACKJACK = "ACH_3_040_LOCKED_BLACKJACK";
constexpr std::string_view SEVENS_BLACKJACK = "ACH_3_080_SEVENS_BLACKJACK";

// Does nothing without current services, and does not send an achievement that is already marked.
void mark_achievement(std::string_view id) {
    Services* services = Services::current();
    if (services && !services->storefront.is_achievement_marked(id))
        services->storefront.fire_store_achievement(id);
}

int max_score(const DeckController& side) {
    return side.score_card ? side.score_card->max_score : 21;
}

// The score as the comparison counts it: 0 above the side's own limit.
int counted_score(const DeckController& side) {
    // With both limits at 21, a 24 counts as 0 and loses to 18 by 18 points, and two busts tie at
    // 0.
    return side.score > max_score(side) ? 0 : side.score;
}

engine::Vector2 centre_of(const Card& card) {
    return card.get_position() + SystemParameters::CARD_CENTRE_OFFSET;
}

}  // namespace

void AfterRoundPhase::enter_state(DeckController* /*curr_player*/) {
    GameController* controller = game_controller();
    if (controller == nullptr) return;
    if (turn_result::is_done(controller->player_last_turn_result) &&
        turn_result::is_done(controller->opponent_last_turn_result)) {
        play_should_continue = false;
        compare();
        return;
    }
    play_should_continue = true;
    state_exited.emit(true);
}

void AfterRoundPhase::compare() {
    GameController* controller = game_controller();
    DeckController* p = player();
    DeckController* o = opponent();
    // The new round has begun for both sides as soon as the comparison starts.
    controller->player_last_turn_result = std::string(turn_result::NOT_YET);
    controller->opponent_last_turn_result = std::string(turn_result::NOT_YET);

    // The scan below only appends, so the lists must be emptied first or they would keep cards
    // from an earlier round.
    for (DeckController* side : {p, o}) {
        side->devils_in_play.clear();
        side->rev_devils_in_play.clear();
    }
    for (DeckController* side : {p, o})
        for (Card* card : side->play_pile) {
            card->reveal_card();
            const std::string id = resolved_card_id(*card);
            if (id == DEVIL_ID) side->devils_in_play.push_back(card);
            if (id == REVERSED_DEVIL_ID) side->rev_devils_in_play.push_back(card);
        }

    const int player_score = counted_score(*p);
    const int opponent_score = counted_score(*o);
    const int d = player_score - opponent_score;
    // Equal counts leave both pointers null and the damage at 0; a tie still goes on to
    // settle_devils.
    DeckController* winner = d > 0 ? p : d < 0 ? o : nullptr;
    DeckController* loser = d > 0 ? o : d < 0 ? p : nullptr;
    const int winner_score = d > 0 ? player_score : d < 0 ? opponent_score : 0;
    int64_t damage = std::abs(d);

    // The last value tells whether this blackjack also won the round. If both sides sit exactly at
    // their equal limits, both signals go out with false.
    if (player_score == max_score(*p))
        blackjack_just_achieved.emit(p, static_cast<int>(p->play_pile.size()), winner == p);
    if (opponent_score == max_score(*o))
        blackjack_just_achieved.emit(o, static_cast<int>(o->play_pile.size()), winner == o);

    if (winner == p && winner_score == 5) mark_achievement(WIN_WITH_FIVE);

    int spades = 0, clubs = 0, diamonds = 0, hearts = 0;
    if (winner != nullptr) {
        const bool blackjack = winner_score == max_score(*winner);
        if (blackjack) {
            for (const Card* card : winner->play_pile) {
                const std::string& suit = card->get_card_suit();
                const int value = card->get_card_value();
                const bool all = suit == "all_suits_at_once";
                // A card of all suits adds its full value to each tally, so a 10 puts 10 into all
                // four.
                if (all || suit == "spades") spades += value;
                if (all || suit == "clubs") clubs += value;
                if (all || suit == "diamonds") diamonds += value;
                if (all || suit == "hearts") hearts += value;
            }
            if (winner == p) {
                // Only a winning blackjack gets here; one that ties is announced above but not
                // counted.
                ++controller->player_blackjack_count;
                const bool all_locked =
                    std::all_of(p->play_pile.begin(), p->play_pile.end(),
                                [](const Card* card) { return card->card_locked; });
                if (all_locked) mark_achievement(LOCKED_BLACKJACK);
                const auto sevens = std::count_if(p->play_pile.begin(), p->play_pile.end(),
                                                  [](const Card* c) { return c->card_value == 7; });
                if (sevens >= 3) mark_achievement(SEVENS_BLACKJACK);
            }
        }
        // Clubs are tallied only for a winning blackjack, so any other win adds 0, and a negative
        // tally is held at 0 instead of cutting the damage. A 21 against 18 with 10 in clubs gives
        // 3 + 10 = 13.
        damage += std::max(0, clubs);
        if (blackjack && !winner->devils_in_play.empty()) {
            // Multiplies once per Devil, after the clubs are added, so the bonus grows with the
            // rest.
            for (size_t i = 0; i < winner->devils_in_play.size(); ++i)
                damage = DeckController::multiply_damage(damage,
                                                         CardParameters::THE_DEVIL_DAMAGE_MULTIPLIER);
            // settle_devils charges the owner for each Devil still listed, so those that have just
            // raised the damage are taken out.
            winner->devils_in_play.clear();
        }
    }
    if (winner == nullptr || winner_score != max_score(*winner)) spades = diamonds = hearts = 0;
    settle_devils(winner, loser, damage, spades, diamonds, hearts);
}

// The steps are built from last to first, as each needs its follower as a completion. They capture
// by value because a completion can run after this method has returned.
void AfterRoundPhase::settle_devils(DeckController* winner, DeckController* loser,
                                    int64_t damage, int spades, int diamonds, int hearts) {
    DeckController* p = player();
    DeckController* o = opponent();
    const bool tie = winner == nullptr;
    auto hand_on = [this, winner, loser, damage, spades, diamonds, hearts] {
        DeckController* pl = player();
        DeckController* op = opponent();
        // Hit points are read at the end of the chain because the Devils may have changed them. On
        // a tie the signal carries a null winner and loser, which listeners must accept.
        if (pl->hitpoints > 0 && op->hitpoints > 0)
            damage_determined.emit(winner, loser, damage, spades, diamonds, hearts);
    };
    // On a tie the reversed Devils deal 6 each (the Player's first), then every Devil left costs
    // its owner 6 (the Player's first).
    auto own_devils = [this, p, o, hand_on] {
        devil_damage(p, p->devils_in_play, false, 0,
                     {[this, o, hand_on] {
                          devil_damage(o, o->devils_in_play, false, 0,
                                       {hand_on, this, "the opponent's Devils"});
                      },
                      this, "the player's Devils"});
    };
    // With a winner the reversed Devils do nothing, and only the Devils still listed charge their
    // owners.
    if (!tie) {
        own_devils();
        return;
    }
    devil_damage(p, p->rev_devils_in_play, true, 0,
                 {[this, o, own_devils] {
                      devil_damage(o, o->rev_devils_in_play, true, 0,
                                   {own_devils, this, "the opponent's reversed Devils"});
                  },
                  this, "the player's reversed Devils"});
}

// Handles one card and calls itself with the next index once that hit completes, so the hits come
// one after another. The cards are passed as a copy, so a change to the side's own list during a
// hit cannot upset the index.
void AfterRoundPhase::devil_damage(DeckController* side, std::vector<Card*> cards, bool deal,
                                   size_t next, engine::Completion<> then) {
    // A side that has lost its last hit point ends the encounter; nothing more is dealt.
    if (next >= cards.size() || player()->hitpoints <= 0 || opponent()->hitpoints <= 0) {
        // An empty list also leaves here at once. Once a side has fallen, each later step does the
        // same, and the chain still runs to its end.
        then();
        return;
    }
    Card* card = cards[next];
    engine::Completion<> after(
        [this, side, cards, deal, next, then] { devil_damage(side, cards, deal, next + 1, then); },
        this, side->get_name() + (deal ? ": a reversed Devil's damage" : ": a Devil's cost"));
    const engine::Vector2 origin = centre_of(*card);
    if (deal)
        side->deal_damage(CardParameters::REVERSED_DEVIL_DAMAGE_AMOUNT, origin, std::move(after));
    else
        side->take_damage(CardParameters::THE_DEVIL_FAIL_DAMAGE, origin, std::move(after));
}

void AfterRoundPhase::_on_DamageAnimator_damage_animation_finished() {
    // The check comes first, so the result of the encounter is already set when listeners hear of
    // the exit.
    check_for_game_over();
    state_exited.emit(false);
}

void AfterRoundPhase::check_for_game_over() {
    GameController* controller = game_controller();
    // An empty current_state marks an encounter already decided; it is cleared before either
    // result signal, so a further call cannot announce a second result.
    if (controller == nullptr || controller->current_state.empty()) return;
    DeckController* p = player();
    DeckController* o = opponent();
    MacroController* run = controller->macro_controller;
    // The player is tested first, so with both sides at 0 the encounter is lost.
    if (p->hitpoints <= 0) {
        controller->current_state.clear();
        controller->last_game_result = "lost";
        player_lost.emit();
        return;
    }
    if (o->hitpoints > 0) return;
    // Works on a copy, so the loop stays valid if the pile changes while chips are added. It comes
    // before the player's chips are copied to the run.
    for (Card* card : std::vector<Card*>(p->play_pile))
        if (resolved_card_id(*card) == CALAMARI_ID) p->add_chips(CALAMARI_CHIPS, centre_of(*card));
    controller->current_state.clear();
    controller->last_game_result = "won";
    if (run != nullptr) {
        // Stored before player_won goes out, so its listeners find the final hit points and chips
        // in the run. A loss stores neither.
        run->run_state().player_hitpoints = p->hitpoints;
        run->run_state().player_chips = p->chips;
    }
    player_won.emit();
}

}  // namespace game
