/*
 * Checks the tarot draw on its own, then plays readings through the named choices "turn_N" and
 * "keep_N", and compares two scenes with golden pictures. Turning a card in a first reading draws
 * its tarot from the rewards stream. Keeping one card leaves the others in the run state's
 * fortune_teller_cards, and the next visit builds its mat from that list, so the order of visits
 * matters. Later visits draw nothing and show the other face of what was stored. The visits are
 * told apart by event type, not by a counter.
 */
#include "game/events/event_fortune_teller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/catalogue/card_list.h"
#include "game/events/event_cards.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "tests/events/card_game_fixture.h"
#include "tests/support/golden.h"

namespace {

using event_test::CardGameTest;
using game::EventFortuneTeller;
using game::EventFortuneTellerThree;
using game::EventFortuneTellerTwo;
using Slots = std::vector<std::optional<std::string>>;
namespace tarot = game::tarot_reading;

class FortuneTellerTest : public CardGameTest {
  protected:
    // Sets one key and writes the record back, so its other entries survive. Difficulty 0 already
    // counts as a win: the tests below rely on the default to take a tarot out of the never-won
    // ones.
    void mark_won(const std::string& id, int difficulty = 0) {
        engine::VariantMap record = services().meta.card_unlocks_dict.get(id).as_map();
        record.set("highest_difficulty_won_with", difficulty);
        services().meta.card_unlocks_dict.set(id, record);
    }
    // The ids passed in are left as they are, not reset to never won. An empty list marks the
    // whole tarot pool as won.
    void mark_all_won_but(const std::vector<std::string>& never_won) {
        for (const std::string& id : services().cards.tarot_cards())
            if (std::find(never_won.begin(), never_won.end(), id) == never_won.end()) mark_won(id);
    }

    // The two seconds let the opening play before the first click. Whatever the event reads, such
    // as the stored cards or the dialogue box, must be in place before this call.
    template <typename T = EventFortuneTeller>
    T* open() {
        T* event = add_event(std::make_unique<T>());
        settle(2.0);
        return event;
    }

    // Skips cards already turned, so it can also finish a reading that a test has begun. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void turn_all(EventFortuneTeller& event) {
        for (int slot = 0; slot < 3; ++slot) {
            if (!event.card_flipped[static_cast<size_t>(slot)]) {
                ASSERT_TRUE(click(event, "turn_" + std::to_string(slot))) << slot;
            }
        }
    }
};

// --- the draw ---

TEST_F(FortuneTellerTest, OrientationsPairByPositionAndEveryTarotHasItsLine) {
    ASSERT_EQ(services().cards.tarot_cards().size(), 44u);
    // Partners share an index in the two arrays, so reordering one of them alone breaks the
    // pairing. Both directions are checked.
    for (size_t i = 0; i < tarot::UPRIGHT.size(); ++i) {
        EXPECT_EQ(tarot::other_orientation(tarot::UPRIGHT[i]), std::string(tarot::REVERSED[i]));
        EXPECT_EQ(tarot::other_orientation(tarot::REVERSED[i]), std::string(tarot::UPRIGHT[i]));
    }
    // An id that is no tarot has no partner. The tests below dereference the result, which holds
    // only for tarot ids.
    EXPECT_EQ(tarot::other_orientation("001"), std::nullopt);
    EXPECT_EQ(tarot::get_tarot_message("130"), "EVENT_FORTUNE_TELLER_TAROT_FLAVOUR_JUSTICE");
    EXPECT_EQ(tarot::get_tarot_message("295"), "EVENT_FORTUNE_TELLER_TAROT_FLAVOUR_REVERSED_FOOL");
    EXPECT_EQ(tarot::get_tarot_message("175"), "");
    for (const std::string& id : services().cards.tarot_cards()) {
        const std::string key = tarot::get_tarot_message(id);
        // A translation that is missing shows itself by tr() handing back the key.
        EXPECT_NE(services().translation.tr(key), key) << id << " has no English line";
    }
}

TEST_F(FortuneTellerTest, DrawsTakeOneOrTwoNumbersPlusOnePerRedraw) {
    auto& rng = services().rng.rewards_rng;
    auto& cards = services().cards;
    // Counts the numbers drawn since a saved state by replaying a copy from there until the states
    // meet; the live generator is not advanced. The cap makes a state that is never met return
    // 1000 instead of looping on.
    const auto draws_between = [&](uint64_t before) {
        engine::RandomNumberGenerator copy;
        copy.set_state(before);
        int n = 0;
        while (copy.get_state() != rng.get_state() && n < 1000) {
            copy.randi();
            ++n;
        }
        return n;
    };
    const uint64_t s0 = rng.get_state();
    const uint64_t events_before = services().rng.events_rng.get_state();
    tarot::draw_tarot(cards, rng, {}, {});
    // With no never-won tarots given, one number picks the card.
    EXPECT_EQ(draws_between(s0), 1);

    const uint64_t s1 = rng.get_state();
    EXPECT_EQ(tarot::draw_tarot(cards, rng, {"140"}, {}), "140");
    // A never-won list costs a second number, even when it holds a single id.
    EXPECT_EQ(draws_between(s1), 2);

    // The only never-won tarot is barred: redraws come from the whole pool.
    const uint64_t s2 = rng.get_state();
    const std::string redrawn = tarot::draw_tarot(cards, rng, {"140"}, {"140"});
    EXPECT_NE(redrawn, "140");
    // Two numbers lead to the barred "140", and at least one redraw follows, so three is the
    // minimum. The whole pool still contains "140", so a redraw may hit it again and the count has
    // no fixed value.
    EXPECT_GE(draws_between(s2), 3);
    // The draw uses only the generator it is handed.
    EXPECT_EQ(services().rng.events_rng.get_state(), events_before);
}

TEST_F(FortuneTellerTest, ADrawWithEveryTarotBarredStillEnds) {
    const auto& pool = services().cards.tarot_cards();
    const std::vector<std::string> barred(pool.begin(), pool.end());
    // No permitted card exists here, so the redraws must give up at some point. The result is then
    // itself a barred card, and the check asks only that it is a tarot.
    const std::string tarot_drawn =
        tarot::draw_tarot(services().cards, services().rng.rewards_rng, {}, barred);
    EXPECT_NE(std::find(pool.begin(), pool.end(), tarot_drawn), pool.end());
}

TEST_F(FortuneTellerTest, AReadingShowsThreeTarotsNeverBothFacesOfOneArcanum) {
    mark_all_won_but({});
    for (int reading = 0; reading < 20; ++reading) {
        auto* event = open();
        turn_all(*event);
        std::set<std::string> arcana;
        for (const auto& slot : event->card_id_array) {
            ASSERT_TRUE(slot.has_value());
            const std::string other = *tarot::other_orientation(*slot);
            // The smaller id of a pair stands for both faces, so two faces of one arcanum would
            // collapse into one entry and leave a set of 2 instead of 3.
            arcana.insert(std::min(*slot, other));
        }
        EXPECT_EQ(arcana.size(), 3u);
        // Each turned card adds one entry to the list.
        EXPECT_EQ(event->invalid_tarots.size(), 3u);
        event->queue_free();
        step();
    }
}

TEST_F(FortuneTellerTest, TheOneNeverWonTarotComesFirstAndItsOtherFaceNever) {
    mark_all_won_but({"137", "288"});
    auto* event = open();
    // Starting with the last slot shows that "first" means the first card turned, not the
    // leftmost: the tarot is drawn on the turn.
    ASSERT_TRUE(click(*event, "turn_2"));
    const std::string first = event->card_id_array[2].value_or("");
    EXPECT_TRUE(first == "137" || first == "288") << first;
    EXPECT_EQ(event->cards[2]->card_id, first);
    EXPECT_EQ(event->card_label->get_text(),
              services().translation.tr(tarot::get_tarot_message(first)));
    turn_all(*event);
    for (const auto& slot : event->card_id_array) {
        if (slot != first) {
            EXPECT_NE(*slot, *tarot::other_orientation(first));
        }
    }
}

TEST_F(FortuneTellerTest, ATurnedCardTurnsOnceAndEachLineReplacesTheLast) {
    auto* event = open();
    ASSERT_TRUE(click(*event, "turn_0"));
    const auto first = event->card_id_array[0];
    const uint64_t state = services().rng.rewards_rng.get_state();
    // A turned card is no longer offered, and a direct click changes nothing.
    EXPECT_FALSE(click(*event, "turn_0"));
    // Calls the handler past the check for offered choices, so the handler itself must ignore a
    // turned card. The unchanged generator state below proves that no tarot was drawn and
    // discarded.
    event->_on_CardBack_clicked(0);
    EXPECT_EQ(event->card_id_array[0], first);
    EXPECT_EQ(services().rng.rewards_rng.get_state(), state);

    settle(2.0);  // the first line fades
    ASSERT_TRUE(click(*event, "turn_1"));
    // The new line must start at full opacity, whatever the fade of the line before it had
    // reached.
    EXPECT_DOUBLE_EQ(event->card_label->get_modulate().a, 1.0);
    EXPECT_EQ(event->card_label->get_text(),
              services().translation.tr(tarot::get_tarot_message(*event->card_id_array[1])));
    EXPECT_EQ(event->explanation_label->get_text(),
              services().translation.tr(EventFortuneTeller::DESCRIPTION));
    // Only the third turn completes the reading, and the explanation then changes from describing
    // to asking for a choice.
    ASSERT_TRUE(click(*event, "turn_2"));
    EXPECT_EQ(event->explanation_label->get_text(),
              services().translation.tr(EventFortuneTeller::SELECT_TAROT));
    settle(EventFortuneTeller::CARD_LABEL_TIME + 1.0);
    EXPECT_DOUBLE_EQ(event->card_label->get_modulate().a, 0.0);
}

// A card not yet turned lies face down, and its tooltip tells what turning it does; a turned
// card's tells its tarot.
TEST_F(FortuneTellerTest, AFaceDownCardsTooltipReadsTheHoverText) {
    auto* event = open();
    // The pointer first goes to a spot away from the cards, so each reading comes from a fresh
    // hover and not from the tooltip left by the previous card.
    auto tooltip_of = [&](int slot) {
        game.input().move_pointer({600, 200});
        settle(0.5);
        game.input().move_pointer(game::card_click_point(*event->cards[static_cast<size_t>(slot)]));
        settle(0.5);
        const auto& record = event->hover_panel->hover_bubble->current_card_data;
        return record ? record->name + " / " + record->description : std::string("none");
    };
    const std::string face_down =
        "??? / " + services().translation.tr(EventFortuneTeller::HOVER_TAROT);
    EXPECT_EQ(tooltip_of(0), face_down);
    ASSERT_TRUE(click(*event, "turn_0"));
    settle(1.0);
    const std::string turned = tooltip_of(0);
    EXPECT_EQ(turned.find("???"), std::string::npos) << turned;
    EXPECT_EQ(tooltip_of(1), face_down);
}

TEST_F(FortuneTellerTest, RerollsNeverBarEveryTarot) {
    auto* event = open();
    // Three new entries a round would make 90 after thirty rounds, more than the 44 tarots, if
    // rerolls did not cut the list back.
    for (int round = 0; round < 30; ++round) {
        turn_all(*event);
        // Six is three entries carried over from the last mat plus three for the cards just
        // turned; the first round reaches only three.
        ASSERT_LE(event->invalid_tarots.size(), 6u) << round;
        event->cheat_reroll();
        // The list starts again from the three cards on the mat.
        ASSERT_EQ(event->invalid_tarots.size(), 3u);
        EXPECT_FALSE(event->card_flipped[0]);
        settle(2.0);
    }
    turn_all(*event);
    ASSERT_TRUE(click(*event, "keep_0"));
    settle();
    EXPECT_EQ(completed, 1);
}

// --- the three visits ---

TEST_F(FortuneTellerTest, TheTarotsPassedOverTravelToTheLandlord) {
    // First visit: A, B, C; the player keeps B.
    auto* first = open();
    turn_all(*first);
    const std::string a = *first->card_id_array[0];
    const std::string b = *first->card_id_array[1];
    const std::string c = *first->card_id_array[2];
    ASSERT_TRUE(click(*first, "keep_1"));
    settle();
    EXPECT_EQ(completed, 1);
    // The kept card leaves a gap, so the other two stay in their own slots. The next visit uses
    // these positions to decide which cards to show.
    EXPECT_EQ(run_state().fortune_teller_cards, (Slots{a, std::nullopt, c}));
    EXPECT_EQ(deck_ids(), std::vector<std::string>{b});
    EXPECT_EQ(run->cards_animated, (std::vector<std::vector<std::string>>{{b}}));
    first->queue_free();
    step();

    // Second visit: the other faces of A and C, the middle card hidden; the player keeps A's.
    const uint64_t streams = services().rng.rewards_rng.get_state();
    auto* second = open<EventFortuneTellerTwo>();
    EXPECT_FALSE(second->cards[1]->is_visible());
    EXPECT_EQ(hitstand_test::offered_choice_names(*second),
              (std::vector<std::string>{"turn_0", "turn_2"}));
    ASSERT_TRUE(click(*second, "turn_0"));
    EXPECT_EQ(second->explanation_label->get_text(),
              services().translation.tr(EventFortuneTeller::DESCRIPTION));
    ASSERT_TRUE(click(*second, "turn_2"));
    EXPECT_EQ(second->explanation_label->get_text(),
              services().translation.tr(EventFortuneTeller::SELECT_TAROT));
    EXPECT_EQ(second->cards[0]->card_id, *tarot::other_orientation(a));
    EXPECT_EQ(second->cards[2]->card_id, *tarot::other_orientation(c));
    ASSERT_TRUE(click(*second, "keep_0"));
    settle();
    EXPECT_EQ(completed, 2);
    // The list now holds the face shown on this visit, not the one from the first. That is why the
    // third visit, turning it over again, arrives back at C.
    EXPECT_EQ(run_state().fortune_teller_cards,
              (Slots{std::nullopt, std::nullopt, *tarot::other_orientation(c)}));
    EXPECT_EQ(deck_ids(), (std::vector<std::string>{b, *tarot::other_orientation(a)}));
    second->queue_free();
    step();

    // Third visit: C again, in its first-visit face; the landlord takes it.
    auto* box = run->make_child<game::DialogueManager>();
    // The landlord's line goes to this box, and the event ends only after the box is cleared, so
    // it must be set before the visit opens.
    run->dialogue_manager = box;
    auto* third = open<EventFortuneTellerThree>();
    EXPECT_EQ(hitstand_test::offered_choice_names(*third), std::vector<std::string>{"turn_2"});
    ASSERT_TRUE(click(*third, "turn_2"));
    EXPECT_EQ(third->cards[2]->card_id, c);
    ASSERT_TRUE(click(*third, "keep_2"));
    settle(2.0);
    ASSERT_NE(third->landlord_id_card, nullptr);
    EXPECT_EQ(third->landlord_id_card->get_position(),
              EventFortuneTeller::ID_CARD_POSITION + EventFortuneTeller::LANDLORD_OFFSET);
    EXPECT_TRUE(box->showing_dialogue);
    EXPECT_TRUE(hitstand_test::offered_choice_names(*third).empty());
    EXPECT_EQ(completed, 2);
    box->clear_dialogue_text();
    settle();
    EXPECT_EQ(completed, 3);
    // The list shrinks to a single entry at index 0; the slot number 2 is not kept.
    EXPECT_EQ(run_state().fortune_teller_cards, (Slots{c}));
    // The landlord's card does not join the deck, which still holds the two cards kept earlier.
    EXPECT_EQ(deck_ids().size(), 2u);
    // Unchanged since before the second visit: both later visits take their cards from the list
    // and draw no number.
    EXPECT_EQ(services().rng.rewards_rng.get_state(), streams);
}

TEST_F(FortuneTellerTest, ALaterVisitWithNothingStoredEndsOnceTheStartLineIsRead) {
    struct Case {
        const char* what;
        Slots stored;
    };
    const Case cases[] = {
        {"an old save without the list", {}},
        {"only gaps", {std::nullopt, std::nullopt, std::nullopt}},
        {"damaged entries", {std::string("001"), std::string("nonsense")}},
    };
    auto* box = run->make_child<game::DialogueManager>();
    run->dialogue_manager = box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        completed = 0;
        run_state().fortune_teller_cards = c.stored;
        // Added without open(), whose two-second wait would pass before the start line is in the
        // box.
        auto* event = add_event(std::make_unique<EventFortuneTellerTwo>());
        box->set_dialogue_text("EVENT_FORTUNE_TELLER_TWO_START");  // as the run controller does
        settle(1.0);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(hitstand_test::offered_choice_names(*event).empty());
        box->clear_dialogue_text();
        step(2);
        EXPECT_EQ(completed, 1);
        event->queue_free();
        step();
    }
    // A short list shows what it has.
    completed = 0;
    run_state().fortune_teller_cards = {std::string("130")};
    auto* event = open<EventFortuneTellerTwo>();
    EXPECT_EQ(hitstand_test::offered_choice_names(*event), std::vector<std::string>{"turn_0"});
}

TEST_F(FortuneTellerTest, AReadingHalfwayGolden) {
    lay_golden_table("tavern", 40);
    // A fixed state makes the same tarots come up on each run, as the picture requires.
    services().rng.rewards_rng.set_state(7);
    auto* event = open();
    ASSERT_TRUE(click(*event, "turn_0"));
    ASSERT_TRUE(click(*event, "turn_1"));
    settle(1);
    // The pointer rests on the card still face down.
    game.input().move_pointer(event->offered_choices()[0].point);
    settle(1);
    expect_matches_golden(game.snapshot(), "events/fortune_teller_halfway");
}

TEST_F(FortuneTellerTest, TheLandlordTakesTheLastCardGolden) {
    lay_golden_table("landlords_office", 40);
    auto* box = run->make_child<game::DialogueManager>();
    run->dialogue_manager = box;
    // The only stored card sits in the middle, so slot 1 is the one to turn. The picture shows its
    // other face, not "289" itself.
    run_state().fortune_teller_cards = {std::nullopt, std::string("289"), std::nullopt};
    auto* event = open<EventFortuneTellerThree>();
    run->move_child(box, run->get_child_count() - 1);  // the run screen's box is drawn on top
    ASSERT_TRUE(click(*event, "turn_1"));
    ASSERT_TRUE(click(*event, "keep_1"));
    game.input().move_pointer({600, 200});
    // The box is left uncleared, so the event is still waiting with the landlord's line on screen
    // when the picture is taken.
    settle(3.0);
    expect_matches_golden(game.snapshot(), "events/fortune_teller_landlord");
}

}  // namespace
