#include "game/encounter/choice_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/small_button.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vector2;
using game::Card;
using game::ChoiceController;
using game::ChoiceControllerServices;
using game::ChoiceItem;
using game::ChoiceList;
using hitstand_test::FakeDeckController;
using hitstand_test::FakeGameController;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

constexpr double kFlight = 0.5;  // longer than any card flight at animation speed 1

struct Pick {
    engine::Node* origin;
    ChoiceList list;
    int index;
};

// The Glitched card after it copied another card.
class CopiedEffect : public game::CardEffect {
  public:
    explicit CopiedEffect(std::string id) : id_(std::move(id)) {}
    std::optional<std::string> get_copied_card_effect_id() const override { return id_; }

  private:
    std::string id_;
};

// The Player's side in an encounter, with its three overlays, on a headless game with pointer
// input. Records every pick, dismissal and change of the interaction state.
class ChoiceControllerTest : public ::testing::Test {
  protected:
    ChoiceControllerTest() {
        input = std::make_unique<engine::Input>(game.tree());
        // A click acts at once (with hover clicks on, the first click only shows the tooltip).
        game.services().settings.play_hover_clicks = false;
        game.services().translation.load_csv_text(
            "keys,en\n"
            "CARD_TERMINATE_THE_TOWER_CHOICE_TEXT,Choose the card to create.\n"
            "CARD_RULES_CHOICE_TEXT,Choose whose limit changes.\n"
            "CHOICE_PERMANENTLY_ADD,Add a card to your deck.\n"
            "TEST_YELLOW,Watch out for the {card_yellow_name}.\n");
        encounter = game.tree().get_root()->make_child<FakeGameController>();
        player = encounter->make_child<FakeDeckController>("Player");
        cards = overlay_named("CardChoiceController");
        actions = overlay_named("ActionChoiceController");
        previews = overlay_named("PreviewChoiceController");
        gate().interaction_state_changed.connect([this] { states.push_back(gate().current_state); },
                                                 game.services().interaction_state());
        game.step();
    }

    ChoiceController* overlay_named(const char* name) {
        ChoiceController* overlay =
            player->make_child<ChoiceController>(ChoiceControllerServices::from_current(), name);
        overlay->choice_made_.connect(
            [this](engine::Node* o, const ChoiceList& l, int i) {
                picks.push_back({o, l, i});
            },
            overlay);
        overlay->action_choice_made.connect(
            [this](engine::Node* o, const ChoiceList& l, int i) {
                picks.push_back({o, l, i});
            },
            overlay);
        overlay->choice_made.connect([this](int i) { indices.push_back(i); }, overlay);
        overlay->preview_dismissed.connect([this] { ++dismissals; }, overlay);
        return overlay;
    }

    game::InteractionState& gate() { return *game.services().interaction_state(); }

    // A card of the Player's side, as one in play.
    Card* table_card(std::string_view id, Vector2 at = {250, 184}) {
        auto card = std::make_unique<Card>();
        card->card_art_sprite->distress_frame = 5;
        card->card_art_sprite->distress_flip_h = true;
        card->card_art_sprite->distress_flip_v = false;
        card->card_art_sprite->grime_frame = 7;
        card->card_art_sprite->grime_flip_h = false;
        card->card_art_sprite->grime_flip_v = true;
        EXPECT_TRUE(card->set_card_id(id));
        card->set_position(at);
        return player->add_child(std::move(card));
    }

    void settle(double seconds = kFlight) { game.step_for(seconds); }

    // Points at the canvas point, then clicks there, as the player does.
    void click_at(Vector2 point) {
        game.input().move_pointer(point);
        game.step();
        game.input().click(point);
        game.step();
        game.step();
    }
    void click_offered(ChoiceController* overlay, int index) {
        Card* card = overlay->offered_cards().at(static_cast<size_t>(index));
        click_at(ChoiceController::offered_card_click_point(*card));
    }

    static bool listed_decision(const std::string& what) {
        for (const std::string& wait : engine::pending_waits())
            if (wait.find(what + " (decision)") != std::string::npos) return true;
        return false;
    }

    static std::string label_of(const Card& card) {
        for (engine::Node* child : card.lift_on_hover->get_children())
            if (child->is_in_group("action_choice_label"))
                return static_cast<engine::Label*>(child)->get_text();
        return "";
    }

    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
    FakeGameController* encounter = nullptr;
    FakeDeckController* player = nullptr;
    ChoiceController* cards = nullptr;
    ChoiceController* actions = nullptr;
    ChoiceController* previews = nullptr;
    std::vector<Pick> picks;
    std::vector<int> indices;
    int dismissals = 0;
    std::vector<States> states;
};

// --- fans ---

TEST(ChoiceFanTest, PositionsOfTheEdgeCases) {
    struct Case {
        const char* what;
        bool preview;
        int n, i, jitter;
        Vector2 at;
    };
    const Case cases[] = {
        {"choice of 3, first", false, 3, 0, 0, {158.0 + 2.0 / 3.0, 38}},
        {"choice of 3, middle", false, 3, 1, 0, {291.0 + 2.0 / 3.0, 38}},
        {"choice of 3, last", false, 3, 2, 0, {424.0 + 2.0 / 3.0, 38}},
        {"choice of 3, jitter down", false, 3, 0, 3, {158.0 + 2.0 / 3.0, 41}},
        {"choice of 3, jitter up", false, 3, 2, -3, {424.0 + 2.0 / 3.0, 35}},
        {"choice of 1", false, 1, 0, 0, {292, 38}},
        {"choice of 21, ends sag 9", false, 21, 0, 0, {292 - 10 * 400.0 / 21, 47}},
        {"preview of 1", true, 1, 0, 0, {292, 41}},
        {"preview of 2, not shifted", true, 2, 1, 0, {292 - 87.5 + 140, 46}},
        {"preview of 3, first", true, 3, 0, 0, {227.0 + 1.0 / 3.0, 38}},
        {"preview of 3, middle", true, 3, 1, 0, {320.0 + 2.0 / 3.0, 43}},
        {"preview of 3, last", true, 3, 2, 0, {414, 55}},
        {"preview of 8, whole-number steps", true, 8, 3, 0, {190.875 + 131, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 at = c.preview ? ChoiceController::preview_fan_position(c.n, c.i)
                                     : ChoiceController::choice_fan_position(c.n, c.i, c.jitter);
        EXPECT_NEAR(at.x, c.at.x, 1e-9);
        EXPECT_DOUBLE_EQ(at.y, c.at.y);
    }
}

// 22 cards: two rows of 11; the upper row 5 pixels above its curve, the lower one 70 below its
// own and 5 to the right, so lower card k sits under upper card k.
TEST(ChoiceFanTest, TwentyTwoCardsLieInTwoRows) {
    const double leftmost = 292 - 10.5 * 400.0 / 22;
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const Vector2 upper = ChoiceController::choice_fan_position(22, k, 0);
        const Vector2 lower = ChoiceController::choice_fan_position(22, 11 + k, 0);
        const double curve = std::floor(38 + 0.005 * (k - 5) * (k - 5) * 18);
        EXPECT_NEAR(upper.x, leftmost + 2 * (400 * k / 22), 1e-9);
        EXPECT_DOUBLE_EQ(upper.y, curve - 5);
        EXPECT_NEAR(lower.x, upper.x + 5, 1e-9);
        EXPECT_DOUBLE_EQ(lower.y, curve + 70);
    }
    // The preview's rows: the lower one shifted 5 right and 65 down from its own curve.
    const Vector2 upper = ChoiceController::preview_fan_position(22, 0);
    const Vector2 lower = ChoiceController::preview_fan_position(22, 11);
    EXPECT_NEAR(lower.x, upper.x + 2 * 11 * 406.0 / 22 - 406 + 5, 1e-9);
    EXPECT_DOUBLE_EQ(lower.y,
                     std::floor(38 + 0.00037 * (lower.x - 5 - 195) * (lower.x - 5 - 195)) + 65);
}

// A card choice of three ids from a card in play: the new cards leave the origin card, land on
// the fan and look as worn as the origin.
TEST_F(ChoiceControllerTest, ThreeIdsLeaveTheOriginAndLandOnTheFan) {
    Card* tower = table_card("156");
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(tower, {"157", "158", "159"}, false));
    const std::vector<Card*> offered = cards->offered_cards();
    ASSERT_EQ(offered.size(), 3u);
    for (Card* card : offered)
        EXPECT_EQ(card->get_position(), tower->get_position());
    settle();
    const double xs[] = {158.0 + 2.0 / 3.0, 291.0 + 2.0 / 3.0, 424.0 + 2.0 / 3.0};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Card& card = *offered[i];
        EXPECT_EQ(card.card_id, std::string(1, '1') + std::to_string(57 + i));
        EXPECT_NEAR(card.get_position().x, xs[i], 1e-9);
        EXPECT_GE(card.get_position().y, 35);
        EXPECT_LE(card.get_position().y, 41);
        EXPECT_EQ(card.card_art_sprite->distress_frame, 5);
        EXPECT_EQ(card.card_art_sprite->distress_flip_h, true);
        EXPECT_EQ(card.card_art_sprite->grime_frame, 7);
        EXPECT_EQ(card.card_art_sprite->grime_flip_v, true);
        EXPECT_TRUE(card.is_in_group("choices"));
        EXPECT_EQ(card.get_parent(), cards);
    }
    EXPECT_EQ(cards->choices_original_position_array.size(), 3u);
    EXPECT_EQ(encounter->update_scores_calls, 1);
}

TEST_F(ChoiceControllerTest, TwentyTwoCardsLandInTwoRowsOfEleven) {
    ChoiceList ids;
    for (int i = 0; i < 22; ++i)
        ids.emplace_back(Card::format_card_id(i + 1));
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), ids, false));
    settle();
    const std::vector<Card*> offered = cards->offered_cards();
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const Vector2 upper = offered[static_cast<size_t>(k)]->get_position();
        const Vector2 lower = offered[static_cast<size_t>(11 + k)]->get_position();
        EXPECT_NEAR(lower.x, upper.x + 5, 1e-9);
        // 75 pixels apart on the same curve, give or take each card's own jitter.
        EXPECT_NEAR(lower.y - upper.y, 75, 6);
        EXPECT_LT(upper.y, 50);
        EXPECT_GT(lower.y, 100);
    }
}

// Above 100 cards every card is in place at once; up to 100 they fly from the origin.
TEST_F(ChoiceControllerTest, LargeListsArePlacedAtOnce) {
    for (int n : {100, 101}) {
        SCOPED_TRACE(n);
        ChoiceList ids;
        for (int i = 0; i < n; ++i)
            ids.emplace_back("002");
        ASSERT_TRUE(previews->_on_Player_preview_to_view(player, ids, false, false));
        const Card* last = previews->offered_cards().back();
        const Vector2 target = ChoiceController::preview_fan_position(n, n - 1);
        EXPECT_EQ(last->get_position() == target, n > 100);
        settle();
        EXPECT_EQ(last->get_position(), target);
        previews->_on_BackButton_pressed();
        game.step();
    }
}

// --- order ---

// With the order hidden the overlay offers, and reports, its own list sorted by collection
// order: equal cards keep their pile order, different cards of equal order go by id, and the
// picked item is list[index] of the reported list, the caller's own card.
TEST_F(ChoiceControllerTest, HiddenOrderIsSortedAndTheIndexFitsTheReportedList) {
    Card* heart_ace = table_card("040", {100, 184});
    Card* two_a = table_card("002", {150, 184});
    Card* lizard = table_card("153", {200, 184});
    Card* two_b = table_card("002", {250, 184});
    Card* twin_237 = table_card("237", {300, 184});
    Card* twin_236 = table_card("236", {350, 184});
    const ChoiceList pile{heart_ace, two_a, lizard, two_b, twin_237, twin_236};
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("266"), pile, true));
    EXPECT_EQ(cards->order_label->get_text(),
              game::Services::translate("CHOICE_ORDER_INTERNAL_ID"));
    const ChoiceList sorted{two_a, two_b, heart_ace, twin_236, twin_237, lizard};
    EXPECT_EQ(cards->choices, sorted);
    settle();

    // The copy shown at index 3 is the card 236; picking it reports index 3 of the sorted list.
    EXPECT_EQ(cards->offered_cards()[3]->card_id, "236");
    click_offered(cards, 3);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].index, 3);
    EXPECT_EQ(picks[0].list, sorted);
    EXPECT_EQ(picks[0].list[3].card(), twin_236);
    EXPECT_EQ(indices, std::vector<int>{3});
}

TEST_F(ChoiceControllerTest, ShownOrderKeepsTheCallersListAndIndex) {
    Card* a = table_card("040", {100, 184});
    Card* b = table_card("002", {200, 184});
    const ChoiceList pile{a, b};
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("069"), pile, false));
    settle();
    click_offered(cards, 0);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].list, pile);
    EXPECT_EQ(picks[0].list[0].card(), a);
}

// --- peek ---

// Peek and peek again: the cards fly home and hide, then come back to a new fan; the pick still
// reports the index it had. The interaction state runs CHOOSING, PEEKING, CHOOSING, PLAYING.
TEST_F(ChoiceControllerTest, PeekRoundTripKeepsTheIndices) {
    Card* first = table_card("010", {150, 184});
    Card* second = table_card("020", {210, 184});
    Card* third = table_card("030", {270, 184});
    const ChoiceList pile{first, second, third};
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("069", {400, 184}), pile, false));
    settle();
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    EXPECT_TRUE(cards->peek_button->is_visible());
    EXPECT_FALSE(cards->back_button->is_visible());

    cards->peek_button->press();
    settle();
    EXPECT_TRUE(cards->peeking);
    EXPECT_EQ(gate().current_state, States::PEEKING);
    EXPECT_FALSE(cards->action_label->is_visible());
    const std::vector<Card*> offered = cards->offered_cards();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(offered[i]->is_visible());
        EXPECT_EQ(offered[i]->get_position(), pile[i].card()->get_position());
    }

    cards->peek_button->press();
    settle();
    EXPECT_FALSE(cards->peeking);
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(offered[i]->is_visible());
        const Vector2 fan = ChoiceController::choice_fan_position(3, static_cast<int>(i), 0);
        EXPECT_DOUBLE_EQ(offered[i]->get_position().x, fan.x);
        EXPECT_NEAR(offered[i]->get_position().y, fan.y, 3);
    }

    click_offered(cards, 2);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].index, 2);
    EXPECT_EQ(picks[0].list[2].card(), third);
    game.step();
    EXPECT_EQ(states, (std::vector<States>{States::CHOOSING, States::PEEKING, States::CHOOSING,
                                           States::PLAYING}));
    EXPECT_FALSE(cards->is_open());
    // The caller's cards never moved.
    EXPECT_EQ(first->get_position(), Vector2(150, 184));
}

// A second press while the cards are still flying home brings them back: the button's frame and
// where the cards go always agree.
TEST_F(ChoiceControllerTest, PeekPressedMidFlightTurnsBack) {
    ASSERT_TRUE(actions->_on_Player_action_choice_to_make(table_card("153"), {"keep", "sell"}));
    settle();
    actions->peek_button->press();
    game.step_for(0.05);
    actions->peek_button->press();
    settle();
    EXPECT_FALSE(actions->peeking);
    for (Card* card : actions->offered_cards())
        EXPECT_TRUE(card->is_visible());
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    click_offered(actions, 1);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].index, 1);
}

// --- previews ---

TEST_F(ChoiceControllerTest, PreviewEndsOnceByEachDismissal) {
    Card* origin = table_card("002", {570, 222});
    struct Case {
        const char* what;
        std::function<void()> dismiss;
    };
    const Case cases[] = {
        {"click outside the card zone",
         [&] {
             click_at({320, 330});
         }},
        {"the stand action", [&] { game.input().tap_action("stand"); }},
        {"the dismiss action", [&] { game.input().tap_action("dismiss"); }},
        {"the view-my-deck action", [&] { game.input().tap_action("view_my_deck"); }},
        {"the back button", [&] { previews->back_button->press(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dismissals = 0;
        ASSERT_TRUE(
            previews->_on_Player_preview_to_view(origin, {"010", "020", "030"}, false, false));
        settle();
        EXPECT_EQ(gate().current_state, States::PREVIEWING);
        EXPECT_TRUE(previews->back_button->is_visible());
        EXPECT_FALSE(previews->peek_button->is_visible());
        EXPECT_EQ(previews->count_label->get_text(), "3");
        c.dismiss();
        game.step();
        game.step();
        EXPECT_EQ(dismissals, 1);
        EXPECT_FALSE(previews->is_open());
        EXPECT_FALSE(previews->is_visible());
        EXPECT_EQ(gate().current_state, States::PLAYING);
    }
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(indices.empty());
}

// A click on an offered card of a preview picks nothing and does not close it; neither does a
// click inside the card zone.
TEST_F(ChoiceControllerTest, PreviewCardsTakeNoPick) {
    ASSERT_TRUE(previews->_on_Player_preview_to_view(table_card("002"), {"010", "020", "030"},
                                                     false, false));
    settle();
    click_offered(previews, 1);
    settle();
    EXPECT_TRUE(previews->is_open());
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(indices.empty());
    // A choice has no back: the back operation leaves it open.
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157"}, false));
    cards->_on_BackButton_pressed();
    EXPECT_TRUE(cards->is_open());
    EXPECT_EQ(dismissals, 0);
}

// A preview opened while peeking returns to the peek when it closes.
TEST_F(ChoiceControllerTest, PreviewOpenedDuringAPeekReturnsToThePeek) {
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157", "158"}, false));
    settle();
    cards->peek_button->press();
    settle();
    ASSERT_EQ(gate().current_state, States::PEEKING);
    ASSERT_TRUE(previews->_on_Player_preview_to_view(table_card("002"), {"010"}, false, false));
    settle();
    EXPECT_EQ(gate().current_state, States::PREVIEWING);
    previews->_on_BackButton_pressed();
    game.step();
    EXPECT_EQ(gate().current_state, States::PEEKING);
    EXPECT_TRUE(cards->is_open());
}

// --- refusals and closing ---

TEST_F(ChoiceControllerTest, EmptyListsOpenNothing) {
    Card* origin = table_card("069");
    EXPECT_FALSE(cards->_on_Player_card_choice_to_make(origin, {}, false));
    EXPECT_FALSE(actions->_on_Player_action_choice_to_make(origin, {}));
    EXPECT_FALSE(previews->_on_Player_preview_to_view(origin, ChoiceList{}, true, false));
    previews->_on_Player_preview_to_view(origin, std::vector<Card*>{}, true, false);
    for (ChoiceController* overlay : {cards, actions, previews}) {
        EXPECT_FALSE(overlay->is_open());
        EXPECT_FALSE(overlay->is_visible());
        EXPECT_TRUE(overlay->offered_cards().empty());
    }
    EXPECT_EQ(gate().pending_changes(), 0u);
    game.step();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(encounter->update_scores_calls, 0);
}

// An open prompt waits for the player: the game rests at a decision until it is answered, also
// when a listener of the pick opens the next prompt on the same overlay.
TEST_F(ChoiceControllerTest, AnOpenPromptIsTheGamesDecisionPoint) {
    EXPECT_FALSE(engine::has_decision_point());
    ASSERT_TRUE(previews->_on_Player_preview_to_view(table_card("069"), {"157"}, false, false));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    EXPECT_TRUE(listed_decision("the player to close a preview"));
    previews->_on_BackButton_pressed();
    EXPECT_FALSE(engine::has_decision_point());

    Card* asking = table_card("156");
    cards->choice_made_.connect(
        [this, asking](engine::Node*, const ChoiceList&, int) {
            if (picks.size() == 1) cards->_on_Player_card_choice_to_make(asking, {"159"}, false);
        },
        nullptr);
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(asking, {"157", "158"}, false));
    EXPECT_TRUE(listed_decision("the player to pick a card"));
    settle();
    click_offered(cards, 0);
    ASSERT_TRUE(cards->is_open()) << "the listener's next prompt";
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    click_offered(cards, 0);
    EXPECT_FALSE(cards->is_open());
    EXPECT_FALSE(engine::has_decision_point());
    EXPECT_TRUE(game.run_until_idle());
}

// One prompt at a time: a second one on an open instance is refused and the first stays.
TEST_F(ChoiceControllerTest, ASecondPromptOnAnOpenOverlayIsRefused) {
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157", "158"}, false));
    EXPECT_FALSE(cards->_on_Player_card_choice_to_make(table_card("156"), {"159"}, false));
    EXPECT_EQ(cards->offered_cards().size(), 2u);
}

// After a pick the offered cards leave the overlay at once and are freed at the end of the
// frame; the tooltip forgets them.
TEST_F(ChoiceControllerTest, ClosingFreesTheCardsAndClearsTheTooltip) {
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157", "158"}, false));
    settle();
    const std::vector<Card*> offered = cards->offered_cards();
    std::vector<engine::ObjectId> ids;
    for (Card* card : offered)
        ids.push_back(card->get_instance_id());
    game.input().move_pointer(ChoiceController::offered_card_click_point(*offered[0]));
    game.step();
    ASSERT_EQ(cards->hover_panel->get_top_card(), offered[0]);
    game.input().click(ChoiceController::offered_card_click_point(*offered[0]));
    game.step();
    EXPECT_FALSE(cards->is_open());
    EXPECT_TRUE(cards->hover_panel->hovered_cards.empty());
    EXPECT_EQ(cards->hover_panel->get_top_card(), nullptr);
    EXPECT_FALSE(cards->hover_panel->hover_bubble->is_visible());
    for (engine::ObjectId id : ids)
        EXPECT_FALSE(engine::is_instance_valid(id));
    EXPECT_TRUE(cards->choices.empty());
}

// --- prompts opened from a pick ---

// A listener that opens another prompt from a pick keeps its state: the closing overlay asks for
// PLAYING only when no prompt opened meanwhile. This holds for the same instance too.
TEST_F(ChoiceControllerTest, APromptOpenedFromAPickKeepsChoosing) {
    Card* suit_yourself = table_card("266");
    cards->choice_made_.connect(
        [&](engine::Node*, const ChoiceList&, int) {
            actions->_on_Player_action_choice_to_make(suit_yourself,
                                                      {"spades", "clubs", "diamonds", "hearts"});
        },
        cards);
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(suit_yourself, {"010", "020"}, true));
    settle();
    click_offered(cards, 0);
    settle();
    EXPECT_FALSE(cards->is_open());
    EXPECT_TRUE(actions->is_open());
    EXPECT_EQ(gate().current_state, States::CHOOSING);

    // The action listener reopens its own overlay with a card choice.
    actions->action_choice_made.connect(
        [&](engine::Node*, const ChoiceList&, int) {
            EXPECT_TRUE(actions->_on_Player_card_choice_to_make(suit_yourself, {"030"}, false));
        },
        actions);
    click_offered(actions, 2);
    settle();
    EXPECT_TRUE(actions->is_open());
    EXPECT_EQ(actions->current_prompt(), ChoiceController::Prompt::CARD_CHOICE);
    ASSERT_EQ(actions->offered_cards().size(), 1u);
    EXPECT_EQ(actions->offered_cards()[0]->card_id, "030");
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    settle();
    click_offered(actions, 0);
    game.step();
    EXPECT_EQ(gate().current_state, States::PLAYING);
}

// A listener that wants another state after the pick asks for it through the overlay, and it
// lands after the overlay's own PLAYING.
TEST_F(ChoiceControllerTest, AStateAskedForAfterAPickLandsLast) {
    cards->choice_made_.connect(
        [&](engine::Node*, const ChoiceList&, int) {
            cards->request_interaction_state_after_pick(States::NO_INTERACTION);
        },
        cards);
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157"}, false));
    settle();
    click_offered(cards, 0);
    settle();
    EXPECT_EQ(gate().current_state, States::NO_INTERACTION);
}

// --- texts ---

TEST_F(ChoiceControllerTest, ActionLabelTakesTheOriginsTextThenTheLastOne) {
    auto tr = [](const char* key) { return game::Services::translate(key); };
    // The origin's own instruction.
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157"}, false));
    EXPECT_EQ(cards->action_label->get_text(), "Choose the card to create.");
    EXPECT_EQ(cards->order_label->get_text(), tr("CHOICE_ORDER_PILE"));
    settle();
    click_offered(cards, 0);

    // An origin without one: the caller's action text.
    cards->action_text = "CHOICE_PERMANENTLY_ADD";
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("010"), {"157"}, false));
    EXPECT_EQ(cards->action_label->get_text(), "Add a card to your deck.");
    // A caller may replace both texts right after opening.
    cards->set_explanation_text("CHOICE_ORDER_ADDED", "TEST_YELLOW");
    EXPECT_EQ(cards->action_label->get_text(), "Watch out for the " + tr("CARD_YELLOW_NAME") + ".");
    EXPECT_EQ(cards->order_label->get_text(), tr("CHOICE_ORDER_ADDED"));
    EXPECT_EQ(cards->action_text, "TEST_YELLOW");
    settle();
    click_offered(cards, 0);

    // A preview on the same instance, then a choice from an origin without text.
    ASSERT_TRUE(cards->_on_Player_preview_to_view(table_card("010"), {"157"}, false, false));
    EXPECT_EQ(cards->action_label->get_text(), tr("CHOICE_PREVIEW_DISMISS"));
    cards->_on_BackButton_pressed();
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("010"), {"157"}, false));
    EXPECT_EQ(cards->action_label->get_text(), tr("CHOICE_PREVIEW_DISMISS"));
}

TEST_F(ChoiceControllerTest, OrderLabelByOrigin) {
    auto tr = [](const char* key) { return game::Services::translate(key); };
    auto* id_card = player->make_child<engine::Node2D>("IDCard");
    struct Case {
        const char* what;
        engine::Node* origin;
        bool hide_order;
        std::string order;
    };
    const Case cases[] = {
        {"hidden", table_card("010"), true, tr("CHOICE_ORDER_INTERNAL_ID")},
        {"from the ID card", id_card, false, tr("CHOICE_ORDER_ADDED")},
        {"from a card", table_card("010"), false, tr("CHOICE_ORDER_PILE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(previews->_on_Player_preview_to_view(c.origin, {"157"}, c.hide_order, false));
        EXPECT_EQ(previews->order_label->get_text(), c.order);
        previews->_on_BackButton_pressed();
    }
    ASSERT_TRUE(actions->_on_Player_action_choice_to_make(table_card("153"), {"keep"}));
    EXPECT_EQ(actions->order_label->get_text(), "");
}

// The action cards of the four known origins (read through the Glitched card) and of any other.
TEST_F(ChoiceControllerTest, ActionCardsAreLabelledByTheirOrigin) {
    game.services().translation.load_csv_text(
        "keys,en\n"
        "CARD_CHARRED_LIZARD_ACTION_CHOICE_TWO_NAME,Sell\n"
        "CARD_CHARRED_LIZARD_ACTION_CHOICE_TWO_DESCRIPTION,Gain {sell_value} for the "
        "{card_charred_lizard_name}.\n"
        "CARD_CHARRED_LIZARD_NAME,Lizard\n"
        "CARD_RULES_ACTION_CHOICE_OPPONENT_NAME,Their {new_limit_number}\n"
        "CARD_RULES_ACTION_CHOICE_OPPONENT_DESCRIPTION,Set theirs to {new_limit_number}.\n"
        "CARD_SCRATCHCARD_ACTION_CHOICE_DESCRIPTION,Scratch {number_to_reveal}\n"
        "CARD_SUIT_YOURSELF_CHOICE_DESCRIPTION,Becomes {suit_name}.\n"
        "SUIT_HEARTS,Hearts\n");
    Card* glitched = table_card("166");
    glitched->card_effect_resource = std::make_unique<CopiedEffect>("170");
    struct Case {
        const char* what;
        Card* origin;
        ChoiceItem action;
        std::string label, name, description;
    };
    const Case cases[] = {
        {"lizard, sell", table_card("153"), "sell", "SELL", "Sell", "Gain 10 for the Lizard."},
        {"rules", table_card("170"), "opponent_22", "THEIR 22", "Their 22", "Set theirs to 22."},
        {"glitched rules", glitched, "opponent_20", "THEIR 20", "Their 20", "Set theirs to 20."},
        {"scratchcard", table_card("171"), 2, "SCRATCH 2", "2", "Scratch 2"},
        {"suit yourself", table_card("266"), "hearts", "HEARTS", "Hearts", "Becomes Hearts."},
        {"any other origin", table_card("010"), "a_plain_action", "A PLAIN ACTION", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(actions->_on_Player_action_choice_to_make(c.origin, {c.action}));
        const Card& card = *actions->offered_cards().at(0);
        EXPECT_EQ(card.card_id, "175");
        EXPECT_FALSE(card.show_value);
        EXPECT_EQ(label_of(card), c.label);
        if (!c.name.empty()) {
            EXPECT_EQ(card.get_card_name(), c.name);
            EXPECT_NE(card.get_card_description().find(c.description), std::string::npos)
                << card.get_card_description();
        }
        settle();
        click_offered(actions, 0);
        ASSERT_FALSE(actions->is_open());
    }
}

// --- copies ---

// A card object is offered as a copy of how it is now; the caller's card is never touched.
TEST_F(ChoiceControllerTest, CopiesShowTheCardAsItIsNow) {
    Card* card = table_card("010", {120, 184});
    card->set_card_value(13);
    card->set_card_suit("clubs");
    card->set_card_name("CARD_JOKER_NAME");
    card->set_card_description("CARD_JOKER_DESCRIPTION");
    card->set_card_foil(true);
    card->set_card_origin("156");
    card->make_card_grey(true);
    card->shroud_card();
    for (ChoiceController* overlay : {cards, previews}) {
        const bool preview = overlay == previews;
        SCOPED_TRACE(preview ? "preview" : "choice");
        if (preview)
            ASSERT_TRUE(overlay->_on_Player_preview_to_view(card, ChoiceList{card}, false, false));
        else
            ASSERT_TRUE(overlay->_on_Player_card_choice_to_make(card, ChoiceList{card}, false));
        const Card& copy = *overlay->offered_cards().at(0);
        EXPECT_NE(&copy, card);
        EXPECT_EQ(copy.get_position(), card->get_position());
        EXPECT_EQ(copy.card_id, "010");
        EXPECT_EQ(copy.card_value, 13);
        EXPECT_EQ(copy.card_suit, "clubs");
        EXPECT_EQ(copy.card_name, "CARD_JOKER_NAME");
        EXPECT_EQ(copy.card_description, "CARD_JOKER_DESCRIPTION");
        EXPECT_TRUE(copy.is_foil);
        EXPECT_EQ(copy.origin_card_id, "156");
        EXPECT_FALSE(copy.card_art_sprite->get_material()->get_bool("is_grey"));
        EXPECT_EQ(copy.card_shrouded, !preview);
        EXPECT_FALSE(copy.change_indicator_label->is_visible());
        EXPECT_EQ(copy.card_art_sprite->distress_frame, 5);
        settle();
        if (preview)
            overlay->_on_BackButton_pressed();
        else
            click_offered(overlay, 0);
    }
    EXPECT_TRUE(card->card_art_sprite->get_material()->get_bool("is_grey"));
    EXPECT_TRUE(card->card_shrouded);
    EXPECT_EQ(card->get_position(), Vector2(120, 184));
    EXPECT_EQ(card->get_parent(), player);
}

// The scores behind the overlay are recounted when it opens over a table side's card, not over
// anything else.
TEST_F(ChoiceControllerTest, ScoresAreRecountedForATableSidesOrigin) {
    ASSERT_TRUE(previews->_on_Player_preview_to_view(table_card("010"), {"010"}, false, false));
    EXPECT_EQ(encounter->update_scores_calls, 1);
    previews->_on_BackButton_pressed();
    auto* elsewhere = game.tree().get_root()->make_child<engine::Node2D>("DeckDisplay");
    ASSERT_TRUE(previews->_on_Player_preview_to_view(elsewhere, {"010"}, false, false));
    EXPECT_EQ(encounter->update_scores_calls, 1);
}

// The run screen's ID card previews cards it builds for the call and frees right after: the
// overlay keeps its copies and forgets the originals safely.
TEST_F(ChoiceControllerTest, APreviewOutlivesTheCardsItWasGiven) {
    std::vector<std::unique_ptr<Card>> deck;
    for (const char* id : {"010", "020"}) {
        deck.push_back(std::make_unique<Card>());
        deck.back()->set_card_id(id);
    }
    std::vector<Card*> given{deck[0].get(), deck[1].get()};
    previews->_on_Player_preview_to_view(player, given, false, false);
    deck.clear();
    settle();
    ASSERT_TRUE(previews->is_open());
    ASSERT_EQ(previews->offered_cards().size(), 2u);
    EXPECT_EQ(previews->offered_cards()[1]->card_id, "020");
    EXPECT_EQ(previews->choices[0].card(), nullptr);
    previews->_on_BackButton_pressed();
    game.step();
    EXPECT_EQ(dismissals, 1);
}

// A card that lands under a pointer resting there can be picked without moving the pointer.
TEST_F(ChoiceControllerTest, ACardLandingUnderTheRestingPointerCanBePicked) {
    const Vector2 middle = ChoiceController::choice_fan_position(1, 0, 0) + Vector2(28, 60);
    game.input().move_pointer(middle);
    game.step();
    ASSERT_TRUE(cards->_on_Player_card_choice_to_make(table_card("156"), {"157"}, false));
    settle();
    EXPECT_EQ(cards->hover_panel->get_top_card(), cards->offered_cards().at(0));
    game.input().click(middle);
    game.step();
    EXPECT_EQ(indices, std::vector<int>{0});
}

}  // namespace
