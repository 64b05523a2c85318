// The opponent's decision rule: hit or stand by its stand point below its own limit, stands when
// blocked or out of cards, and answers the Opponent side's prompts after a fixed time with one
// draw of its stream per choice.

#include "game/encounter/opponent_ai.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::ChoiceList;
using game::DeckController;
using game::OpponentAI;

// A Jester that counts its cannot-play errors; as the Glitched card, it is a copy of one.
class CountingJester : public game::CardEffect {
  public:
    // The counter is held by reference, so several Jesters given the same int add to one total,
    // which the test reads without going back to the cards.
    explicit CountingJester(int& errors, std::optional<std::string> copied = std::nullopt)
        : errors_(errors), copied_(std::move(copied)) {}
    void show_cannot_play_cards_error(Card&) override { ++errors_; }
    std::optional<std::string> get_copied_card_effect_id() const override { return copied_; }

  private:
    int& errors_;
    std::optional<std::string> copied_;
};

class OpponentAITest : public ::testing::Test {
  protected:
    // One card in the draw pile keeps the lack of cards from deciding, so the tests that set a
    // score see the stand point at work. A test about running out has to empty the pile itself.
    OpponentAITest() { table.fill_draw_pile(opponent, {"002"}); }

    Card* in_play(std::string_view id) {
        Card* card = table.add_card(opponent, id);
        table.place(opponent, card, "play_pile");
        return card;
    }

    engine::RandomNumberGenerator& stream() { return game.services().rng.opponent_action_rng; }

    // The order of these members matters: the table is built on the game, and the two references
    // are bound through the table, so each must come after what it uses.
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& opponent = *table.opponent;
    OpponentAI& ai = *table.ai;
};

TEST_F(OpponentAITest, HitsBelowItsLimitLessItsStandPoint) {
    struct Case {
        int stand_point;
        int limit;
        int score;
        bool hits;
    };
    // The opponent hits while its score is below the limit less the stand point. With 4 and 21
    // that border is 17, so 16 hits and 17 stands; raising the limit to 22 moves it to 18, so 17
    // hits again.
    const Case cases[] = {
        {4, 21, 16, true}, {4, 21, 17, false}, {4, 21, 25, false},  // a bust stands
        {4, 22, 17, true}, {4, 22, 18, false},                      // after a limit change
        {19, 21, 1, true}, {19, 21, 2, false}, {1, 20, 18, true},  {1, 20, 19, false},
    };
    for (const Case& c : cases) {
        ai.stand_point = c.stand_point;
        opponent.score_card->max_score = c.limit;
        opponent.score = c.score;
        EXPECT_EQ(ai.will_hit(true), c.hits)
            << "stand point " << c.stand_point << ", limit " << c.limit << ", score " << c.score;
    }
    EXPECT_TRUE(table.encounter->errors.empty()) << "standing on points explains nothing";
}

TEST_F(OpponentAITest, StandsWithNothingLeftToDrawAndSaysSoOnlyOnItsTurn) {
    // Ten points are few enough to hit, as the first expectation shows, so the later refusals come
    // from the empty piles.
    opponent.score = 10;
    Card* last = opponent.draw_pile.front();
    opponent.draw_pile.clear();
    opponent.discard_pile.push_back(last);
    EXPECT_TRUE(ai.will_hit(true)) << "the discard pile is shuffled in for a hit";
    opponent.discard_pile.clear();
    // The silent forecast has to be checked before the call with true, because the error list
    // keeps what was added to it.
    EXPECT_FALSE(ai.will_hit(false));
    EXPECT_TRUE(table.encounter->errors.empty()) << "a forecast shows nothing";
    EXPECT_FALSE(ai.will_hit(true));
    EXPECT_EQ(table.encounter->errors,
              std::vector<std::string>{"opponent:NO_CARDS_TO_PLAY_ERROR_MESSAGE"});
}

TEST_F(OpponentAITest, AJesterAmongFiveCardsInPlayMakesItStand) {
    opponent.score = 4;
    int errors = 0;
    in_play("300")->card_effect_resource = std::make_unique<CountingJester>(errors);
    // With the Jester these three make four cards, one short of the block; card 166 below is the
    // fifth.
    for (const char* id : {"002", "003", "004"})
        in_play(id);
    EXPECT_TRUE(ai.will_hit(true)) << "four cards in play";
    // A Glitched card that copied the Jester counts as one.
    in_play("166")->card_effect_resource = std::make_unique<CountingJester>(errors, "300");
    EXPECT_FALSE(ai.will_hit(false));
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(ai.will_hit(true));
    EXPECT_EQ(errors, 2) << "each Jester in play shows its error";
    EXPECT_TRUE(table.encounter->errors.empty());
}

TEST_F(OpponentAITest, TheStandPointIsCopiedToTheIntentIndicator) {
    // The indicator must exist before the stand point is set, since the value is expected in it
    // straight after the call, with no game step between.
    auto* indicator = opponent.make_child<game::IntentIndicator>();
    ai.set_stand_point(19);
    EXPECT_EQ(ai.stand_point, 19);
    EXPECT_EQ(indicator->stand_point, 19);
    // The label shows not the 19 itself but 2, the score from which a stand point of 19 stands
    // under a limit of 21.
    EXPECT_EQ(indicator->stand_point_label->get_text(), "2");
}

// Each choice draws one number of the opponent's stream, and that number is the pick; a look
// at cards draws none. The answer comes after 0.2 s whatever the animation speed.
TEST_F(OpponentAITest, AnswersAfterAFixedTimeWithOneDrawPerChoice) {
    // At triple speed a scaled wait of 0.2 s would last about 0.07 s and be over within the first
    // step below, so the empty list of picks proves that the wait is not scaled.
    game.services().settings.animation_speed = 3;
    Card* asking = in_play("153");
    std::vector<int> picks;
    auto record = [&picks] {
        return engine::Completion<const ChoiceList&, int>(
            [&picks](const ChoiceList&, int index) { picks.push_back(index); }, nullptr,
            "the test's prompt");
    };
    // This is a copy, taken before any prompt, so drawing from it foretells the picks without
    // advancing the real stream. Both bounds are inclusive: 0 to 6 for seven cards, 0 to 1 for two
    // actions.
    engine::RandomNumberGenerator expected = stream();
    const int first = static_cast<int>(expected.randi_range(0, 6));
    const int second = static_cast<int>(expected.randi_range(0, 1));
    ASSERT_TRUE(ai._on_Opponent_card_choice_to_make(
        asking, {"196", "197", "198", "199", "200", "201", "202"}, record()));
    game.step_for(0.1);
    ASSERT_TRUE(ai._on_Opponent_action_choice_to_make(asking, {"keep", "sell"}, record()));
    int seen = 0;
    ASSERT_TRUE(ai._on_Opponent_preview_to_make(asking, {asking},
                                                {[&seen] { ++seen; }, nullptr, "the test's look"}));
    EXPECT_EQ(ai.pending_prompts(), 3);
    // The clock now reads 0.18 s. The first prompt was made at 0 and falls due at 0.2; the other
    // two were made at 0.1 and fall due at 0.3. The next steps reach 0.22, when only the first is
    // answered, and then 0.32.
    game.step_for(0.08);
    EXPECT_TRUE(picks.empty()) << "not before 0.2 s";
    game.step_for(0.04);
    EXPECT_EQ(picks, std::vector<int>{first}) << "the first prompt first";
    game.step_for(0.1);
    EXPECT_EQ(picks, (std::vector<int>{first, second}));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(stream().get_state(), expected.get_state()) << "the look drew nothing";
    EXPECT_EQ(ai.pending_prompts(), 0);
    EXPECT_FALSE(ai._on_Opponent_card_choice_to_make(asking, {}, record()))
        << "an empty list is never answered, so it is not asked";
    EXPECT_TRUE(game.run_until_idle());
}

}  // namespace
}  // namespace hitstand_test
