// The careful player's duel choices on rounds set up by hand: when it hits and stands against
// what the table shows (the opponent's score, a blackjack's suit bonus, its own hit points, a
// flexible card in play), and which card texts keep a card in its hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/widgets/card.h"
#include "tests/support/duel_choices.h"
#include "tests/support/headless_game.h"

namespace {

using hitstand_test::RoundSight;
using hitstand_test::WeighedCard;

// WeighedCard::suits bits and RoundSight suit sums, in the order spades, clubs, diamonds, hearts.
constexpr unsigned CLUBS = 2;
constexpr size_t SPADES_SUM = 0, CLUBS_SUM = 1;

WeighedCard plain(int value, unsigned suits = 0) {
    WeighedCard card;
    card.value = value;
    card.suits = suits;
    return card;
}

std::vector<WeighedCard> cards(std::initializer_list<std::pair<int, int>> counts,
                               unsigned suits = 0) {
    std::vector<WeighedCard> pool;
    for (const auto& [value, count] : counts)
        for (int i = 0; i < count; ++i)
            pool.push_back(plain(value, suits));
    return pool;
}

bool hits(const RoundSight& round) {
    return hitstand_test::worth_of_hitting(round, 3) > hitstand_test::worth_of_standing(round);
}

struct RoundCase {
    const char* what;
    RoundSight round;
    bool hit;
};

RoundSight round_of(int score, int opponent, std::vector<WeighedCard> pool) {
    RoundSight round;
    round.score = score;
    round.opponent_scores = {{opponent, 1.0}};
    round.pool = std::move(pool);
    return round;
}

std::vector<RoundCase> round_cases() {
    std::vector<RoundCase> out;
    // 17 against 17: a hit makes 21 or busts, even odds; only a clubs blackjack's bonus pays.
    RoundSight plain_17 = round_of(17, 17, cards({{4, 5}, {10, 5}}));
    out.push_back({"a plain 17 stands where half the draws bust", plain_17, false});
    RoundSight clubs_17 = round_of(17, 17, cards({{4, 5}, {10, 5}}, CLUBS));
    clubs_17.suits[CLUBS_SUM] = 17;
    out.push_back({"a 17 of clubs hits for the blackjack's clubs bonus", clubs_17, true});
    // 12 against a stood 18: a hit makes 21 seven times in ten, else busts.
    RoundSight healthy = round_of(12, 18, cards({{9, 7}, {10, 3}}));
    healthy.hitpoints = 30;
    out.push_back({"with hit points to spare it takes the better odds", healthy, true});
    RoundSight near_death = healthy;
    near_death.hitpoints = 7;
    out.push_back(
        {"where a bust would end the run it stands on a smaller loss", near_death, false});
    RoundSight losing = round_of(10, 20, cards({{10, 6}, {2, 4}}));
    losing.hitpoints = 5;
    out.push_back({"where the stand would end the run it hits", losing, true});
    // 15 against a stood 12 with 3 hit points left: the stand wins the duel.
    RoundSight lead = round_of(15, 12, cards({{6, 8}, {10, 2}}));
    lead.opponent_hitpoints = 3;
    out.push_back({"a lead that ends the duel stands", lead, false});
    RoundSight small_lead = lead;
    small_lead.opponent_hitpoints = 100;
    out.push_back({"a lead that does not end the duel hits for a higher score", small_lead, true});
    // A flexible card counted high drops instead of busting.
    RoundSight soft_16 = round_of(16, 18, cards({{10, 5}, {5, 5}}));
    soft_16.soft = {10};
    out.push_back({"a soft 16 hits: a ten drops the flexible card", soft_16, true});
    RoundSight hard_16 = soft_16;
    hard_16.soft.clear();
    out.push_back({"a hard 16 stands on the same draw pile", hard_16, false});
    // 17 against a stood 21: a hit ties on 21 four times in ten, else busts.
    RoundSight plain_21 = round_of(17, 21, cards({{4, 6}, {10, 4}}));
    out.push_back({"against a plain 21 it stands on a smaller loss", plain_21, false});
    RoundSight spades_21 = plain_21;
    spades_21.opponent_suits[SPADES_SUM] = 21;
    out.push_back(
        {"against a 21 of spades it hits for the tie that pays no shield", spades_21, true});
    return out;
}

TEST(DuelChoices, HitsAndStandsByWhatTheTableShows) {
    for (const RoundCase& c : round_cases())
        EXPECT_EQ(hits(c.round), c.hit) << c.what;
}

// The chance of one counted score among the opponent's scores.
double chance_of(const std::vector<std::pair<int, double>>& scores, int score) {
    for (const auto& [at, chance] : scores)
        if (at == score) return chance;
    return 0;
}

TEST(DuelChoices, TheOpponentsScoresFollowItsRuleOnItsDrawPile) {
    using hitstand_test::opponent_scores;
    EXPECT_NEAR(chance_of(opponent_scores(10, 17, 21, cards({{3, 12}})), 19), 1.0, 1e-9);
    EXPECT_NEAR(chance_of(opponent_scores(18, 17, 21, cards({{10, 12}})), 18), 1.0, 1e-9);
    // From 10 on a large pile of fives and tens, as though each draw were put back: a ten stands
    // on 20; a five hits on from 15, to 20 or over the limit (counted 0).
    const auto large = opponent_scores(10, 17, 21, cards({{5, 6}, {10, 6}}));
    EXPECT_NEAR(chance_of(large, 20), 0.75, 1e-9);
    EXPECT_NEAR(chance_of(large, 0), 0.25, 1e-9);
    // A small pile is drawn out card by card: after the five only the ten is left.
    const auto small = opponent_scores(10, 17, 21, cards({{5, 1}, {10, 1}}));
    EXPECT_NEAR(chance_of(small, 20), 0.5, 1e-9);
    EXPECT_NEAR(chance_of(small, 0), 0.5, 1e-9);
    // A pile drawn out below the score it stands on: the discard pile is shuffled back in.
    const auto drawn_out = opponent_scores(0, 17, 21, cards({{3, 3}}), cards({{3, 12}}));
    EXPECT_NEAR(chance_of(drawn_out, 18), 1.0, 1e-9);
}

TEST(DuelChoices, AHandCardThatMakesTheLimitIsWorthMoreThanTheHit) {
    RoundSight round = round_of(17, 19, cards({{10, 8}, {2, 2}}));
    const RoundSight after = hitstand_test::with_card(round, plain(4));
    EXPECT_EQ(after.score, 21);
    EXPECT_GT(hitstand_test::worth_of_standing(after), hitstand_test::worth_of_hitting(round, 3));
    // A flexible card counts high where that fits and low where the high value busts.
    WeighedCard ace = plain(1);
    ace.flexible = true;
    ace.low = 1;
    ace.high = 11;
    EXPECT_EQ(hitstand_test::with_card(round_of(10, 17, {}), ace).score, 21);
    EXPECT_EQ(hitstand_test::with_card(round, ace).score, 18);
}

TEST(DuelChoices, CardsWhoseTextHurtsTheirPlayerStayInTheHand) {
    hitstand_test::HeadlessGame game;
    struct TextCase {
        const char* id;
        bool hurts;
    };
    // A five that deals its player damage, a king that costs damage per king, the devil's
    // damage at a round's end, against cards that speak of damage taken or of taking chips,
    // and one whose damage comes from staying in the hand.
    const TextCase cases[] = {{"297", true},  {"236", true},  {"137", true}, {"306", false},
                              {"302", false}, {"184", false}, {"251", false}};
    for (const TextCase& c : cases) {
        auto* card = game.tree().get_root()->make_child<game::Card>();
        card->set_card_id(c.id);
        const std::string text = card->get_card_description();
        EXPECT_EQ(hitstand_test::text_hurts_its_player(text), c.hurts) << c.id << ": " << text;
        card->queue_free();
        game.step();
    }
}

}  // namespace
