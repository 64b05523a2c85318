#pragma once

// A real encounter table for the tests of the card families: cards with their own effects put
// into the sides' piles, one kind of a card's effect run as a chain runs it, and the Player's
// prompts answered on its overlays (by the offered card's id, or by index).

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/label.h"
#include "game/effects/card_effect.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {

class CardRuleTable : public ::testing::Test {
  protected:
    using Card = game::Card;
    using CardEffect = game::CardEffect;
    using DeckController = game::DeckController;

    // A new card of the id in the side's pile ("play_pile", "discard_pile", "sleeve_pile"),
    // placed without running its effects.
    Card* put(DeckController& side, std::string_view id, std::string_view pile = "play_pile") {
        Card* card = table.add_card(side, id);
        table.place(side, card, pile);
        return card;
    }
    // The side's draw pile holds new cards of the ids, top first.
    void draw_pile(DeckController& side, const std::vector<std::string>& ids) {
        table.fill_draw_pile(side, ids);
    }

    // How the Player answers: a card id to pick ("" for the first offered card), or the index of
    // the offered card when `by_index` is set.
    struct Answer {
        std::string id;
        int index = 0;
        bool by_index = false;
    };
    std::deque<Answer> answers;

    // Calls the kind of the card's effect as its chain does, with `current` as the acting side,
    // and steps until it has completed and the table rests; the Player's prompts are answered
    // from `answers` (the first offered card once they run out). Returns how often it completed.
    int run(std::string_view kind, DeckController& current, Card* card,
            Card* newly_played_card = nullptr, double max_seconds = 20.0) {
        int completions = 0;
        CardEffect::KindCall call{&current, current.other_player, card,
                                  newly_played_card ? newly_played_card : card, 0};
        card->card_effect_resource->call_kind(
            kind, call, {[&completions] { ++completions; }, nullptr, "the test's call"});
        for (double t = 0; t < max_seconds; t += HeadlessGame::kFrame) {
            if (answer_open_prompt()) continue;
            if (completions > 0 && !game.tree().has_pending_work()) break;
            game.step();
        }
        game.step_for(0.5);
        return completions;
    }

    // Answers the open prompt of the Player, if any.
    bool answer_open_prompt() {
        if (!table.previews->is_open() && !table.card_choices->is_open() &&
            !table.action_choices->is_open())
            return false;
        Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        ++prompts;
        if (!answer.by_index && !answer.id.empty()) {
            game.step_for(0.5);
            game::ChoiceController* overlay =
                table.card_choices->is_open() ? table.card_choices : table.action_choices;
            const std::vector<Card*> offered = overlay->offered_cards();
            for (size_t i = 0; i < offered.size(); ++i)
                if (offered[i]->card_id == answer.id)
                    return table.answer_player_prompt(static_cast<int>(i));
            ADD_FAILURE() << "no offered card " << answer.id;
        }
        return table.answer_player_prompt(answer.index);
    }

    bool shows_no_target(const Card& card) {
        // The text stays after the label's timer has hidden it.
        return card.error_label->get_text() ==
               game.services().translation.tr(Card::NO_TARGET_ERROR);
    }
    static std::vector<std::string> ids_of(const std::vector<Card*>& pile) {
        std::vector<std::string> ids;
        for (const Card* card : pile)
            ids.push_back(card->card_id);
        return ids;
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    int prompts = 0;
};

}  // namespace hitstand_test
