// The table side's prompts: routed by the side's name to the Player's real choice overlays or to
// the Opponent's decision rule, answered as the side's own signals and each prompt's own
// completion; refused when nothing could answer; an open prompt is a decision of the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "game/effects/card_effect.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/opponent_ai.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::ChoiceController;
using game::ChoiceItem;
using game::ChoiceList;
using game::DeckController;

// One answer, kept by value: the list is a copy, so a test can still compare it after the prompt
// that sent it has closed. The card pointer owns nothing and is used for identity checks alone.
struct Answer {
    Card* origin;
    ChoiceList list;
    int index;
};

// Listens to both sides before a test body starts and keeps their answers and previews apart, so a
// test can show that the right side sent its signal and that the other one stayed silent. The
// lambdas capture the side's pointer by value and choose the store by comparing it with the
// player's address.
class DeckControllerPromptsTest : public ::testing::Test {
  protected:
    DeckControllerPromptsTest() {
        for (DeckController* side : {&player, &opponent}) {
            side->choice_made.connect(
                [this, side](Card* origin, const ChoiceList& list, int index) {
                    (side == &player ? player_answers : opponent_answers)
                        .push_back({origin, list, index});
                },
                nullptr);
            side->preview_completed.connect(
                [this, side] { ++(side == &player ? player_previews : opponent_previews); },
                nullptr);
        }
        game.step();
    }

    // The completion holds the vector by reference, so the vector must live until the prompt is
    // answered. A completion receives just the list and the index; the origin stored here is the
    // card the test passed in, so it says nothing about which card the prompt named.
    engine::Completion<const ChoiceList&, int> record_into(std::vector<Answer>& answers,
                                                           Card* origin) {
        return {[&answers, origin](const ChoiceList& list, int index) {
                    answers.push_back({origin, list, index});
                },
                nullptr, "the test's prompt"};
    }

    Card* card_in_play(DeckController& side, std::string_view id) {
        Card* card = table.add_card(side, id);
        table.place(side, card, "play_pile");
        return card;
    }

    // Declaration order matters: members are initialised from top to bottom, so the game must
    // exist before the table that is built on it, and the table before the two references into it.
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    std::vector<Answer> player_answers;
    std::vector<Answer> opponent_answers;
    int player_previews = 0;
    int opponent_previews = 0;
};

TEST_F(DeckControllerPromptsTest, ThePlayersCardChoiceOpensOnItsOverlayAndComesBackAsTheSides) {
    Card* asking = card_in_play(player, "156");
    std::vector<Answer> own;
    ASSERT_TRUE(player.make_choice(asking, {"157", "158", "159"}, false, record_into(own, asking)));
    EXPECT_TRUE(table.card_choices->is_open());
    EXPECT_EQ(table.card_choices->origin(), asking);
    EXPECT_FALSE(table.action_choices->is_open());
    EXPECT_TRUE(game.run_until_idle()) << "the open choice is the player's decision";
    EXPECT_TRUE(game.rests_at_decision_point());

    ASSERT_TRUE(table.answer_player_prompt(1));
    // No frame is stepped after the answer, so the side's signal and the prompt's own completion
    // must both have run before answer_player_prompt returned. Index 1 is the second entry of the
    // list, "158".
    ASSERT_EQ(player_answers.size(), 1u);
    EXPECT_EQ(player_answers[0].origin, asking);
    EXPECT_EQ(player_answers[0].list, (ChoiceList{"157", "158", "159"}));
    EXPECT_EQ(player_answers[0].index, 1);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].index, 1);
    EXPECT_FALSE(table.card_choices->is_open());
    EXPECT_FALSE(engine::has_decision_point());
    EXPECT_TRUE(opponent_answers.empty());
}

TEST_F(DeckControllerPromptsTest, ThePlayersActionChoiceAndPreviewUseTheirOwnOverlays) {
    Card* asking = card_in_play(player, "153");
    std::vector<Answer> own;
    ASSERT_TRUE(player.make_action_choice(asking, {"keep", "sell"}, record_into(own, asking)));
    EXPECT_TRUE(table.action_choices->is_open());
    EXPECT_FALSE(table.card_choices->is_open());
    ASSERT_TRUE(table.answer_player_prompt(0));
    ASSERT_EQ(own.size(), 1u);
    // The index counts from 0 into the list that came with the answer, so the pick of 0 from keep
    // and sell reads back as "keep".
    EXPECT_EQ(own[0].list[static_cast<size_t>(own[0].index)], ChoiceItem("keep"));
    EXPECT_EQ(player_answers.size(), 1u);

    table.fill_draw_pile(player, {"002", "003"});
    int seen = 0;
    ASSERT_TRUE(player.show_preview_choice(asking, game::choice_list_of(player.draw_pile), false,
                                           {[&seen] { ++seen; }, nullptr, "the test's look"}));
    EXPECT_TRUE(table.previews->is_open());
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    game.step();
    // A preview is closed without an index, since there is nothing to pick. Its end shows in the
    // side's preview count and in its own completion, while player_answers stays at the one entry
    // left by the action choice.
    ASSERT_TRUE(table.answer_player_prompt());
    EXPECT_EQ(player_previews, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(player_answers.size(), 1u) << "a preview sends no choice";
}

// A card whose play effect asks the player: the move that played it waits, through the effect,
// for the pick, and the run rests at the decision meanwhile instead of reporting a stall.
TEST_F(DeckControllerPromptsTest, AMoveWaitingBehindAnOpenChoiceRestsAtADecision) {
    Card* asking = table.add_card(player, "156");
    ScriptedEffect* effect = table.give_effect(*asking, {"play_effect"});
    // Keeps the scripted effect from completing by itself. Only the completion of the choice below
    // ends it, which ties the move to the player's answer.
    effect->complete_play = false;
    effect->on_play = [&](DeckController* side, Card* card, Card*) {
        side->make_choice(card, {"157", "158"}, false,
                          {[effect](const ChoiceList&, int) { effect->complete_play_effect(); },
                           nullptr, "the asking effect"});
    };
    bool landed = false;
    player.move_card_to_new_pile(asking, "no_pile_yet", "play_pile", false, -1,
                                 {[&landed](Card*) { landed = true; }, nullptr, "the play"});
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    EXPECT_FALSE(landed);
    ASSERT_TRUE(table.answer_player_prompt(0));
    // The answer unwinds the whole chain inside one call: the choice's completion completes the
    // play effect, and that releases the move's own completion. No step is needed in between.
    EXPECT_TRUE(landed);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_FALSE(engine::has_decision_point());
}

// Nothing could ever answer these: each is refused, opens nothing and leaves no wait.
TEST_F(DeckControllerPromptsTest, PromptsThatNothingCouldAnswerAreRefused) {
    Card* asking = card_in_play(player, "156");
    Card* theirs = card_in_play(opponent, "156");
    int fired = 0;
    // A factory and not one shared completion, because each prompt takes its own. All of them
    // raise the same counter, which must still be 0 at the end.
    auto counted = [&fired] {
        return engine::Completion<const ChoiceList&, int>(
            [&fired](const ChoiceList&, int) { ++fired; }, nullptr, "a refused prompt");
    };
    for (DeckController* side : {&player, &opponent}) {
        Card* card = side == &player ? asking : theirs;
        EXPECT_FALSE(side->make_choice(card, {}, false, counted()));
        EXPECT_FALSE(side->make_action_choice(card, {}, counted()));
        EXPECT_FALSE(side->show_preview_choice(card, {}, false,
                                               {[&fired] { ++fired; }, nullptr, "a refused look"}));
    }
    EXPECT_FALSE(table.card_choices->is_open());
    EXPECT_FALSE(table.action_choices->is_open());
    EXPECT_FALSE(table.previews->is_open());
    EXPECT_EQ(table.ai->pending_prompts(), 0);
    // The overlay is busy with a choice: a second one is refused, the first stays.
    ASSERT_TRUE(player.make_choice(asking, {"157"}));
    // The list has an entry this time, so the refusal comes from the busy overlay and not from an
    // empty list as in the loop above.
    EXPECT_FALSE(player.make_choice(asking, {"158"}, false, counted()));
    EXPECT_EQ(table.card_choices->choices, ChoiceList{"157"});
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(fired, 0);
    // The completions of the refused prompts carry "refused" in their names, so a wait left behind
    // by one of them would be found by that word. The choice that is still open was made without
    // such a name and does not match.
    for (const std::string& wait : engine::pending_waits())
        EXPECT_EQ(wait.find("refused"), std::string::npos) << wait;
}

// The Opponent's prompts go to its decision rule and nothing opens on screen; both choices come
// back as the side's choice_made with the asking card, the list and the index.
TEST_F(DeckControllerPromptsTest, TheOpponentsPromptsAreAnsweredByItsDecisionRule) {
    Card* asking = card_in_play(opponent, "153");
    std::vector<Answer> own;
    int seen = 0;
    ASSERT_TRUE(
        opponent.make_choice(asking, {"157", "158", "159"}, true, record_into(own, asking)));
    ASSERT_TRUE(opponent.make_action_choice(asking, {"keep", "sell"}, record_into(own, asking)));
    ASSERT_TRUE(opponent.show_preview_choice(asking, {asking}, false,
                                             {[&seen] { ++seen; }, nullptr, "the test's look"}));
    EXPECT_FALSE(table.card_choices->is_open());
    EXPECT_FALSE(table.action_choices->is_open());
    EXPECT_FALSE(table.previews->is_open());
    EXPECT_TRUE(game.run_until_idle());
    ASSERT_EQ(opponent_answers.size(), 2u);
    EXPECT_EQ(opponent_answers[0].origin, asking);
    EXPECT_EQ(opponent_answers[0].list, (ChoiceList{"157", "158", "159"}));
    EXPECT_EQ(opponent_answers[1].list, (ChoiceList{"keep", "sell"}));
    ASSERT_EQ(own.size(), 2u);
    // The two routes are compared with each other and not with a fixed number, so the test holds
    // whichever option the decision rule picks.
    EXPECT_EQ(own[0].index, opponent_answers[0].index);
    EXPECT_EQ(own[1].index, opponent_answers[1].index);
    EXPECT_EQ(opponent_previews, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(player_answers.empty());
    EXPECT_FALSE(game.rests_at_decision_point()) << "nothing waits for the player";
}

// Two prompts pending at once: each one's completion gets its own answer, and a listener of the
// shared signal that takes only its own origin's answers does too.
TEST_F(DeckControllerPromptsTest, TwoPendingPromptsNeverTakeEachOthersAnswers) {
    Card* first = card_in_play(opponent, "153");
    Card* second = card_in_play(opponent, "148");
    std::vector<Answer> first_own;
    std::vector<Answer> second_own;
    std::vector<int> first_heard;
    opponent.choice_made.connect(
        [&](Card* origin, const ChoiceList& list, int index) {
            // Packs the length of the list and the index into one number: an answer from two
            // options gives 20 or 21, one from three options 30 to 32. Dividing by 10 gives the
            // length back.
            if (origin == first) first_heard.push_back(static_cast<int>(list.size()) * 10 + index);
        },
        nullptr);
    ASSERT_TRUE(
        opponent.make_action_choice(first, {"keep", "sell"}, record_into(first_own, first)));
    // Three entries against the two of the first prompt, so an answer delivered to the wrong
    // completion would show in the size of its list. Both prompts are made before a frame runs,
    // which keeps them pending together.
    ASSERT_TRUE(opponent.make_choice(second, {first, second, first}, false,
                                     record_into(second_own, second)));
    EXPECT_TRUE(game.run_until_idle());
    ASSERT_EQ(first_own.size(), 1u);
    ASSERT_EQ(second_own.size(), 1u);
    EXPECT_EQ(first_own[0].list.size(), 2u);
    EXPECT_EQ(second_own[0].list.size(), 3u);
    ASSERT_EQ(first_heard.size(), 1u);
    EXPECT_EQ(first_heard[0] / 10, 2);
}

}  // namespace
}  // namespace hitstand_test
