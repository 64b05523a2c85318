// The shared patterns of the card rules, each run by a small effect of this test on a real table:
// handy, created card, choice, foresight and no target, on both sides.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "game/effects/card_effect.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::Card;
using game::CardEffect;
using game::ChoiceItem;
using game::ChoiceList;
using game::DeckController;

// A play effect that runs one pattern, given by the test as a function of the effect's own
// protected helpers; `sleeve_calls` counts its sleeve effect, which completes at once.
class PatternEffect : public CardEffect {
  public:
    using Play =
        std::function<void(PatternEffect& self, DeckController* c, DeckController* o, Card* card)>;
    // The function is taken by value and moved in, so each effect owns its copy and one lambda,
    // such as foresee_three, can serve several cards.
    explicit PatternEffect(Play play) : play_(std::move(play)) {
        effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)};
    }

    // The two handy tests tell the sides apart by this count: 0 for the Player's card, 1 for the
    // Opponent's.
    int sleeve_calls = 0;
    // Empty until a choice callback stores its pick, so a choice that was never answered cannot
    // pass for an answered one.
    std::optional<ChoiceItem> picked;
    // Not owned here. It is null both before the callback runs and when the callback is handed no
    // card; the fixture's play count tells the two cases apart.
    Card* created = nullptr;
    int seen = 0;

    // The test's function, or a callback it hands on, must complete PLAY_EFFECT exactly once. With
    // no completion step_until_played runs into its time limit, and with two its check for 1
    // fails.
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_(*this, c, o, card);
    }
    void enact_sleeve_played_effect(DeckController*, DeckController*, Card*) override {
        ++sleeve_calls;
        // Completing inside the call is what lets the Opponent's handy play be over by the time
        // play() returns.
        complete(SLEEVE_EFFECT);
    }

    // The patterns, for the test's functions.
    using CardEffect::choose;
    using CardEffect::choose_action;
    using CardEffect::complete;
    using CardEffect::create_card;
    using CardEffect::CreatedCard;
    using CardEffect::foresee;
    using CardEffect::no_valid_target;
    using CardEffect::play_handy;

  private:
    Play play_;
};

// Puts cards with a PatternEffect on a table and counts how often their play completes. A test
// calls card_playing, then play, then step_until_played where the play needs frames, and only then
// reads the effect's fields.
class CardEffectPatternsTest : public ::testing::Test {
  protected:
    // A card of `side`'s play pile with a pattern effect.
    PatternEffect* card_playing(DeckController& side, PatternEffect::Play play,
                                Card** out = nullptr) {
        // Whatever effect the id 156 brings is replaced below, so the test's function alone
        // decides what the play does.
        Card* card = table.add_card(side, "156");
        table.place(side, card, "play_pile");
        auto effect = std::make_unique<PatternEffect>(std::move(play));
        // Taken before the move, which leaves `effect` null. The card owns the effect, so the
        // returned pointer is good only while the card lives and keeps this effect.
        PatternEffect* raw = effect.get();
        card->card_effect_resource = std::move(effect);
        if (out) *out = card;
        return raw;
    }

    // Calls the card's play effect as a chain does; true once it has completed exactly once.
    int play(DeckController& side, Card* card) {
        // Reset on each call so that one test can play several cards. An earlier play must be
        // finished first, because its late completion would be counted for the new one.
        played = 0;
        // The side comes first and its other_player second, so the same pattern can run unchanged
        // for the Player and for the Opponent.
        card->card_effect_resource->call_play_effect(
            &side, side.other_player, card, {[this] { ++played; }, nullptr, "the test's play"});
        // This is the count at the moment the call returns: 1 when the play completed inside the
        // call, 0 when it still waits for frames or for an answer.
        return played;
    }
    bool step_until_played(double seconds = 3.0) {
        // The limit is game time, one kFrame per step, not time on the clock. A play that already
        // completed inside the call takes no step at all.
        for (double t = 0; played == 0 && t < seconds; t += HeadlessGame::kFrame)
            game.step();
        // Comparing with 1 makes a double completion fail just as a timeout does.
        return played == 1;
    }

    bool shows_no_target(const Card& card) {
        // Both parts are needed: visibility alone would accept some other error, and the text
        // alone would accept a label that is hidden. The expected text goes through the same
        // translation as the game's, so no wording is fixed here.
        return card.error_label->is_visible() &&
               card.error_label->get_text() ==
                   game.services().translation.tr(Card::NO_TARGET_ERROR);
    }

    // The order of these members matters: the table is built from the game and the two references
    // are bound to the table's sides, so each must be declared after what it uses.
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    // Raised by the callback that play() hands to the effect, which captures the fixture.
    int played = 0;
};

// --- handy ---

TEST_F(CardEffectPatternsTest, AHandyCardOfThePlayerGoesToTheHandWithoutItsSleeveEffect) {
    Card* card = nullptr;
    PatternEffect* effect = card_playing(
        player,
        [](PatternEffect& self, DeckController* c, DeckController* o, Card* card) {
            self.play_handy(c, o, card);
        },
        &card);
    EXPECT_EQ(play(player, card), 0) << "it completes when the card is in the hand";
    ASSERT_TRUE(step_until_played());
    // The sleeve pile is the hand. Together with the empty play pile below, this shows that the
    // card was moved and is not listed in both.
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{card});
    EXPECT_TRUE(player.play_pile.empty());
    EXPECT_EQ(effect->sleeve_calls, 0);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(CardEffectPatternsTest, AHandyCardOfTheOpponentRunsItsSleeveEffectInPlay) {
    Card* card = nullptr;
    PatternEffect* effect = card_playing(
        opponent,
        [](PatternEffect& self, DeckController* c, DeckController* o, Card* card) {
            self.play_handy(c, o, card);
        },
        &card);
    EXPECT_EQ(play(opponent, card), 1) << "its sleeve effect completed inside the call";
    EXPECT_EQ(effect->sleeve_calls, 1);
    // Unlike the Player's handy card, this one stays where it was played.
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{card});
    EXPECT_TRUE(game.run_until_idle());
}

// --- created card ---

TEST_F(CardEffectPatternsTest, ACreatedCardRunsItsOwnPlayChainBeforeTheCreatorGoesOn) {
    Card* creator = nullptr;
    // The functions below hold this by reference and append to it, so its order is the order in
    // which the steps really ran.
    std::vector<std::string> log;
    card_playing(
        player,
        [&log](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            // The options give a position 14 to the right of the creator, the origin id 150 and a
            // function that prepares the new card. The last argument is the callback that receives
            // the card once its chain is done.
            self.create_card(c, "017", "play_pile",
                             {card->get_position() + Vector2(14, 0), "150",
                              [&log](Card& made) { log.push_back("prepared " + made.card_id); }},
                             {[&self, &log](Card* made) {
                                  log.push_back("created " + made->card_id);
                                  self.created = made;
                                  // The creator's own play completes only here, which is why it
                                  // lasts as long as the created card's chain.
                                  self.complete(CardEffect::PLAY_EFFECT);
                              },
                              &self, "the created card"});
        },
        &creator);
    player.card_just_played.connect([&log](DeckController*, DeckController*,
                                           Card* c) { log.push_back("played " + c->card_id); },
                                    nullptr);
    // Counted after the creator was added, so only the created card could still change the number.
    const size_t stored = player.deck_storage.size();
    play(player, creator);
    ASSERT_TRUE(step_until_played());
    // There is one "played" entry, for 017. The creator leaves none, because the test calls its
    // effect directly.
    EXPECT_EQ(log, (std::vector<std::string>{"prepared 017", "played 017", "created 017"}));
    // The cast holds because card_playing put a PatternEffect on this card.
    auto* effect = static_cast<PatternEffect*>(creator->card_effect_resource.get());
    Card* made = effect->created;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_parent(), &player);
    EXPECT_EQ(made->origin_card_id, "150");
    EXPECT_EQ(player.play_pile.back(), made);
    EXPECT_EQ(player.deck_storage.size(), stored) << "a created card does not join the deck";
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(CardEffectPatternsTest, TheOpponentsCreatedHandCardGoesIntoPlayAndAnUnknownIdMakesNone) {
    Card* creator = nullptr;
    card_playing(
        opponent,
        [](PatternEffect& self, DeckController* c, DeckController*, Card*) {
            // The hand is asked for on purpose: for the Opponent the card must end in the play
            // pile, with the sleeve pile left empty.
            self.create_card(c, "001", "sleeve_pile", {},
                             {[&self](Card* made) {
                                  self.created = made;
                                  self.complete(CardEffect::PLAY_EFFECT);
                              },
                              &self, "the created ace"});
        },
        &creator);
    play(opponent, creator);
    ASSERT_TRUE(step_until_played());
    auto* effect = static_cast<PatternEffect*>(creator->card_effect_resource.get());
    ASSERT_NE(effect->created, nullptr);
    EXPECT_EQ(opponent.play_pile.back(), effect->created);
    EXPECT_TRUE(opponent.sleeve_pile.empty());

    Card* broken = nullptr;
    card_playing(
        player,
        [](PatternEffect& self, DeckController* c, DeckController*, Card*) {
            // No card can be made from this id, yet the callback must still run, since it alone
            // completes the creator's play.
            self.create_card(c, "072", "play_pile", {},
                             {[&self](Card* made) {
                                  self.created = made;
                                  self.complete(CardEffect::PLAY_EFFECT);
                              },
                              &self, "a card of no record"});
        },
        &broken);
    // Counted once the asking card is on the table, so an added child could only come from
    // create_card.
    const size_t children = player.get_child_count();
    EXPECT_EQ(play(player, broken), 1);
    EXPECT_EQ(player.get_child_count(), children);
    EXPECT_TRUE(game.run_until_idle());
}

// --- choice ---

TEST_F(CardEffectPatternsTest, AChoiceYieldsThePickedObjectOrIdAndTheCardIsItsOrigin) {
    Card* first = table.add_card(player, "002");
    Card* second = table.add_card(player, "003");
    table.place(player, first, "discard_pile");
    table.place(player, second, "discard_pile");
    Card* asking = nullptr;
    PatternEffect* effect = card_playing(
        player,
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            // The kind passed here is the one completed when there is nothing to offer. After a
            // real pick the callback has to complete it.
            self.choose(c, card, game::choice_list_of(c->discard_pile), CardEffect::PLAY_EFFECT,
                        [&self](const ChoiceItem& pick) {
                            self.picked = pick;
                            self.complete(CardEffect::PLAY_EFFECT);
                        });
        },
        &asking);
    play(player, asking);
    EXPECT_EQ(table.card_choices->origin(), asking);
    // Answers count from 0, so 1 picks the second card of the discard pile.
    ASSERT_TRUE(table.answer_player_prompt(1));
    ASSERT_TRUE(step_until_played());
    ASSERT_TRUE(effect->picked.has_value());
    EXPECT_EQ(effect->picked->card(), second);

    // The same pattern over ids, asked of the Opponent: its pick is one draw of its stream.
    Card* theirs = nullptr;
    PatternEffect* their_effect = card_playing(
        opponent,
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            self.choose(c, card, {"196", "197", "198"}, CardEffect::PLAY_EFFECT,
                        [&self](const ChoiceItem& pick) {
                            self.picked = pick;
                            self.complete(CardEffect::PLAY_EFFECT);
                        });
        },
        &theirs);
    // A copy, taken before the play: drawing from it leaves the game's stream untouched, and it
    // starts from the state the Opponent's pick will see.
    engine::RandomNumberGenerator expected = game.services().rng.opponent_action_rng;
    // Three ids give the indices 0 to 2; a draw of 2, for example, means that "198" is expected.
    const auto index = static_cast<size_t>(expected.randi_range(0, 2));
    play(opponent, theirs);
    ASSERT_TRUE(step_until_played());
    ASSERT_TRUE(their_effect->picked.has_value());
    EXPECT_EQ(their_effect->picked->text(), (std::vector<std::string>{"196", "197", "198"})[index]);
    EXPECT_FALSE(table.card_choices->is_open());
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(CardEffectPatternsTest, AnActionChoiceYieldsThePickedAction) {
    Card* asking = nullptr;
    PatternEffect* effect = card_playing(
        player,
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            self.choose_action(c, card, {"keep", "sell"}, CardEffect::PLAY_EFFECT,
                               [&self](const ChoiceItem& pick) {
                                   self.picked = pick;
                                   self.complete(CardEffect::PLAY_EFFECT);
                               });
        },
        &asking);
    play(player, asking);
    EXPECT_TRUE(table.action_choices->is_open());
    ASSERT_TRUE(table.answer_player_prompt(1));
    ASSERT_TRUE(step_until_played());
    // An empty optional equals no item, so this also fails when nothing was picked.
    EXPECT_EQ(effect->picked, ChoiceItem("sell"));
}

// --- no target ---

// An empty list is never asked: the card shows its no-target error and the kind completes inside
// the call, on either side, for a choice, an action choice and a foresight alike.
TEST_F(CardEffectPatternsTest, NothingToOfferTakesTheNoTargetPath) {
    // The callbacks are empty and complete nothing, so a count of 1 can only come from the
    // no-target path.
    const std::vector<PatternEffect::Play> patterns = {
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            self.choose(c, card, {}, CardEffect::PLAY_EFFECT, [](const ChoiceItem&) {});
        },
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            self.choose_action(c, card, {}, CardEffect::PLAY_EFFECT, [](const ChoiceItem&) {});
        },
        [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
            // This test fills no draw pile, so the three cards asked for come down to none.
            self.foresee(c, card, 3, CardEffect::PLAY_EFFECT, [] {});
        },
        [](PatternEffect& self, DeckController*, DeckController*, Card* card) {
            self.no_valid_target(card, CardEffect::PLAY_EFFECT);
        },
    };
    for (DeckController* side : {&player, &opponent}) {
        for (const PatternEffect::Play& pattern : patterns) {
            Card* card = nullptr;
            card_playing(*side, pattern, &card);
            EXPECT_EQ(play(*side, card), 1) << side->get_name();
            EXPECT_TRUE(shows_no_target(*card)) << side->get_name();
        }
    }
    EXPECT_FALSE(table.card_choices->is_open());
    EXPECT_FALSE(table.action_choices->is_open());
    EXPECT_FALSE(table.previews->is_open());
    // The Opponent must not be left with a question either; the three checks above cover only the
    // screens.
    EXPECT_EQ(table.ai->pending_prompts(), 0);
    EXPECT_TRUE(game.run_until_idle());
}

// --- foresight ---

TEST_F(CardEffectPatternsTest, ForesightShowsTheTopOfTheDrawPileCappedByItsSize) {
    // Two cards against the three asked for, so the preview has to stop at the size of the pile.
    table.fill_draw_pile(player, {"002", "003"});
    auto foresee_three = [](PatternEffect& self, DeckController* c, DeckController*, Card* card) {
        self.foresee(c, card, 3, CardEffect::PLAY_EFFECT, [&self] {
            ++self.seen;
            self.complete(CardEffect::PLAY_EFFECT);
        });
    };
    Card* card = nullptr;
    PatternEffect* effect = card_playing(player, foresee_three, &card);
    play(player, card);
    ASSERT_TRUE(table.previews->is_open());
    EXPECT_EQ(table.previews->choices, game::choice_list_of(player.draw_pile))
        << "both cards, the top first";
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    ASSERT_TRUE(table.answer_player_prompt());
    // The answer completes the play at once, without a further step.
    EXPECT_EQ(played, 1);
    EXPECT_EQ(effect->seen, 1);

    // The Opponent's look ends by itself, drawing nothing from its stream.
    table.fill_draw_pile(opponent, {"002", "003", "004", "005"});
    Card* theirs = nullptr;
    card_playing(opponent, foresee_three, &theirs);
    // Read just before the play, so that a single draw during the look would show as a changed
    // state.
    const uint64_t state = game.services().rng.opponent_action_rng.get_state();
    play(opponent, theirs);
    EXPECT_FALSE(table.previews->is_open());
    ASSERT_TRUE(step_until_played());
    EXPECT_EQ(game.services().rng.opponent_action_rng.get_state(), state);
    EXPECT_TRUE(game.run_until_idle());
}

}  // namespace
}  // namespace hitstand_test
