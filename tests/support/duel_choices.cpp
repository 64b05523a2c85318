#include "tests/support/duel_choices.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>

#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

namespace {

// Where a card is pointed at, from its top-left corner: the left strip first (what a fan leaves
// uncovered), then the middle and the other edges.
constexpr engine::Vector2 CARD_POINTS[] = {{3, 60},  {28, 12}, {28, 45}, {53, 60},
                                           {28, 82}, {8, 20},  {48, 20}};

// How many draws ahead a careful player weighs a hit: at least FEWEST_DRAWS_AHEAD, more on a
// small pool, as long as the ways to draw stay within MOST_DRAWN_WAYS.
constexpr int FEWEST_DRAWS_AHEAD = 3;
constexpr double MOST_DRAWN_WAYS = 2e5;

int draws_ahead(size_t pool) {
    // The ways to draw `draws` cards in order from the pool.
    double ways = 1;
    for (size_t d = 0; d < size_t(FEWEST_DRAWS_AHEAD) && d < pool; ++d)
        ways *= double(pool - d);
    size_t draws = FEWEST_DRAWS_AHEAD;
    while (draws < pool && ways * double(pool - draws) <= MOST_DRAWN_WAYS)
        ways *= double(pool - draws++);
    return int(draws);
}

int limit_of(const game::DeckController& side) {
    return side.score_card != nullptr ? side.score_card->max_score : 21;
}

}  // namespace

std::vector<std::pair<game::Card*, bool>> playable_cards(const game::GameController& table) {
    const game::DeckController* me = table.player;
    std::vector<std::pair<game::Card*, bool>> options;
    for (game::Card* card : me->sleeve_pile)
        if (card->is_foil || me->advantage > 0) options.push_back({card, false});
    if (me->advantage > 0)
        for (const game::DeckController* side : {table.player, table.opponent})
            for (game::Card* card : side->play_pile) {
                game::CardEffect* effect = card->card_effect_resource.get();
                if (effect && effect->lists_kind(game::CardEffect::CLICKED_EFFECT) &&
                    effect->can_be_clicked)
                    options.push_back({card, true});
            }
    return options;
}

namespace {

// The suit sums of a won blackjack, by their bit in WeighedCard::suits.
enum Suit { SPADES, CLUBS, DIAMONDS, HEARTS };
// What a point of a suit sum of a won blackjack is worth, in points of damage: clubs are damage,
// spades shield, hearts heal (up to the missing hit points), diamonds chips for the shops.
constexpr double SHIELD_WORTH = 0.8, CHIP_WORTH = 0.25;
// A round won by enough to end the duel is worth this on top: no more rounds to risk.
constexpr double DUEL_WON_WORTH = 15;
// A round lost by enough to end the run is worth this much less than any other.
constexpr double RUN_LOST_WORTH = 1000;
// What a hand card kept for a later round is worth, in points: it is played now only where it
// adds more than this to the round.
constexpr double KEPT_CARD_WORTH = 2;
// What the effect of a card with a rules text is worth when played, in points: this player does
// not weigh what it does, but a card that says nothing against its player is mostly made to help.
constexpr double EFFECT_WORTH = 3;
// How often the player uses an exploit when it can (in percent): what an exploit does is the
// card's own text, which this player does not weigh.
constexpr uint64_t EXPLOIT_PERCENT = 60;

unsigned suit_bits(const std::string& suit) {
    if (suit == "spades") return 1u << SPADES;
    if (suit == "clubs") return 1u << CLUBS;
    if (suit == "diamonds") return 1u << DIAMONDS;
    if (suit == "hearts") return 1u << HEARTS;
    if (suit == "all_suits_at_once") return 0xFu;
    return 0;
}

WeighedCard weighed(const game::Card& card) {
    WeighedCard w;
    w.value = card.card_value;
    w.flexible = card.is_flexible && card.flexible_high_value != card.flexible_low_value;
    w.low = card.flexible_low_value;
    w.high = card.flexible_high_value;
    w.suits = suit_bits(card.card_suit);
    return w;
}

// The suit sums of a play pile, as a won blackjack counts them.
std::array<int, 4> suit_sums(const std::vector<game::Card*>& pile) {
    std::array<int, 4> sums{};
    for (const game::Card* card : pile) {
        const unsigned suits = suit_bits(card->card_suit);
        for (size_t s = 0; s < sums.size(); ++s)
            if (suits & (1u << s)) sums[s] += card->card_value;
    }
    return sums;
}

// What a card adds to `score` as the score card counts it (a flexible card high where that fits).
int value_at(const WeighedCard& card, int score, int limit) {
    if (!card.flexible) return card.value;
    return score + card.high <= limit ? card.high : card.low;
}

// The part of a round that draws change: the score, the flexible cards counted high (what each
// could drop) and the suit sums.
struct Hand {
    static constexpr size_t MOST_SOFT = 8;
    int score = 0;
    std::array<int, MOST_SOFT> soft{};
    size_t soft_count = 0;
    std::array<int, 4> suits{};
};

Hand hand_of(const RoundSight& round) {
    Hand hand;
    hand.score = round.score;
    for (int drop : round.soft)
        if (hand.soft_count < Hand::MOST_SOFT) hand.soft[hand.soft_count++] = drop;
    hand.suits = round.suits;
    return hand;
}

// Adds a card as the score card counts it: a flexible card high where that does not bust, and
// flexible cards counted high drop, one after another, while the score is over the limit.
Hand add(Hand hand, const WeighedCard& card, int limit) {
    const int value = value_at(card, hand.score, limit);
    if (card.flexible && value == card.high && hand.soft_count < Hand::MOST_SOFT)
        hand.soft[hand.soft_count++] = card.high - card.low;
    hand.score += value;
    for (int s = 0; s < 4; ++s)
        if (card.suits & (1u << s)) hand.suits[s] += value;
    while (hand.score > limit && hand.soft_count > 0)
        hand.score -= hand.soft[--hand.soft_count];
    return hand;
}

// What the round is worth to the player when it stands on `hand` and the opponent ends on
// `rival`, in points of the player's hit points.
double worth_against(const RoundSight& round, const Hand& hand, int rival) {
    const int counted = hand.score <= round.limit ? hand.score : 0;
    // What a won blackjack's suit sums pay: damage (clubs) and the rest (shield, heal, chips).
    const auto bonus = [](const std::array<int, 4>& suits, int missing, double& damage,
                          double& rest) {
        const auto sum = [&](Suit s) { return std::max(0, suits[s]); };
        damage = sum(CLUBS);
        rest = SHIELD_WORTH * sum(SPADES) + CHIP_WORTH * sum(DIAMONDS) +
               std::min(sum(HEARTS), missing);
    };
    if (counted < rival) {
        double loss = rival - counted, rest = 0;
        if (rival == round.opponent_limit) {
            double damage = 0;
            bonus(round.opponent_suits, round.opponent_missing_hitpoints, damage, rest);
            loss += damage;
        }
        // The opponent's shield and heal are hit points the player has yet to deal.
        const double worth = -loss - rest;
        return loss >= round.hitpoints ? worth - RUN_LOST_WORTH : worth;
    }
    if (counted == rival) return 0;
    double gain = counted - rival, extra = 0;
    if (counted == round.limit) {
        double damage = 0;
        bonus(hand.suits, round.missing_hitpoints, damage, extra);
        gain += damage;
    }
    if (gain >= round.opponent_hitpoints) return round.opponent_hitpoints + DUEL_WON_WORTH + extra;
    return gain + extra;
}

double worth_of(const RoundSight& round, const Hand& hand) {
    double worth = 0;
    for (const auto& [rival, chance] : round.opponent_scores)
        worth += chance * worth_against(round, hand, rival);
    return worth;
}

// The worth of hitting from `hand`, drawing from `pool` (unordered) at most `draws` times and
// standing where that is worth more.
double hit_worth(const RoundSight& round, const Hand& hand, std::vector<WeighedCard>& pool,
                 int draws) {
    if (pool.empty()) return worth_of(round, hand);
    double sum = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const WeighedCard card = pool[i];
        const Hand next = add(hand, card, round.limit);
        double worth = worth_of(round, next);
        if (draws > 1 && next.score < round.limit) {
            pool[i] = pool.back();
            pool.pop_back();
            worth = std::max(worth, hit_worth(round, next, pool, draws - 1));
            pool.push_back(pool[i]);
            pool[i] = card;
        }
        sum += worth;
    }
    return sum / static_cast<double>(pool.size());
}

std::vector<std::pair<int, double>> drawn_back(int score, int stands_on, int limit,
                                               const std::vector<WeighedCard>& pool);

// The opponent's rule drawn card by card from a small pile, each card once; once the pile is
// drawn out, on from the discard pile shuffled back in.
void draw_out(int score, int stands_on, int limit, std::vector<WeighedCard>& pool,
              const std::vector<WeighedCard>& refill, double chance, std::map<int, double>& ended) {
    if (score >= stands_on || (pool.empty() && refill.empty())) {
        ended[score <= limit ? score : 0] += chance;
        return;
    }
    if (pool.empty()) {
        for (const auto& [at, more] : drawn_back(score, stands_on, limit, refill))
            ended[at] += chance * more;
        return;
    }
    const double each = chance / double(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) {
        const WeighedCard card = pool[i];
        pool[i] = pool.back();
        pool.pop_back();
        draw_out(score + value_at(card, score, limit), stands_on, limit, pool, refill, each, ended);
        pool.push_back(pool[i]);
        pool[i] = card;
    }
}

// The opponent's rule on a larger pile, as though each draw were put back: score by score, for
// at most MOST_DRAWS draws.
std::vector<std::pair<int, double>> drawn_back(int score, int stands_on, int limit,
                                               const std::vector<WeighedCard>& pool) {
    constexpr int MOST_DRAWS = 12;
    std::map<int, double> open{{score, 1.0}}, ended;
    for (int draw = 0; draw < MOST_DRAWS && !open.empty(); ++draw) {
        std::map<int, double> next;
        for (const auto& [at, chance] : open) {
            if (at >= stands_on || pool.empty()) {
                ended[at <= limit ? at : 0] += chance;
                continue;
            }
            const double each = chance / double(pool.size());
            for (const WeighedCard& card : pool)
                next[at + value_at(card, at, limit)] += each;
        }
        open = std::move(next);
    }
    for (const auto& [at, chance] : open)
        ended[at <= limit ? at : 0] += chance;
    return {ended.begin(), ended.end()};
}

}  // namespace

std::vector<std::pair<int, double>> opponent_scores(int score, int stands_on, int limit,
                                                    const std::vector<WeighedCard>& pool,
                                                    const std::vector<WeighedCard>& refill) {
    // A small pile is drawn out exactly, a larger one as though each draw were put back.
    constexpr size_t LARGEST_EXACT_PILE = 7;
    if (pool.size() > LARGEST_EXACT_PILE) return drawn_back(score, stands_on, limit, pool);
    std::map<int, double> ended;
    std::vector<WeighedCard> cards = pool;
    draw_out(score, stands_on, limit, cards, refill, 1.0, ended);
    return {ended.begin(), ended.end()};
}

RoundSight with_card(const RoundSight& round, const WeighedCard& card) {
    const Hand hand = add(hand_of(round), card, round.limit);
    RoundSight next = round;
    next.score = hand.score;
    next.soft.assign(hand.soft.begin(), hand.soft.begin() + long(hand.soft_count));
    next.suits = hand.suits;
    return next;
}

double worth_of_standing(const RoundSight& round) {
    return worth_of(round, hand_of(round));
}

double worth_of_hitting(const RoundSight& round, int draws) {
    if (round.score >= round.limit || round.pool.empty()) return worth_of_standing(round);
    std::vector<WeighedCard> pool = round.pool;
    return hit_worth(round, hand_of(round), pool, draws);
}

namespace {

// The round as the table shows it to the player.
RoundSight sight_of(const game::GameController& table) {
    const game::DeckController& me = *table.player;
    const game::DeckController& rival = *table.opponent;
    RoundSight round;
    round.score = me.score;
    round.limit = limit_of(me);
    for (const game::Card* card : me.play_pile)
        if (card->is_flexible && card->card_value == card->flexible_high_value &&
            card->flexible_high_value > card->flexible_low_value)
            round.soft.push_back(card->flexible_high_value - card->flexible_low_value);
    round.suits = suit_sums(me.play_pile);
    // A hit draws from the draw pile, or from the discard pile shuffled back once it is empty.
    const std::vector<game::Card*>& source = me.draw_pile.empty() ? me.discard_pile : me.draw_pile;
    for (const game::Card* card : source)
        round.pool.push_back(weighed(*card));
    const int rival_limit = limit_of(rival);
    const game::IntentIndicator* intent = table.opponent_intent_indicator;
    const int stands_on =
        intent != nullptr ? intent->bust_limit - intent->stand_point : rival_limit - 4;
    const bool stood = rival.score > rival_limit ||
                       (intent != nullptr ? intent->current_state == "stand"
                                          : table.opponent_last_turn_result == "stay");
    // What the deck view shows of the opponent's piles (its draw pile not while a shroud covers
    // it): the draw pile, and the discard pile a hit shuffles back in once that is empty.
    std::vector<WeighedCard> rival_draws, rival_discards;
    for (const game::Card* card : rival.draw_pile)
        rival_draws.push_back(weighed(*card));
    for (const game::Card* card : rival.discard_pile)
        rival_discards.push_back(weighed(*card));
    const int counted = rival.score <= rival_limit ? rival.score : 0;
    if (stood || (rival_draws.empty() && rival_discards.empty()))
        round.opponent_scores = {{counted, 1.0}};
    else if (rival.moon_shroud_effect_active)
        round.opponent_scores = {{std::max(counted, stands_on), 1.0}};
    else if (rival_draws.empty())
        round.opponent_scores =
            opponent_scores(rival.score, stands_on, rival_limit, rival_discards);
    else
        round.opponent_scores =
            opponent_scores(rival.score, stands_on, rival_limit, rival_draws, rival_discards);
    round.hitpoints = me.hitpoints + me.shieldpoints;
    round.missing_hitpoints = std::max(0, me.max_hitpoints - me.hitpoints);
    round.opponent_hitpoints = rival.hitpoints + rival.shieldpoints;
    round.opponent_missing_hitpoints = std::max(0, rival.max_hitpoints - rival.hitpoints);
    round.opponent_limit = rival_limit;
    round.opponent_suits = suit_sums(rival.play_pile);
    return round;
}

}  // namespace

bool text_hurts_its_player(const std::string& text) {
    // The text as read, without its colour marks.
    static const std::regex marks("\\[[^\\]]*\\]");
    const std::string plain = std::regex_replace(text, marks, "");
    // Sentence by sentence: "you take 5 damage" hurts, unless it is what a card left in the
    // hand costs ("if you stand with it in your hand, you take ..."), which playing it avoids.
    static const std::regex hurts("take [0-9]+ [^.]{0,30}damage", std::regex::icase);
    size_t start = 0;
    while (start < plain.size()) {
        size_t end = plain.find_first_of(".!", start);
        if (end == std::string::npos) end = plain.size();
        const std::string sentence = plain.substr(start, end - start);
        if (std::regex_search(sentence, hurts) &&
            sentence.find("in your hand") == std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

CarefulMove careful_move(const game::GameController& table, uint64_t roll) {
    const RoundSight round = sight_of(table);
    const double stand = worth_of_standing(round);
    const double hit = round.score < round.limit && !round.pool.empty()
                           ? worth_of_hitting(round, draws_ahead(round.pool.size()))
                           : stand - 1;
    CarefulMove move;
    move.hit = hit > stand + 0.01;
    double best = std::max(stand, hit) + KEPT_CARD_WORTH;
    std::vector<game::Card*> exploits;
    for (const auto& [card, exploit] : playable_cards(table)) {
        const std::string text = card->get_card_description();
        if (text_hurts_its_player(text)) continue;
        if (exploit) {
            exploits.push_back(card);
            continue;
        }
        // A chosen draw: the round with the card in play, and hitting on from there.
        const RoundSight after = with_card(round, weighed(*card));
        const double worth = std::max(worth_of_standing(after),
                                      worth_of_hitting(after, draws_ahead(round.pool.size()) - 1)) +
                             (text.empty() ? 0 : EFFECT_WORTH);
        if (worth > best) {
            best = worth;
            move.card = card;
        }
    }
    if (move.card == nullptr && !exploits.empty() && roll % 100 < EXPLOIT_PERCENT) {
        move.card = exploits[(roll / 100) % exploits.size()];
        move.exploit = true;
    }
    return move;
}

bool point_and_click(HeadlessGame& game, game::Card& card) {
    const engine::ObjectId id = card.get_instance_id();
    const engine::Vector2 corner = card.get_global_position();
    for (engine::Vector2 offset : CARD_POINTS) {
        const engine::Vector2 point = corner + offset;
        game.input().move_pointer(point);
        game.step();
        if (!engine::is_instance_valid(id)) return false;
        if (card.is_focused) {
            game.input().click(point);
            game.step();
            return true;
        }
    }
    return false;
}

}  // namespace hitstand_test
