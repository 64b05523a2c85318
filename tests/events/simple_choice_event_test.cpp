// The plain-choice host: its table of positions, the deal of a sub-event's choices in key order,
// the tint, the choices that are not offered, clicks during the deal, and the collection that
// comes before the room's end.

#include "game/events/simple_choice_event.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/widgets/card_material.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::ChoiceDictionary;
using game::SimpleChoiceEvent;
using hitstand_test::choice;
using hitstand_test::ScriptedSubEvent;

class SimpleChoiceEventTest : public EventTest {
  protected:
    // A host on the run screen, started with a scripted sub-event of this table.
    ScriptedSubEvent* start(ChoiceDictionary table, std::string description = "") {
        host = add_event(std::make_unique<SimpleChoiceEvent>());
        host->event_initialised.connect(
            [this] { cards_at_initialised = host->action_cards().size(); }, run);
        auto sub = std::make_unique<ScriptedSubEvent>(std::move(table), std::move(description));
        ScriptedSubEvent* raw = sub.get();
        host->start_sub_event(std::move(sub));
        return raw;
    }
    std::vector<double> xs() {
        std::vector<double> result;
        for (Card* card : host->action_cards())
            result.push_back(card->get_position().x);
        return result;
    }
    std::vector<std::string> names() {
        std::vector<std::string> result;
        for (Card* card : host->action_cards())
            result.push_back(card->card_name);
        return result;
    }

    SimpleChoiceEvent* host = nullptr;
    size_t cards_at_initialised = 0;
};

TEST(SimpleChoicePositions, RowsOfOneToFourAndNoneBeyond) {
    const std::vector<std::vector<double>> rows = {
        {292}, {259, 324}, {227, 292, 357}, {193, 258, 323, 388}};
    for (size_t n = 1; n <= rows.size(); ++n) {
        std::vector<Vector2> places = SimpleChoiceEvent::choice_positions(static_cast<int>(n));
        ASSERT_EQ(places.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(places[i].x, rows[n - 1][i]) << n << " cards, card " << i;
            EXPECT_EQ(places[i].y, 135);
        }
    }
    EXPECT_TRUE(SimpleChoiceEvent::choice_positions(5).empty());
    EXPECT_TRUE(SimpleChoiceEvent::choice_positions(0).empty());
}

TEST_F(SimpleChoiceEventTest, DealsOneActionCardPerChoiceInKeyOrderToTheRowPositions) {
    // Written out of order, and one key past a gap that is never read.
    ChoiceDictionary table;
    table["4"] = choice("FOURTH");
    table["2"] = choice("SECOND", "red");
    table["6"] = choice("AFTER_THE_GAP");
    table["1"] = choice("FIRST");
    table["3"] = choice("THIRD", "green");
    ScriptedSubEvent* sub = start(table, "EVENT_LEAVE_DESCRIPTION");
    // Input opens at once, while the cards still fly in, and the cards exist by then.
    step();
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(cards_at_initialised, 4u);
    EXPECT_EQ(sub->initialised, 1);
    EXPECT_TRUE(host->is_dealing());
    for (Card* card : host->action_cards())
        EXPECT_TRUE(card->is_in_group("choices"));
    settle();
    EXPECT_FALSE(host->is_dealing());
    EXPECT_EQ(names(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD", "FOURTH"}));
    EXPECT_EQ(xs(), (std::vector<double>{193, 258, 323, 388}));
    for (Card* card : host->action_cards()) {
        EXPECT_EQ(card->card_id, "175");
        EXPECT_EQ(card->get_position().y, 135);
        EXPECT_FALSE(card->show_value);
        EXPECT_EQ(card->card_description, card->card_name + "_DESCRIPTION");
    }
    // Grey keeps the card shader; red and green take a colour-change material of their own.
    auto material_of = [&](int i) { return host->action_cards()[i]->card_art_sprite->get_material(); };
    EXPECT_EQ(std::dynamic_pointer_cast<game::ColourChangeMaterial>(material_of(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::ColourChangeMaterial>(material_of(1)), nullptr);
    EXPECT_NE(material_of(1), material_of(2));
    EXPECT_EQ(host->event_description_label->get_text(),
              "[center]" + game::Services::translate("EVENT_LEAVE_DESCRIPTION") + "[/center]");
    EXPECT_EQ(completed, 0);
}

TEST_F(SimpleChoiceEventTest, CustomPositionsAreKeptInKeyOrderWhateverTheCount) {
    ChoiceDictionary table;
    const std::vector<Vector2> places = {{40, 30}, {140, 60}, {240, 90}, {340, 120}, {440, 150}};
    for (size_t i = 0; i < places.size(); ++i) {
        table[std::to_string(i + 1)] = choice("C" + std::to_string(i + 1));
        table[std::to_string(i + 1)].custom_position = places[i];
    }
    start(table);
    settle();
    std::vector<Card*> cards = host->action_cards();
    ASSERT_EQ(cards.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(cards[i]->card_name, "C" + std::to_string(i + 1));
        EXPECT_EQ(cards[i]->get_position(), places[i]);
    }
}

TEST_F(SimpleChoiceEventTest, AChoiceThatIsNotOfferedIsNotDealtAndTheRowCloses) {
    ChoiceDictionary table;
    table["1"] = choice("PAY");
    table["2"] = choice("PICK_A_CARD");
    // Needs a card of the deck, and the deck is empty.
    table["2"].offered = [this] { return run_state().deck.size() > 0; };
    table["3"] = choice("LEAVE");
    start(table);
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"PAY", "LEAVE"}));
    EXPECT_EQ(xs(), (std::vector<double>{259, 324}));
}

TEST_F(SimpleChoiceEventTest, MoreThanFourChoicesWithoutPositionsSaySoAndStillComeToTheTable) {
    std::vector<std::string> lines;
    engine::LogCapture capture([&](std::string_view line, bool) { lines.emplace_back(line); });
    ChoiceDictionary table;
    for (int i = 1; i <= 5; ++i)
        table[std::to_string(i)] = choice("C" + std::to_string(i));
    start(table);
    settle();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "NO CARD CHOICE START POSITION DEFINED FOR THIS MANY OPTIONS!! Number of options was: 5");
    EXPECT_EQ(xs(), (std::vector<double>{162, 227, 292, 357, 422}));
}

TEST_F(SimpleChoiceEventTest, AClickDuringTheDealReachesTheSubEventAndTheRoomEndsAfterTheDeal) {
    ChoiceDictionary table;
    table["1"] = choice("FIRST");
    table["2"] = choice("SECOND");
    table["3"] = choice("THIRD");
    ScriptedSubEvent* sub = start(table);
    // The first card has landed; the others are still on their way.
    game.step_for(0.3);
    Card* first = host->action_cards()[0];
    ASSERT_EQ(first->get_position(), Vector2(227, 135));
    ASSERT_TRUE(host->is_dealing());
    std::vector<Vector2> at_end;
    bool moving_at_end = true;
    host->event_completed.connect(
        [&] {
            moving_at_end = host->is_moving();
            for (Card* card : host->action_cards())
                at_end.push_back(card->get_position());
        },
        run);
    click_at(middle_of(*first));
    EXPECT_EQ(sub->clicks, std::vector<std::string>{"FIRST"});
    // The room waits for the deal, then collects its cards, and only then reports its end.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(host->is_dealing());
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(moving_at_end);
    ASSERT_EQ(at_end.size(), 3u);
    for (Vector2 p : at_end)
        EXPECT_EQ(p, game::SystemParameters::DEALER_POSITION);
    // Clicks after the end reach nobody; the end is reported once.
    EXPECT_TRUE(host->offered_choices().empty());
    sub->finish();
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sub->clicks.size(), 1u);
}

TEST_F(SimpleChoiceEventTest, AChoiceLandingUnderARestingPointerWhileInputIsClosedTakesTheClick) {
    ChoiceDictionary table;
    table["1"] = choice("ONLY");
    // Where the one choice lands; the pointer stays there from the room before.
    const Vector2 resting = SimpleChoiceEvent::choice_positions(1)[0] + Vector2(28, 44);
    game.input().move_pointer(resting);
    ScriptedSubEvent* sub = start(table);
    // The sub-event closes input for an opening line while the card is dealt.
    game.services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
    settle();
    ASSERT_EQ(state(), States::NO_INTERACTION);
    game.services().interaction_state()->set_interaction_state(States::PLAYING);
    settle();
    ASSERT_TRUE(host->action_cards()[0]->hover_area->is_hovered());
    click_at(resting);
    EXPECT_EQ(sub->clicks, std::vector<std::string>{"ONLY"});
}

TEST_F(SimpleChoiceEventTest, TheCardsFlyBackOneAfterAnotherBeforeTheRoomEnds) {
    ChoiceDictionary table;
    table["1"] = choice("STAY");
    table["2"] = choice("GO");
    ScriptedSubEvent* sub = start(table);
    settle();
    int movements = 0;
    host->card_movement_complete.connect([&] { ++movements; }, run);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *host, "GO"));
    EXPECT_EQ(sub->clicks, std::vector<std::string>{"GO"});
    // One card is on its way home, the other still waits its turn.
    game.step_for(0.15);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(host->action_cards()[1]->get_position(), Vector2(324, 135));
    EXPECT_NE(host->action_cards()[0]->get_position(), Vector2(259, 135));
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(movements, 1);
}

TEST_F(SimpleChoiceEventTest, ARoomWhoseSubEventDoesNotExistOffersOnlyItsWayOut) {
    std::vector<std::string> errors;
    engine::LogCapture capture([&](std::string_view line, bool error) {
        if (error) errors.emplace_back(line);
    });
    host = add_event(std::make_unique<SimpleChoiceEvent>());
    ASSERT_TRUE(host->is_started_by_name());
    host->initialise_event("EventNobodyWrote");
    settle();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("EventNobodyWrote"), std::string::npos);
    EXPECT_EQ(hitstand_test::offered_choice_names(*host),
              std::vector<std::string>{std::string(SimpleChoiceEvent::LEAVE_NAME)});
    EXPECT_TRUE(game.rests_at_decision_point());
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *host, SimpleChoiceEvent::LEAVE_NAME));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace event_test
