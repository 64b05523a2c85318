// Sleight of hand on a real table: the Fingerprint's pointer and its free exploit over every
// clickable card, and the Master One's Ones.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "tests/effects/cards/card_rule_table.h"

namespace hitstand_test {
namespace {

using engine::Vector2;

// Follows the Fingerprint's pointer in flight and checks what its click sets off, then checks the
// cards that the Master One adds on a hit. Tests that look at the flight start the effect directly
// and step the game by parts of a second, while the others use run() and read the result when all
// is done. The pointer is a temporary child of the Fingerprint card, so its presence or absence
// tells whether a flight is under way.
class SleightOfHandTest : public CardRuleTable {
  protected:
    // Finds the pointer among the card's direct children by its group and returns null if there is
    // none. The tests use that null to show that the pointer was freed or never made.
    engine::Sprite* pointer_of(const Card& card) {
        for (engine::Node* child : card.get_children())
            if (child->is_in_group("fingerprint_cursor"))
                return dynamic_cast<engine::Sprite*>(child);
        return nullptr;
    }
};

TEST_F(SleightOfHandTest, TheFingerprintsPointerArcsOverAndClicksTheOnlyExploitableCard) {
    player.hitpoints = 30;
    opponent.hitpoints = 30;
    Card* knife = put(player, "217");
    Card* fingerprint = put(player, "272");
    const int chips = player.chips;
    const int advantage = player.advantage;
    int completions = 0;
    // Started directly with a counting callback instead of through run(), so that the test can
    // stop the game in mid-flight.
    fingerprint->card_effect_resource->call_play_effect(
        &player, &opponent, fingerprint, {[&] { ++completions; }, nullptr, "the test"});
    engine::Sprite* pointer = pointer_of(*fingerprint);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->get_position(), game::SystemParameters::CARD_CENTRE_OFFSET);
    // The pointer's position is relative to the Fingerprint, so the knife's global place is
    // converted: its x plus 28, less the Fingerprint's x. A knife 60 to the left would give 28 -
    // 60 = -32, and a halfway point of (28 - 32) / 2 = -2.
    const double target_x =
        knife->get_global_position().x + 28 - fingerprint->get_global_position().x;

    // Halfway (0.25 s): at the top of the arc and half the way across.
    game.step_for(0.25);
    EXPECT_NEAR(pointer->get_position().y, -25, 1.0);
    EXPECT_NEAR(pointer->get_position().x, (28 + target_x) / 2, 1.5);
    // A quarter of the way (an exponential ease-out is nearly at the top already).
    // At the end of the flight: down at 25, over the card's centre, clicking.
    game.step_for(0.27);
    ASSERT_EQ(pointer_of(*fingerprint), pointer);
    EXPECT_NEAR(pointer->get_position().y, 25, 0.5);
    EXPECT_NEAR(pointer->get_position().x, target_x, 0.5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(player.chips, chips) << "the click comes after its timer";
    // Now the click goes through: the exploit costs 5 chips and deals 5 damage, 30 to 25, the
    // pointer is gone, and the effect has completed exactly once.
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(pointer_of(*fingerprint), nullptr);
    EXPECT_EQ(player.chips, chips - 5);
    EXPECT_EQ(opponent.hitpoints, 25);
    EXPECT_EQ(player.advantage, advantage) << "no advantage spent";
}

TEST_F(SleightOfHandTest, TheFingerprintEasesExponentiallyUpAndDownAndMovesEvenlyAcross) {
    put(player, "214");  // a Flash, exploitable once played
    Card* flash = player.play_pile.back();
    // The card was put into the pile without being played, so the test makes it clickable by hand.
    // Otherwise the Fingerprint would pass it over.
    flash->card_effect_resource->can_be_clicked = true;
    Card* fingerprint = put(player, "272");
    int completions = 0;
    // The stand effect is used here and the play effect in the test before; both send out the
    // pointer.
    fingerprint->card_effect_resource->call_stand_effect(
        &player, &opponent, fingerprint, {[&] { ++completions; }, nullptr, "the test"});
    engine::Sprite* pointer = pointer_of(*fingerprint);
    ASSERT_NE(pointer, nullptr);
    // The start is read before any step, as the share of the way covered is measured from it.
    const double start_y = pointer->get_position().y;
    const double start_x = pointer->get_position().x;
    const double end_x = flash->get_global_position().x + 28 - fingerprint->get_global_position().x;
    // An eighth of the flight: the exponential ease-out has covered most of the rise, the even
    // motion an eighth of the way across.
    game.step_for(0.0625);
    // Y grows downwards and the top of the arc is at -25, so the whole rise is start_y + 25. The
    // result is 0 at the start and 1 at the top.
    const double rise = (start_y - pointer->get_position().y) / (start_y + 25);
    EXPECT_GT(rise, 0.6);
    EXPECT_NEAR(pointer->get_position().x, start_x + (end_x - start_x) / 8, 1.0);
    // Three quarters: the ease-in fall has hardly begun.
    game.step_for(0.3125);
    // The fall runs from -25 to 25, which is 50 in all. After 0.375 s the pointer must have
    // covered less than a tenth of it, so its y is still above -20 on the screen.
    const double fall = (pointer->get_position().y + 25) / 50;
    EXPECT_LT(fall, 0.1);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(completions, 1);
}

TEST_F(SleightOfHandTest, TheFingerprintWithNothingExploitableShowsTheError) {
    // Three cards that must be passed over, for three reasons: this one is clickable in principle
    // but switched off, "008" is not exploitable, and the Jack "191" belongs to the other side.
    Card* grave = put(player, "168");
    grave->card_effect_resource->can_be_clicked = false;
    put(player, "008");
    put(opponent, "191");  // the other side's cards are never taken
    Card* fingerprint = put(player, "272");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, fingerprint), 1);
    EXPECT_TRUE(shows_no_target(*fingerprint));
    EXPECT_EQ(pointer_of(*fingerprint), nullptr);
}

TEST_F(SleightOfHandTest, TheFingerprintSkipsCardsThatMayNotBeClickedNow) {
    Card* grave = put(player, "168");
    grave->card_effect_resource->can_be_clicked = false;
    Card* flash = put(player, "214");
    flash->card_effect_resource->can_be_clicked = false;
    Card* jack = put(player, "191");
    Card* fingerprint = put(player, "272");
    // An exploit switches the Jack between 10 and 0, so odd stands leave 0 and even ones 10. Had a
    // stand picked one of the two blocked cards, the pattern would break.
    for (int stand = 1; stand <= 4; ++stand) {
        ASSERT_EQ(run(CardEffect::STAND_EFFECT, player, fingerprint), 1);
        EXPECT_EQ(jack->card_value, stand % 2 == 1 ? 0 : 10) << "every stand exploits the Jack";
    }
    EXPECT_EQ(grave->card_value, 0);
    EXPECT_EQ(flash->card_value, 0);
}

// Every clickable card of these families, alone with a Fingerprint in the player's play pile:
// the exploit runs its rule and the Fingerprint completes once.
TEST_F(SleightOfHandTest, TheFingerprintExploitsEveryClickableCard) {
    // One clickable card: prepare, which may be empty, sets up what the card's rule needs, and
    // check reads the mark that the rule leaves behind.
    struct Case {
        const char* id;
        std::function<void(Card& card)> prepare;
        std::function<void(Card& card)> check;
    };
    player.hitpoints = 100;
    opponent.hitpoints = 100;
    const std::vector<Case> cases = {
        {"168", nullptr, [](Card& c) { EXPECT_EQ(c.card_name, "CARD_CARD-AVER_NAME"); }},
        {"172", [this](Card&) { put(player, "009"); },
         [this](Card&) { EXPECT_EQ(player.chips, 10); }},
        {"191", nullptr, [](Card& c) { EXPECT_EQ(c.card_value, 0); }},
        {"212", nullptr,
         [this](Card& c) { EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, &c)); }},
        {"214", nullptr, [](Card& c) { EXPECT_GE(c.card_value, 1); }},
        {"216", [this](Card&) { put(opponent, "008")->lock_card(); },
         [this](Card&) { EXPECT_EQ(opponent.discard_pile.size(), 1u); }},
        {"217", nullptr, [this](Card&) { EXPECT_EQ(opponent.hitpoints, 95); }},
        {"221", [this](Card&) { draw_pile(player, {"031"}); },
         [this](Card&) { EXPECT_EQ(ids_of(opponent.draw_pile), std::vector<std::string>{"031"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (DeckController* side : {&player, &opponent}) {
            // The loops walk over copies of the piles, because burning takes cards out of the pile
            // being walked.
            for (Card* card : std::vector<Card*>(side->play_pile))
                side->burn_card(card);
            for (Card* card : std::vector<Card*>(side->discard_pile))
                side->burn_card(card);
            for (Card* card : std::vector<Card*>(side->draw_pile))
                side->burn_card(card);
        }
        // The burns need time to end before the next case starts on an empty table.
        game.step_for(2.0);
        // Chips and hitpoints go back to fixed numbers, because the checks compare with absolute
        // values such as 10 chips or 95 hitpoints.
        player.chips = 0;
        opponent.hitpoints = 100;
        Card* card = put(player, c.id);
        if (std::string_view(c.id) == "214") card->card_effect_resource->can_be_clicked = true;
        if (c.prepare) c.prepare(*card);
        // Put last, after the preparation, so that everything the case needs is on the table when
        // the Fingerprint looks for a card.
        Card* fingerprint = put(player, "272");
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, fingerprint), 1);
        EXPECT_FALSE(shows_no_target(*fingerprint));
        c.check(*card);
    }
}

TEST_F(SleightOfHandTest, MasterOneAddsOneOnePerHitBeforeTheDraw) {
    Card* master = put(player, "273");
    std::vector<std::string> origins_seen;
    // The handler notes the origin that a card carries at the moment the signal fires. The loop
    // below reads the origin again after the hit, when it is "273".
    player.card_just_played.connect(
        [&](game::DeckController*, game::DeckController*, Card* played) {
            origins_seen.push_back(played->origin_card_id);
        },
        nullptr);
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_EQ(run(CardEffect::HIT_EFFECT, player, master), 1);
        // The Master One plus one card for each hit so far: 2, 3, then 4.
        ASSERT_EQ(player.play_pile.size(), static_cast<size_t>(hit + 1));
        Card* one = player.play_pile.back();
        EXPECT_EQ(one->card_value, 1);
        // Ids are strings of three digits, so comparing them as text gives the same order as
        // comparing the numbers.
        EXPECT_TRUE(one->card_id >= "176" && one->card_id <= "179") << one->card_id;
        EXPECT_EQ(one->origin_card_id, "273");
    }
    EXPECT_EQ(origins_seen, std::vector<std::string>(3, "")) << "the play saw no origin";

    // Two Master Ones: a hit's chain adds two.
    put(player, "273");
    // Counted with both Master Ones in play: 1 + 3 + 1 = 5 cards. One hit on the whole pile must
    // bring 7, so the Ones already there add nothing.
    const size_t before = player.play_pile.size();
    int done = 0;
    player.enact_hit_effects({[&] { ++done; }, nullptr, "the hit"});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(player.play_pile.size(), before + 2);
}

}  // namespace
}  // namespace hitstand_test
