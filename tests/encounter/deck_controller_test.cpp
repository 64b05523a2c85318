// The table side: its layout rules, the random streams it draws from, the draw pile and its
// shuffles, and the one card move with its play chain and per-call completions.

#include "game/encounter/deck_controller.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "tests/support/encounter_table.h"
#include "tests/support/expected_assertions.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::Card;
using game::CardEffect;
using game::DeckController;

// --- layout ---

TEST(TableLayout, PlayPileSpacingByCardCount) {
    // Up to four cards keep the full 45. Beyond that the gap shrinks so that the row stops
    // growing: five cards 38 apart span 4 * 38 = 152, and nine cards 19 apart span 8 * 19 = 152 as
    // well.
    const std::pair<int, int> cases[] = {{1, 45}, {2, 45}, {3, 45}, {4, 45}, {5, 38},
                                         {6, 30}, {7, 25}, {8, 21}, {9, 19}, {40, 3}};
    for (auto [n, spacing] : cases)
        EXPECT_EQ(DeckController::get_play_pile_spacing_with(n), spacing) << n << " cards";
}

TEST(TableLayout, HandSpacingByCardCount) {
    // An empty hand is a valid input and gives 30. From five cards on, the count times the spacing
    // stays within 120: 5 * 24 = 120, 7 * 17 = 119, 40 * 3 = 120.
    const std::pair<int, int> cases[] = {{0, 30}, {1, 30}, {2, 30}, {3, 30}, {4, 30}, {5, 24},
                                         {6, 20}, {7, 17}, {8, 15}, {9, 13}, {40, 3}};
    for (auto [n, spacing] : cases)
        EXPECT_EQ(DeckController::get_sleeve_pile_spacing_with(n), spacing) << n << " cards";
}

TEST(TableLayout, HandFanDropIsCappedAtThreeForOneCardAndTwelveAlways) {
    // The card index starts at 0 and may equal the hand size, which stands for a card about to
    // join the hand. The drop grows with the distance from the middle card, hand / 2 in whole
    // numbers: in a hand of nine, cards 0 and 8 both lie four places from card 4 and both drop 9.
    // In a hand of forty the middle is card 20, so card 0 is 20 places away and drops 10, while
    // card 39 is 19 away and drops 9.
    struct Case {
        int hand;
        int card;
        int drop;
    };
    const Case cases[] = {
        {1, 0, 0},
        {1, 1, 3},  // a card joining a hand of one: 21 capped at 3
        {2, 0, 10},
        {2, 1, 0},
        {2, 2, 10},
        {3, 0, 7},
        {3, 1, 0},
        {3, 3, 12},  // 14 capped at
                     // 12
        {5, 0, 8},
        {5, 1, 4},
        {5, 2, 0},
        {5, 3, 4},
        {5, 4, 8},
        {9, 0, 9},
        {9, 4, 0},
        {9, 8, 9},
        {40, 0, 10},
        {40, 20, 0},
        {40, 39, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckController::fan_drop(c.hand, c.card), c.drop)
            << "card " << c.card << " of " << c.hand;
}

class DeckControllerTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;

    // Two separate random streams: play decisions such as shuffles draw from this one, and
    // cosmetic offsets from the incidental one. Tests set and read their states to prove which
    // stream a call has used, and how far it moved on.
    engine::RandomNumberGenerator& action() { return game.services().rng.action_rng; }
    engine::RandomNumberGenerator& incidental() { return game.services().rng.incidental_rng; }

    // Moves and steps until this move's own completion has fired.
    void move(DeckController& side, Card* card, std::string_view from, std::string_view to,
              bool skip_effects = false, int draw_pile_pos = -1) {
        bool done = false;
        side.move_card_to_new_pile(card, from, to, skip_effects, draw_pile_pos,
                                   {[&done](Card*) { done = true; }, nullptr, "the test's move"});
        ASSERT_TRUE(table.step_until(done)) << from << " to " << to;
    }

    // A sprite without a material counts as not greyed; the null test has to come before the flag
    // is read.
    static bool greyed(const Card& card) {
        const auto& material = card.card_art_sprite->get_material();
        return material && material->get_bool("is_grey");
    }

    static bool holds(const std::vector<Card*>& pile, const Card* card) {
        return std::find(pile.begin(), pile.end(), card) != pile.end();
    }
};

TEST_F(DeckControllerTest, PlayPileOffsetIsClampedInsideHalfTheSpacing) {
    struct Case {
        int cards;
        int min_x;
        int max_x;
    };
    // Spacing 45 and 19 leave room for all of -3..3; spacing 4 only for -1..1; spacing 3 for 0.
    const Case cases[] = {{1, -3, 3}, {9, -3, 3}, {35, -1, 1}, {40, 0, 0}};
    // The loop asks that both bounds are reached and not just kept. With at most seven possible x
    // values, 300 draws make it practically certain that each one turns up. The set is sorted, so
    // its first and last elements are the smallest and largest x seen.
    for (const Case& c : cases) {
        std::set<int> xs;
        for (int i = 0; i < 300; ++i) {
            const Vector2 offset = player.get_random_play_pile_offset(c.cards);
            xs.insert(static_cast<int>(offset.x));
            EXPECT_GE(offset.y, -5);
            EXPECT_LE(offset.y, 5);
        }
        EXPECT_EQ(*xs.begin(), c.min_x) << c.cards << " cards";
        EXPECT_EQ(*xs.rbegin(), c.max_x) << c.cards << " cards";
    }
}

TEST_F(DeckControllerTest, OffsetsDrawXThenYFromTheCosmeticStreamAlone) {
    incidental().set_state(0x1234);
    action().set_state(0x5678);
    // A copy taken after set_state starts at the same point and then advances on its own, so it
    // can predict the numbers the offsets must have drawn.
    engine::RandomNumberGenerator copy = incidental();
    const Vector2 play = player.get_random_play_pile_offset(40);  // x drawn, then clamped to 0
    EXPECT_EQ(play.x, 0);
    // Throws away the x draw. With 40 cards x is clamped to 0, yet its number is still taken from
    // the stream, and skipping that draw would shift y and all that follows.
    copy.randi_range(-3, 3);
    EXPECT_EQ(play.y, static_cast<double>(copy.randi_range(-5, 5)));
    const Vector2 discard = player.get_random_discard_pile_offset();
    EXPECT_EQ(discard.x, static_cast<double>(copy.randi_range(-5, 5)));
    EXPECT_EQ(discard.y, static_cast<double>(copy.randi_range(-5, 5)));
    // Equal states after the four draws, x and y for each offset, show that no further number was
    // taken.
    EXPECT_EQ(incidental().get_state(), copy.get_state());
    EXPECT_EQ(action().get_state(), 0x5678u) << "cosmetic offsets touched the play stream";
}

TEST_F(DeckControllerTest, ShufflesDrawOneNumberPerCardFromThePlayStreamAlone) {
    table.fill_draw_pile(player, {"002", "003", "004", "005", "006", "007", "008", "009"});
    const std::vector<Card*> dealt = player.draw_pile;
    incidental().set_state(0x99);
    action().set_state(0xabc);
    player.shuffle_draw_pile();
    const std::vector<Card*> first = player.draw_pile;
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), dealt.begin(), dealt.end()));
    // The seed passed here does not matter, as the next line replaces the state. Eight cards must
    // then move the stream on by exactly eight calls of randi, so a change in the number of draws
    // would shift later play results that use this stream.
    engine::RandomNumberGenerator expected(0);
    expected.set_state(0xabc);
    for (size_t i = 0; i < dealt.size(); ++i)
        expected.randi();
    EXPECT_EQ(action().get_state(), expected.get_state());
    EXPECT_EQ(incidental().get_state(), 0x99u);

    // The same stream state and pile give the same order.
    player.draw_pile = dealt;
    // Winding the stream back and restoring the dealt order repeats the starting conditions in
    // full. The stream alone is not enough, because the result depends on the order the shuffle
    // starts from too.
    action().set_state(0xabc);
    player.shuffle_draw_pile();
    EXPECT_EQ(player.draw_pile, first);
}

TEST_F(DeckControllerTest, RandomInsertionIntoAnEmptyOrOneCardPileGoesOnTop) {
    Card* bottom = player.hold_out_of_scene(player.instance_new_card("002"));
    Card* added = player.hold_out_of_scene(player.instance_new_card("003"));
    player.add_card_to_draw_pile_at_random_position(bottom);
    ASSERT_EQ(player.draw_pile, std::vector<Card*>{bottom});
    // Tries 39 start states. The unsigned product wraps around by definition, and as the factor is
    // odd the states are all different. The pile is reset to the one card in each round, so the
    // new card must land in front whatever number comes up.
    for (uint64_t state = 1; state < 40; ++state) {
        player.draw_pile = {bottom};
        action().set_state(state * 0x9e3779b97f4a7c15ULL);
        player.add_card_to_draw_pile_at_random_position(added);
        EXPECT_EQ(player.draw_pile, (std::vector<Card*>{added, bottom})) << state;
    }
}

TEST_F(DeckControllerTest, BuildingTheDrawPileShufflesThePlainCardsAndLeavesTheFoilsBelow) {
    // Seven cards with foils at positions 1 and 4. The lists that go with them are shorter on
    // purpose, so the checks below also cover cards past the end of each list.
    const std::vector<std::string> deck = {"002", "015", "070", "028", "041", "003", "016"};
    const std::vector<bool> foils = {false, true, false, false, true};  // shorter than the deck
    const std::vector<int> x_values = {0, 0, 5};                        // "070" counts candles
    DeckController::DeckLooks looks;
    looks.distress_frames = {7, 8};
    looks.grime_flip_h = {true};
    player.build_draw_pile_from_deck(deck, x_values, foils, &looks);

    ASSERT_EQ(player.deck_storage.size(), deck.size());
    for (size_t i = 0; i < deck.size(); ++i)
        EXPECT_EQ(player.deck_storage[i]->card_id, deck[i]) << "deck order";
    ASSERT_EQ(player.draw_pile.size(), deck.size());
    // The foils lie at the bottom in deck order; above them the five plain cards, shuffled.
    EXPECT_EQ(player.draw_pile[5], player.deck_storage[1]);
    // Seven cards less two foils leave five plain ones in places 0 to 4, so the foils take places
    // 5 and 6, card 1 of the deck before card 4. The front of the vector is the top of the pile.
    EXPECT_EQ(player.draw_pile[6], player.deck_storage[4]);
    std::vector<Card*> plain(player.draw_pile.begin(), player.draw_pile.begin() + 5);
    for (Card* card : plain)
        EXPECT_FALSE(card->is_foil);
    // The display counts only the shuffled cards.
    int backs = 0;
    // The display has other children too, so only those in the deck_sprites group count as card
    // backs. The expected number comes from backs_for, since backs need not match cards one to
    // one.
    for (engine::Node* child : player.draw_display->get_children())
        backs += child->is_in_group("deck_sprites") ? 1 : 0;
    EXPECT_EQ(backs, game::DeckDisplay::backs_for(5));

    // Missing entries are 0, not foil, frame 0 and no flip; the instanced step saw the x value.
    const Card& birthday = *player.deck_storage[2];
    EXPECT_EQ(birthday.x_value, 5);
    EXPECT_EQ(birthday.card_value, 5);
    // Card 6 lies past the end of both x_values, which has three entries, and foils, which has
    // five, so both fall back to their defaults.
    EXPECT_EQ(player.deck_storage[6]->x_value, 0);
    EXPECT_FALSE(player.deck_storage[6]->is_foil);
    EXPECT_EQ(player.deck_storage[0]->card_art_sprite->distress_frame, 7);
    EXPECT_EQ(player.deck_storage[2]->card_art_sprite->distress_frame, 0);
    EXPECT_EQ(player.deck_storage[0]->card_art_sprite->grime_flip_h, true);
    EXPECT_EQ(player.deck_storage[1]->card_art_sprite->grime_flip_h, false);
    EXPECT_EQ(player.deck_storage[3]->card_art_sprite->grime_frame, 0);
    // Draw-pile cards are outside the scene.
    for (Card* card : player.draw_pile) {
        // Being outside the scene tree does not mean being lost: the side must still account for
        // the card, which the second check asks of it.
        EXPECT_FALSE(card->is_inside_tree());
        EXPECT_TRUE(player.holds_out_of_scene(card));
    }
}

// --- the move ---

TEST_F(DeckControllerTest, MovesBetweenPilesAsATable) {
    struct Case {
        const char* what;
        bool opponent_moves;
        const char* from;
        const char* to;
        bool skip_effects;
        // Where the card lies afterwards: which side holds it and in which pile.
        bool held_by_opponent;
        // A pointer to member, so that the same entry can name the pile on either side: it is
        // applied to the holder, and every other pile of both sides is then checked not to hold
        // the card.
        std::vector<Card*> DeckController::*pile;
        // Whether the play chain ran (play effect and card_just_played of the mover).
        bool chain;
    };
    // Names starting with "other_" are seen from the side that moves the card. So the player's
    // "other_play_pile" is the opponent's play pile, and the chain still belongs to the mover. A
    // "sleeve_pile" target means the hand for the player but the play pile for the opponent, where
    // the play chain runs unless effects are skipped.
    const Case cases[] = {
        {"the same play pile", false, "play_pile", "play_pile", false, false,
         &DeckController::play_pile, true},
        {"discard into play", false, "discard_pile", "play_pile", false, false,
         &DeckController::play_pile, true},
        {"discard into play, effects skipped", false, "discard_pile", "play_pile", true, false,
         &DeckController::play_pile, false},
        {"drawn into play", false, "draw_pile", "play_pile", false, false,
         &DeckController::play_pile, true},
        {"play to discard", false, "play_pile", "discard_pile", false, false,
         &DeckController::discard_pile, false},
        {"play to the draw pile", false, "play_pile", "draw_pile", false, false,
         &DeckController::draw_pile, false},
        {"play to the hand", false, "play_pile", "sleeve_pile", false, false,
         &DeckController::sleeve_pile, false},
        {"into the other side's play pile", false, "play_pile", "other_play_pile", false, true,
         &DeckController::play_pile, true},
        {"into the other side's discard pile", false, "play_pile", "other_discard_pile", false,
         true, &DeckController::discard_pile, false},
        {"into the other side's draw pile", false, "play_pile", "other_draw_pile", false, true,
         &DeckController::draw_pile, false},
        {"the opponent's 'hand' is its play pile", true, "draw_pile", "sleeve_pile", false, true,
         &DeckController::play_pile, true},
        {"the opponent's hand play, effects skipped", true, "draw_pile", "sleeve_pile", true, true,
         &DeckController::play_pile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckController& mover = c.opponent_moves ? opponent : player;
        Card* card = nullptr;
        // A card for the draw pile comes from fill_draw_pile, which creates it there; for the
        // other piles a card is made first and then placed.
        if (std::string_view(c.from) == "draw_pile") {
            table.fill_draw_pile(mover, {"005"});
            card = mover.draw_pile.back();
        } else {
            card = table.add_card(mover, "005");
            table.place(mover, card, c.from);
        }
        ScriptedEffect* effect = table.give_effect(*card, {"play_effect"});
        std::vector<std::string> played;
        mover.card_just_played.connect(
            [&played](DeckController* side, DeckController*, Card* c2) {
                // Stores the name of the side that reports the card, so the comparison below also
                // proves that the mover sends the signal when the card ends up with the other
                // side.
                played.push_back(side->get_name() + ":" + c2->card_id);
            },
            nullptr);

        move(mover, card, c.from, c.to, c.skip_effects);

        DeckController& holder = c.held_by_opponent ? opponent : player;
        DeckController& other = c.held_by_opponent ? player : opponent;
        // Exactly one entry: a card listed twice in its pile would fail here, and the loop that
        // follows finds it in any pile where it does not belong.
        EXPECT_EQ(std::count((holder.*c.pile).begin(), (holder.*c.pile).end(), card), 1);
        for (auto pile : {&DeckController::play_pile, &DeckController::discard_pile,
                          &DeckController::draw_pile, &DeckController::sleeve_pile}) {
            if (pile != c.pile) EXPECT_FALSE(holds(holder.*pile, card));
            EXPECT_FALSE(holds(other.*pile, card));
        }
        EXPECT_EQ(card->get_parent(), &holder) << "the card lies in the holder's scene";
        // The offsets run parallel to the play pile, one entry per card at the same index. A move
        // that changed one without the other would pair later cards with the wrong offset.
        EXPECT_EQ(holder.play_pile_pos_offset_array.size(), holder.play_pile.size());
        EXPECT_EQ(other.play_pile_pos_offset_array.size(), other.play_pile.size());
        EXPECT_EQ(effect->play_calls, c.chain ? 1 : 0);
        EXPECT_EQ(played, c.chain ? std::vector<std::string>{mover.get_name() + ":005"}
                                  : std::vector<std::string>{});
        // The listener refers to played, which ends with this round of the loop, so it must be
        // disconnected before the next case emits the signal.
        mover.card_just_played.disconnect_all();
        // Next case on an empty table.
        for (DeckController* side : {&player, &opponent}) {
            for (auto pile : {&DeckController::play_pile, &DeckController::discard_pile,
                              &DeckController::draw_pile, &DeckController::sleeve_pile})
                (side->*pile).clear();
            // Emptied together with the play pile, because the next case checks again that both
            // have the same length.
            side->play_pile_pos_offset_array.clear();
        }
    }
}

TEST_F(DeckControllerTest, ANewCardStartsAtTheDealerUnlessItsCreatorPlacedIt) {
    Card* at_origin = table.add_card(player, "002");
    Card* beside = table.add_card(player, "003", {120, 80});
    std::vector<Vector2> starts;
    for (Card* card : {at_origin, beside}) {
        card->movement_handler->movement_tween.reset();
        player.move_card_to_new_pile(card, "no_pile_yet", "discard_pile");
        // Read right after the call and before a frame runs, so this is the point the slide starts
        // from and not one along the way.
        starts.push_back(card->get_position());
        game.step();  // the slide starts from there
    }
    // A card still at the origin counts as not placed and starts at the dealer. The second card
    // was created at (120, 80) and keeps that spot.
    EXPECT_EQ(starts[0], game::SystemParameters::DEALER_POSITION);
    EXPECT_EQ(starts[1], Vector2(120, 80));
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerTest, AMoveToWhereTheCardLiesCompletesBeforeTheCallReturns) {
    Card* card = table.add_card(player, "002");
    table.place(player, card, "discard_pile");
    // Puts the card on its target beforehand, so there is no way left to slide. No frame is
    // stepped in this test: the move has to finish inside the call, with its own completion and
    // the card's public signal.
    card->set_position(player.draw_display->get_position());
    bool done = false;
    int public_signal = 0;
    card->card_move_to_new_pile_completed.connect([&](Card*) { ++public_signal; }, nullptr);
    // Position 0 is the front of the draw pile, which the last check confirms.
    player.move_card_to_new_pile(card, "discard_pile", "draw_pile", false, 0,
                                 {[&done](Card*) { done = true; }, nullptr, "the test's move"});
    EXPECT_TRUE(done);
    EXPECT_EQ(public_signal, 1);
    EXPECT_EQ(player.draw_pile.front(), card);
}

TEST_F(DeckControllerTest, ACardDrawnIntoAShroudedPlayPileArrivesFaceDownWithoutAFlip) {
    Card* moon = table.add_card(opponent, "140");
    table.place(opponent, moon, "play_pile");
    table.fill_draw_pile(player, {"007"});
    Card* drawn = player.draw_pile.front();
    player.move_card_to_new_pile(drawn, "draw_pile", "play_pile", true);
    // The card in the opponent's play pile shrouds the player's pile. The flag sits on the side
    // that is affected, and the opponent's own draw further down stays open.
    EXPECT_TRUE(player.moon_shroud_effect_active);
    EXPECT_TRUE(drawn->card_shrouded);
    EXPECT_FALSE(drawn->flip_animation_player->is_playing());
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(drawn->card_shrouded);

    // Without the shroud a drawn card flips at the top of the draw-pile stack first, four times
    // faster than the animation speed, and then slides.
    table.fill_draw_pile(opponent, {"008"});
    Card* open = opponent.draw_pile.front();
    opponent.move_card_to_new_pile(open, "draw_pile", "play_pile", true);
    EXPECT_FALSE(open->card_shrouded);
    EXPECT_TRUE(open->flip_animation_player->is_playing());
    EXPECT_DOUBLE_EQ(open->flip_animation_player->get_speed_scale(), 4.0);
    // The place is checked before any frame runs: the flip happens at the display's position plus
    // its card_pos, the current top of the stack.
    EXPECT_EQ(open->get_position(),
              opponent.draw_display->get_position() + opponent.draw_display->card_pos);
    EXPECT_TRUE(game.run_until_idle());

    // A card leaving the shrouded pile is revealed.
    player.move_card_to_new_pile(drawn, "play_pile", "discard_pile");
    // The shroud is gone as soon as the call returns, before the card has slid to the discard
    // pile.
    EXPECT_FALSE(drawn->card_shrouded);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerTest, ThePlayChainRunsInItsOrderOverTheCardsGatheredOnce) {
    std::vector<std::string> log;
    // Builds a card in play that logs each reaction as its own id with the played card's id in
    // brackets. Both card and effect are returned, since the test later replaces the first card's
    // handler and moves the last card away.
    auto reacting = [&](const char* id) {
        Card* card = table.add_card(player, id);
        table.place(player, card, "play_pile");
        ScriptedEffect* effect = table.give_effect(*card, {"another_card_drawn_effect"});
        effect->on_another_card_drawn = [&log](DeckController*, Card* self, Card* played) {
            log.push_back("reacts:" + self->card_id + "(" + played->card_id + ")");
        };
        return std::pair{card, effect};
    };
    const auto first = reacting("002");
    // Has no scripted reaction and stands between two cards that do. It must leave no trace in the
    // log.
    Card* plain = table.add_card(player, "003");
    table.place(player, plain, "play_pile");
    Card* last = reacting("004").first;
    // The first reaction moves the last reacting card out of the pile and puts a new reacting
    // card in: the one that left is still called, the one that arrived is not.
    Card* late = table.add_card(player, "006");
    ScriptedEffect* late_effect = table.give_effect(*late, {"another_card_drawn_effect"});
    // Replaces the handler set by the helper, so the log line has to be written here again. Cards
    // move in and out of the pile while the reactions are running, which is why the chain must
    // work from a list gathered beforehand.
    first.second->on_another_card_drawn = [&](DeckController* side, Card* self, Card* played) {
        log.push_back("reacts:" + self->card_id + "(" + played->card_id + ")");
        side->move_card_to_new_pile(last, "play_pile", "discard_pile");
        // Effects are skipped here, otherwise the arrival of this card would start a play chain of
        // its own and mix its entries into the log.
        side->move_card_to_new_pile(late, "no_pile_yet", "play_pile", true);
    };

    Card* played = table.add_card(player, "005");
    // The played card has a reaction as well. It lies in the pile by the time the cards are
    // gathered, so it also reacts to itself, as the last of them.
    ScriptedEffect* effect =
        table.give_effect(*played, {"play_effect", "another_card_drawn_effect"});
    effect->on_play = [&log](DeckController*, Card* self, Card*) {
        log.push_back("play:" + self->card_id);
    };
    effect->on_another_card_drawn = [&log](DeckController*, Card* self, Card* newly) {
        log.push_back("reacts:" + self->card_id + "(" + newly->card_id + ")");
    };
    player.card_just_played.connect([&log](DeckController*, DeckController*,
                                           Card* c) { log.push_back("just_played:" + c->card_id); },
                                    nullptr);
    played->card_move_to_new_pile_completed.connect(
        [&log](Card* c) { log.push_back("move_completed:" + c->card_id); }, nullptr);
    bool done = false;
    player.move_card_to_new_pile(played, "no_pile_yet", "play_pile", false, -1,
                                 {[&](Card* c) {
                                      log.push_back("own_completion:" + c->card_id);
                                      done = true;
                                  },
                                  nullptr, "the played card"});
    EXPECT_TRUE(log.empty()) << "the chain starts on arrival";
    ASSERT_TRUE(table.step_until(done));
    // The play effect comes first, then the side's signal, then the reactions in pile order, with
    // the card's public signal ahead of the caller's completion. Listeners may rely on the
    // reactions being over when a move reports its end.
    EXPECT_EQ(log, (std::vector<std::string>{"play:005", "just_played:005", "reacts:002(005)",
                                             "reacts:004(005)", "reacts:005(005)",
                                             "move_completed:005", "own_completion:005"}));
    EXPECT_EQ(late_effect->another_card_drawn_calls, 0);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerTest, TheChainWaitsForAnEffectThatCompletesLater) {
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"play_effect"});
    effect->complete_play = false;
    bool done = false;
    player.move_card_to_new_pile(card, "no_pile_yet", "play_pile", false, -1,
                                 {[&done](Card*) { done = true; }, nullptr, "the played card"});
    // One second is enough for the card to arrive, as the call count shows. What still holds the
    // move back is the effect alone.
    game.step_for(1.0);
    EXPECT_EQ(effect->play_calls, 1);
    EXPECT_FALSE(done);
    effect->complete_play_effect();
    EXPECT_TRUE(done);
    // A second completion of the same call is a fault of the effect: a development assertion
    // naming the card and the kind; elsewhere it changes nothing.
    engine::set_debug_build(false);
    {
        // With the debug build switched off the failed assertion is collected here and the program
        // goes on, so the test can also check that the extra completion has left nothing pending.
        ExpectedAssertions expected;
        effect->complete_play_effect();
        EXPECT_TRUE(game.run_until_idle());
        EXPECT_TRUE(expected.any_contains("card 005: \"play_effect\" completed with no call"));
    }
    // The switch is global, so it is turned back on before the death check. EXPECT_DEATH runs its
    // statement in a child process, and the objects of this test stay as they were.
    engine::set_debug_build(true);
    EXPECT_DEATH(effect->complete_play_effect(),
                 "card 005: \"play_effect\" completed with no call of it pending");
}

TEST_F(DeckControllerTest, TheStallCheckCatchesAnEffectThatNeverCompletes) {
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"play_effect"});
    effect->complete_play = false;
    player.move_card_to_new_pile(card, "no_pile_yet", "play_pile");
    // Passes only if the idle check itself reports one non-fatal failure containing this text, so
    // the stall message must name the kind of effect and the card.
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "the play effect of card 005");
    // A stall is not the same as an open prompt: no player's decision is pending, so the run must
    // not claim to rest at one.
    EXPECT_FALSE(game.rests_at_decision_point());
    // The report leaves the wait in place. Completing the effect afterwards still ends the move,
    // and the game then becomes idle in the normal way.
    effect->complete_play_effect();
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerTest, TheStallCheckCatchesAMoveWhoseEffectWasFreed) {
    Card* card = table.add_card(player, "005");
    table.give_effect(*card, {"play_effect"})->complete_play = false;
    player.move_card_to_new_pile(card, "no_pile_yet", "play_pile");
    // Gives the card time to arrive and the play effect time to be called, so the move is already
    // waiting for the effect when the next line frees it.
    game.step_for(0.5);
    card->card_effect_resource.reset();  // the effect is gone before it completed
    // The message differs from that of an effect which is merely late: with the effect gone nobody
    // is left who could complete the move.
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "can no longer end");
}

TEST_F(DeckControllerTest, AMoveTakenOverBeforeItArrivesCompletesWithoutItsPlayChain) {
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"play_effect"});
    std::vector<std::string> ends;
    player.move_card_to_new_pile(card, "no_pile_yet", "play_pile", false, -1,
                                 {[&ends](Card*) { ends.push_back("into play"); }, nullptr, "1"});
    // A short step, so the card is still on its way when the second move takes it over.
    game.step_for(0.05);
    // Names the play pile as the source although the card has not arrived there: the piles change
    // when a move starts, not when it lands.
    player.move_card_to_new_pile(card, "play_pile", "discard_pile", false, -1,
                                 {[&ends](Card*) { ends.push_back("discarded"); }, nullptr, "2"});
    EXPECT_TRUE(game.run_until_idle());
    // Neither caller is left waiting. The move that was cut short completes first, then the one
    // that replaced it, but the play effect belongs to an arrival that never happened and is not
    // called.
    EXPECT_EQ(ends, (std::vector<std::string>{"into play", "discarded"}));
    EXPECT_EQ(effect->play_calls, 0);
    EXPECT_TRUE(holds(player.discard_pile, card));
    EXPECT_FALSE(holds(player.play_pile, card));

    // Taken over while it flips on the draw pile.
    table.fill_draw_pile(player, {"006"});
    Card* drawn = player.draw_pile.front();
    ScriptedEffect* drawn_effect = table.give_effect(*drawn, {"play_effect"});
    ends.clear();
    player.move_card_to_new_pile(drawn, "draw_pile", "play_pile", false, -1,
                                 {[&ends](Card*) { ends.push_back("into play"); }, nullptr, "3"});
    // Follows the first move without a step, so the card is still at the draw pile. The old flip
    // must not go on to start the play chain after the card has a new target.
    player.move_card_to_new_pile(
        drawn, "play_pile", "sleeve_pile", false, -1,
        {[&ends](Card*) { ends.push_back("into the hand"); }, nullptr, "4"});
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(drawn_effect->play_calls, 0);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_TRUE(holds(player.sleeve_pile, drawn));
}

TEST_F(DeckControllerTest, AMoveNestedInTheCardsOwnPlayEffectReleasesOnlyItsOwnCaller) {
    // The card's play effect sends it to the hand and completes when that move does, as the
    // handy cards do: the outer caller must wait for the whole chain, not the inner move.
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"play_effect"});
    effect->complete_play = false;
    std::vector<std::string> ends;
    // Runs inside the outer move's play chain. The same card is moved a second time while the
    // first move is still open, so completions have to be kept per call and not per card.
    effect->on_play = [&](DeckController* side, Card* self, Card*) {
        side->move_card_to_new_pile(self, "play_pile", "sleeve_pile", false, -1,
                                    {[&ends, effect](Card*) {
                                         ends.push_back("to the hand");
                                         effect->complete_play_effect();
                                     },
                                     nullptr, "the inner move"});
    };
    player.card_just_played.connect(
        [&ends](DeckController*, DeckController*, Card*) { ends.push_back("just played"); },
        nullptr);
    player.move_card_to_new_pile(card, "no_pile_yet", "play_pile", false, -1,
                                 {[&ends](Card*) { ends.push_back("outer"); }, nullptr, "outer"});
    EXPECT_TRUE(game.run_until_idle());
    // The inner move ends first and completes the effect. Only then does the side report the card
    // as played, and the outer caller comes last. If completions were matched by card, "outer"
    // would show up too early.
    EXPECT_EQ(ends, (std::vector<std::string>{"to the hand", "just played", "outer"}));
    EXPECT_TRUE(holds(player.sleeve_pile, card));
}

TEST_F(DeckControllerTest, ShufflingTheDiscardPileInWaitsForTheLastCard) {
    std::vector<Card*> cards;
    for (const char* id : {"002", "003", "004", "005", "006"}) {
        cards.push_back(table.add_card(player, id));
        table.place(player, cards.back(), "discard_pile");
    }
    std::vector<std::string> log;
    for (Card* card : cards)
        card->card_move_to_new_pile_completed.connect(
            [&log](Card* c) { log.push_back("arrived:" + c->card_id); }, nullptr);
    player.shuffle_into_draw_pile_completed.connect([&log] { log.push_back("shuffled"); }, nullptr);
    bool done = false;
    player.shuffle_discard_pile_into_draw_pile({[&] {
                                                    log.push_back("own completion");
                                                    done = true;
                                                },
                                                nullptr, "the shuffle-in"});
    // The piles are already switched when the call returns; the cards on screen still have to
    // slide. Code that reads the piles in the meantime sees all five cards in the draw pile.
    EXPECT_TRUE(player.discard_pile.empty());
    EXPECT_EQ(player.draw_pile.size(), 5u);
    ASSERT_TRUE(table.step_until(done));
    // Every card lands in the same frame; their completions come in the order the moves
    // started, so the last card's comes after all the others.
    ASSERT_EQ(log.size(), 7u);
    // Five arrivals fill entries 0 to 4, so the last card to start is at index 4, followed by the
    // side's signal and then the caller's completion.
    EXPECT_EQ(log[4], "arrived:006");
    EXPECT_EQ(log[5], "shuffled");
    EXPECT_EQ(log[6], "own completion");
    for (Card* card : cards) {
        // Once landed, the cards leave the scene like the rest of the draw pile and are held by
        // the side instead.
        EXPECT_FALSE(card->is_inside_tree()) << card->card_id;
        EXPECT_TRUE(player.holds_out_of_scene(card));
    }
    EXPECT_TRUE(std::is_permutation(player.draw_pile.begin(), player.draw_pile.end(), cards.begin(),
                                    cards.end()));
}

TEST_F(DeckControllerTest, TheSidesLinkCardsInPlayAndInTheHandToThePlayersWait) {
    Card* in_play = table.add_card(opponent, "002");
    table.place(opponent, in_play, "play_pile");
    Card* in_hand = table.add_card(player, "003");
    table.place(player, in_hand, "sleeve_pile");
    in_play->card_clicked.emit();
    in_hand->card_clicked.emit();
    // Each entry has the kind of pile before the card id. A card in play is reported for either
    // side; here it is the opponent's.
    EXPECT_EQ(table.await_input->clicks, (std::vector<std::string>{"play:002", "sleeve:003"}));
    move(opponent, in_play, "play_pile", "discard_pile");
    move(player, in_hand, "sleeve_pile", "play_pile", true);
    // Cleared so that only the two clicks emitted next are counted. The discarded card must then
    // be silent, and the card that went from hand to play must be reported once, under its new
    // pile.
    table.await_input->clicks.clear();
    in_play->card_clicked.emit();
    in_hand->card_clicked.emit();
    EXPECT_EQ(table.await_input->clicks, std::vector<std::string>{"play:003"});

    // The opponent "plays a card from its hand": the card reports one click on the way in.
    Card* opponent_card = table.add_card(opponent, "004");
    int clicks = 0;
    opponent_card->card_clicked.connect([&clicks] { ++clicks; }, nullptr);
    // For the opponent this target ends in its play pile, as the table of moves above shows.
    move(opponent, opponent_card, "no_pile_yet", "sleeve_pile", true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DeckControllerTest, TheHandPictureShowsWhileTheHandHoldsCards) {
    std::vector<Card*> hand;
    for (const char* id : {"002", "003", "004"}) {
        hand.push_back(table.add_card(player, id));
        table.place(player, hand.back(), "sleeve_pile");
    }
    EXPECT_TRUE(player.hand_sprite->is_visible());
    EXPECT_EQ(player.hand_sprite->get_position(),
              DeckController::HAND_SPRITE_NO_ADVANTAGE_POSITION);
    for (Card* card : hand) {
        // Checked while the card is still in the hand; the move after it has to take the grey off
        // again, which the check on the first card confirms.
        EXPECT_TRUE(greyed(*card)) << "no advantage: the hand is greyed";
        move(player, card, "sleeve_pile", "discard_pile");
    }
    EXPECT_FALSE(player.hand_sprite->is_visible());
    EXPECT_FALSE(greyed(*hand[0]));
    // The opponent's hand picture never shows: its advantage counter is hidden.
    Card* card = table.add_card(opponent, "005");
    table.place(opponent, card, "sleeve_pile");
    EXPECT_FALSE(opponent.hand_sprite->is_visible());
}

TEST_F(DeckControllerTest, ResortingLaysThePilesOutAtTheirSlots) {
    for (const char* id : {"002", "003", "004", "005", "006", "007"}) {
        table.place(player, table.add_card(player, id), "play_pile");
        table.place(player, table.add_card(player, id), "sleeve_pile");
    }
    player.resort_play_pile();
    player.resort_sleeve_pile();
    ASSERT_TRUE(game.run_until_idle());
    const int n = static_cast<int>(player.play_pile.size());
    // Six cards in play lie 30 apart, as in the spacing table, each shifted by its own stored
    // offset. Resorting must use the offset with the same index, or cards would swap their shifts.
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(player.play_pile[static_cast<size_t>(k)]->get_position(),
                  player.play_pile_pos + Vector2(30 * k, 0) +
                      player.play_pile_pos_offset_array[static_cast<size_t>(k)]);
    // Six hand cards 20 apart, centred on the anchor, dropping away from the middle.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(player.sleeve_pile[static_cast<size_t>(k)]->get_position(),
                  Vector2(180 - 2.5 * 20 + 20 * k, 300 + DeckController::fan_drop(6, k)));
}

// A card the pointer rests on, handed to the other side's play pile (an exploit that gives the
// card away): its hover ends with its old side and begins with its new one, so once the pointer
// leaves nothing keeps it focused, and the next card the pointer rests on takes the focus.
TEST_F(DeckControllerTest, AHoveredCardHandedToTheOtherSideLeavesNoFocusBehind) {
    game.services().settings.play_hover_clicks = false;
    Card* given = table.add_card(player, "005");
    table.place(player, given, "play_pile");
    Card* hand_card = table.add_card(player, "006");
    table.place(player, hand_card, "sleeve_pile");
    game.step_for(0.5);
    // Added to the card's global position so that the pointer lands on the card. The focus check
    // after the step makes sure it does before the test goes on.
    const engine::Vector2 on_given = given->get_global_position() + engine::Vector2(28, 45);
    game.input().move_pointer(on_given);
    game.step();
    ASSERT_TRUE(given->is_focused);

    // Handed over and back, the pointer still on it.
    move(player, given, "play_pile", "other_play_pile", true);
    // The target is again named from the mover's view, so when the opponent moves the card to the
    // "other" play pile it returns to the player.
    move(opponent, given, "play_pile", "other_play_pile", true);
    game.step_for(0.5);
    game.input().move_pointer(hand_card->get_global_position() + engine::Vector2(28, 45));
    game.step();
    EXPECT_FALSE(given->is_focused);
    EXPECT_TRUE(hand_card->is_focused);
    // The panel lists hovered cards by instance id. An entry left over from one of the two
    // handovers would still be in the list here.
    EXPECT_EQ(std::count(table.hover_panel->hovered_cards.begin(),
                         table.hover_panel->hovered_cards.end(), given->get_instance_id()),
              0);
}

TEST_F(DeckControllerTest, AMoveFromAPileThatDoesNotHoldTheCardTakesItFromWhereItLies) {
    Card* card = table.add_card(player, "002");
    table.place(player, card, "discard_pile");
    // Without the debug build the wrong pile name is reported and the move goes on, so the test
    // can see where the card ends up.
    engine::set_debug_build(false);
    {
        ExpectedAssertions expected;
        move(player, card, "play_pile", "sleeve_pile");
        EXPECT_TRUE(expected.any_contains("does not hold it"));
    }
    // The card is removed from the pile it really lies in and not from the one that was named,
    // otherwise it would now be in both the discard pile and the hand.
    EXPECT_TRUE(player.discard_pile.empty()) << "never in two piles";
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{card});
    // A card that an effect took out of its pile beforehand lies in none: no complaint.
    player.sleeve_pile.clear();
    // With the debug build on, a complaint would end the program, so getting past the next move
    // proves that there was none.
    engine::set_debug_build(true);
    move(player, card, "sleeve_pile", "discard_pile");
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{card});
}

TEST_F(DeckControllerTest, AMoveFromAPileThatDoesNotHoldTheCardIsADevelopmentAssertion) {
    Card* card = table.add_card(player, "002");
    table.place(player, card, "discard_pile");
    engine::set_debug_build(true);
    // The death happens in a child process, so the move does not take place in this one. The
    // statement names the play pile while the card lies in the discard pile.
    EXPECT_DEATH(player.move_card_to_new_pile(card, "play_pile", "sleeve_pile"),
                 "does not hold it");
}

}  // namespace
}  // namespace hitstand_test
