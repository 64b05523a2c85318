// The next-floor choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/hover_controller.h"
#include "game/widgets/background_scene.h"
#include "tests/run/choice_ui_fixture.h"

namespace choice_ui_test {
namespace {

using game::SystemParameters;

// Sets up a run at a given floor and path, shows the next-floor cards, and checks which floors are
// laid out, where, with which tooltip, and what picking one does to the run. show() writes the run
// state before it builds the screen, and shown() flattens the cards into plain values in layout
// order for comparison. Picks are made by emitting the card's click signal, so no pointer position
// matters. Tests that show several screens in one game free the old one and step a frame before
// the next.
struct Shown {
    std::string name;
    std::string tooltip;
    bool clickable;
    Vector2 position;
};

class LandCardScreenTest : public ChoiceUITest {
  protected:
    void show(const std::string& floor, const std::string& path) {
        run_state().floor_name = floor;
        run_state().floor_path = path;
        // The room list starts out filled, with one empty slot in it, so that finding it empty
        // after a pick proves that the pick cleared it.
        run_state().floor_rooms_array = {std::string("tavern_encounter_1"), std::nullopt};
        add_screen();
        ui->show_land_cards();
        settle(3);
    }
    std::vector<Card*> land_cards() { return ChoiceUI::cards_of(ui->land_card_choice); }
    // Finds the first card with this name key. A missing floor is recorded as a failure with its
    // name, so ask only for floors on the path being shown.
    Card* land_card(const std::string& name) {
        for (Card* card : land_cards())
            if (card->card_name == name) return card;
        ADD_FAILURE() << "no land card " << name;
        return nullptr;
    }
    // Clickable is read from the number of connections on card_clicked: none or one counts as not
    // clickable, two or more as clickable. A listener added to every card can therefore shift this
    // result.
    std::vector<Shown> shown() {
        std::vector<Shown> out;
        for (Card* card : land_cards())
            out.push_back({card->card_name, card->card_description,
                           card->card_clicked.connection_count() > 1, card->get_position()});
        return out;
    }
};

// The three tooltip keys stand for a floor's place on the path: reached already, next to choose,
// or further ahead. The path test also derives the expected state from them: kNext means
// clickable, kAhead means locked.
constexpr const char* kDone = "EVENT_CHOOSE_FLOOR_HOVER_COMPLETED";
constexpr const char* kNext = "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE";
constexpr const char* kAhead = "EVENT_CHOOSE_FLOOR_HOVER_LOCKED";

TEST_F(LandCardScreenTest, TheTavernLeadsToTheLoungeAndTheBasement) {
    show("tavern", "");
    const std::vector<Shown> cards = shown();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].name, "FLOOR_NAME_TAVERN");
    EXPECT_EQ(cards[0].tooltip, kDone);
    EXPECT_FALSE(cards[0].clickable);
    EXPECT_EQ(cards[0].position, Vector2(160, 159));
    EXPECT_EQ(cards[1].name, "FLOOR_NAME_BASEMENT");
    // The two choices lie 44 below and 44 above the tavern's y of 159, at 203 and 115, and the
    // lower one comes first in the list.
    EXPECT_EQ(cards[1].position, Vector2(315, 203));
    EXPECT_EQ(cards[2].name, "FLOOR_NAME_LOUNGE");
    EXPECT_EQ(cards[2].position, Vector2(315, 115));
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(cards[i].tooltip, kNext);
        EXPECT_TRUE(cards[i].clickable);
    }
    EXPECT_EQ(ui->explanation_label->get_position(), ChoiceUI::TAVERN_LABEL_POSITION);
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(LandCardScreenTest, APathShowsTheFloorsBehindGreyTheNextOneOpenAndTheRestLocked) {
    struct Case {
        const char* floor;
        const char* path;
        std::vector<std::string> names;
        std::vector<std::string> tooltips;
    };
    const std::vector<std::string> up = {"FLOOR_NAME_TAVERN", "FLOOR_NAME_LOUNGE",
                                         "FLOOR_NAME_VIP_AREA", "FLOOR_NAME_HEAD_OFFICE",
                                         "FLOOR_NAME_UPWARD"};
    const std::vector<std::string> down = {"FLOOR_NAME_TAVERN", "FLOOR_NAME_BASEMENT",
                                           "FLOOR_NAME_UNDERGROUND_CASINO", "FLOOR_NAME_DUNGEON",
                                           "FLOOR_NAME_DOWNWARD"};
    // The current floor counts as completed too. The lounge is at index 1 of the way up, so 0 and
    // 1 are done, 2 is next, and 3 and 4 are locked.
    const std::vector<Case> cases = {
        {"lounge", "up", up, {kDone, kDone, kNext, kAhead, kAhead}},
        {"head_office", "up", up, {kDone, kDone, kDone, kDone, kNext}},
        {"dungeon", "down", down, {kDone, kDone, kDone, kDone, kNext}},
        // After the change of direction from the VIP area: the casino on the way down.
        {"underground_casino", "down", down, {kDone, kDone, kDone, kNext, kAhead}},
        // A path that does not hold the floor: the floor's own path is shown.
        {"underground_casino", "up", down, {kDone, kDone, kDone, kNext, kAhead}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floor) + " " + c.path);
        show(c.floor, c.path);
        const std::vector<Shown> cards = shown();
        ASSERT_EQ(cards.size(), 5u);
        // The way up rises to the right, the way down falls.
        const bool rising = c.names == up;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(cards[i].name, c.names[i]);
            EXPECT_EQ(cards[i].tooltip, c.tooltips[i]) << i;
            EXPECT_EQ(cards[i].clickable, c.tooltips[i] == std::string(kNext)) << i;
            // The middle card lies at y 135 and its neighbours 8 apart. Going up, the row runs
            // 151, 143, 135, 127, 119; going down, the same values in reverse. x runs 4, 124, 244,
            // 364, 484 either way.
            const double y = 135 + (rising ? -1.0 : 1.0) * (static_cast<double>(i) - 2) * 8;
            EXPECT_EQ(cards[i].position, Vector2(4 + 120.0 * static_cast<double>(i), y)) << i;
        }
        // The lock is not part of Shown, so it is read from the live cards. Completed floors take
        // no click either, but they are not locked.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(land_cards()[i]->card_locked, c.tooltips[i] == std::string(kAhead)) << i;
        ui->queue_free();
        step();
    }
}

// Each end offers a single card instead of a row of five. Picking it changes the floor but keeps
// the path, so the run still knows which way it came.
TEST_F(LandCardScreenTest, TheEndOfAPathWithTheLastChipLeadsToTheLandlordsOffice) {
    for (const char* floor : {"upward", "downward"}) {
        SCOPED_TRACE(floor);
        show(floor, std::string(floor) == "upward" ? "up" : "down");
        const std::vector<Shown> cards = shown();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].name, "FLOOR_NAME_LANDLORDS_OFFICE");
        EXPECT_EQ(cards[0].position, Vector2(248, 145));
        EXPECT_TRUE(cards[0].clickable);
        land_card("FLOOR_NAME_LANDLORDS_OFFICE")->card_clicked.emit();
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(run_state().floor_name, "landlords_office");
        EXPECT_EQ(run_state().floor_path, std::string(floor) == "upward" ? "up" : "down");
        ui->queue_free();
        step();
    }
}

TEST_F(LandCardScreenTest, ChoosingAFloorSetsItCollectsTheOthersAndFadesInItsMat) {
    struct Case {
        const char* from;
        const char* path;
        const char* card;
        const char* floor;
        const char* new_path;
    };
    for (const Case c : {Case{"tavern", "", "FLOOR_NAME_LOUNGE", "lounge", "up"},
                         Case{"tavern", "", "FLOOR_NAME_BASEMENT", "basement", "down"},
                         Case{"lounge", "up", "FLOOR_NAME_VIP_AREA", "vip_area", "up"},
                         Case{"dungeon", "down", "FLOOR_NAME_DOWNWARD", "downward", "down"}}) {
        SCOPED_TRACE(c.card);
        // The fixture's counter runs on through all the cases, so each one compares with its own
        // starting value.
        const int chosen_before = land_card_chosen;
        show(c.from, c.path);
        Card* chosen = land_card(c.card);
        chosen->card_clicked.emit();
        step(2);
        EXPECT_EQ(run_state().floor_name, c.floor);
        EXPECT_EQ(run_state().floor_path, c.new_path);
        EXPECT_TRUE(run_state().floor_rooms_array.empty());
        // The others leave first, one after another; then the mat and the chosen card.
        const size_t others = land_cards().size() - 1;
        // From the tavern two others leave, from a full row four, so the wait is two or four short
        // moves plus two frames. That is enough for the last of them to arrive, yet early enough
        // to catch the mat less than half faded in.
        game.step_for(static_cast<double>(others) * system().MOVEMENT_TIME_SHORT + 2 * kFrame);
        for (Card* card : land_cards())
            if (card != chosen) {
                EXPECT_EQ(card->get_position(), SystemParameters::LAND_CARD_DEALER_POSITION);
            }
        ASSERT_GE(run->get_child_count(), 2);
        auto* mat = dynamic_cast<game::BackgroundScene*>(run->get_child(1));
        ASSERT_NE(mat, nullptr) << "the new mat lies just above the run screen's first child";
        EXPECT_LT(mat->get_modulate().a, 0.5f);
        EXPECT_EQ(land_card_chosen, chosen_before);
        // The mat is freed during the wait below, so its id is kept now; afterwards the pointer
        // must not be used.
        const engine::ObjectId mat_id = mat->get_instance_id();
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(land_card_chosen, chosen_before + 1);
        EXPECT_EQ(chosen->get_position(), SystemParameters::LAND_CARD_DEALER_POSITION);
        EXPECT_FALSE(engine::is_instance_valid(mat_id)) << "the fading mat is freed";
        ui->queue_free();
        step();
    }
}

TEST_F(LandCardScreenTest, GreyAndLockedCardsShowTheirTooltipButTakeNoClick) {
    show("lounge", "up");
    for (const char* name : {"FLOOR_NAME_TAVERN", "FLOOR_NAME_HEAD_OFFICE"}) {
        Card* card = land_card(name);
        card->card_hover_started.emit(card);
        step();
        EXPECT_TRUE(ui->hover_panel->is_hovered(card)) << name;
        card->card_hover_ended.emit(card);
        // Emitting the signal directly skips the pointer, so only a listener on the card could
        // start a pick. None may: the screen stays idle, and the floor and the counter stay as
        // they were.
        card->card_clicked.emit();
        settle(1);
        EXPECT_FALSE(ui->is_handling());
    }
    EXPECT_EQ(run_state().floor_name, "lounge");
    EXPECT_EQ(land_card_chosen, 0);
}

}  // namespace
}  // namespace choice_ui_test
