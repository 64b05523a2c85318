/*
 * Tests the room-choice card through its two ways in, the pointer and the navigation handlers, and
 * counts its hover-started, hover-ended and clicked signals. The pointer and clicks go through the
 * game's input, while highlight_card() and the handlers are also called directly to reach single
 * steps of the path. Tweens need frames, so a test calls settle() before it compares final
 * positions. Hovering depends on the interaction state, on hovering_allowed and on the hover-click
 * setting, which the fixture turns off.
 */
#include "game/widgets/room_choice_id_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/translation.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card_material.h"
#include "game/widgets/id_card_parts.h"
#include "tests/support/fake_hover_item.h"

namespace {

using engine::Vector2;
using game::InteractionState;
using game::RoomChoiceIDCard;
using hitstand_test::TooltipTestWorld;

class RoomChoiceIDCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pointer's entry hovers (the hover-click setting has its own case).
        world.bed.set_hover_clicks(false);
        screen = world.bed.game.tree().get_root()->make_child<engine::Node2D>("RoomChoiceUI");
        game::IDCardServices s;
        s.interaction_state = world.bed.interaction.get();
        s.fonts = &hitstand_test::CardTestBed::fonts();
        card = screen->make_child<RoomChoiceIDCard>(s);
        card->set_position(origin);
        card->card_hover_started.connect([this](RoomChoiceIDCard*) { ++starts; });
        card->card_hover_ended.connect([this](RoomChoiceIDCard*) { ++ends; });
        card->card_clicked.connect([this] { ++clicks; });
        world.step();
    }
    std::string tr(std::string_view key) { return world.bed.game.services().translation.tr(key); }
    // Steps past the longest tween.
    void settle() { world.step(40); }
    void click_at(Vector2 local) {
        // Measured from the card's rest place and not from where the lifted picture is, so the
        // same local point stays the same screen point during a lift.
        world.bed.game.input().click(origin + local);
        world.step();
    }

    TooltipTestWorld world;
    engine::Node2D* screen = nullptr;
    RoomChoiceIDCard* card = nullptr;
    const Vector2 origin{200, 150};
    int starts = 0;
    int ends = 0;
    int clicks = 0;
};

TEST_F(RoomChoiceIDCardTest, StartsAsAValuelessCardLikeItem) {
    EXPECT_EQ(card->card_value, 0);
    EXPECT_EQ(card->card_suit, "");
    EXPECT_FALSE(card->card_shrouded);
    EXPECT_FALSE(card->card_reward_shrouded);
    EXPECT_FALSE(card->show_value);
    EXPECT_EQ(card->origin_card_id, "");
    EXPECT_TRUE(card->hovering_allowed);
    EXPECT_EQ(card->hover_offset, Vector2(0, -10));
    EXPECT_EQ(card->input_glyph_position_offset, Vector2(-11, -6));
    EXPECT_TRUE(card->is_in_group("navigatable_node"));
    EXPECT_EQ(card->lift_on_hover->get_name(), "LiftOnHover");
    // The chips hang on the card itself and not on LiftOnHover, which is why they stay put when
    // the rest rises.
    EXPECT_EQ(card->chip_sprite->get_parent(), card);
    EXPECT_EQ(card->chip_label->get_parent(), card);
}

TEST_F(RoomChoiceIDCardTest, PortraitFrameKeepsTheCurrentAnimation) {
    // Tried with both animations, since a method that forced either one would pass half of this.
    card->portrait_sprite->set_animation("player");
    card->set_portrait_frame(0);
    EXPECT_EQ(card->portrait_sprite->get_animation(), "player");
    card->portrait_sprite->set_animation("default");
    card->set_portrait_frame(2);
    EXPECT_EQ(card->portrait_sprite->get_animation(), "default");
    EXPECT_EQ(card->portrait_sprite->get_frame(), 2);
}

TEST_F(RoomChoiceIDCardTest, SetNameChangesTheTitleAndNotTheObjectsName) {
    // On this class set_name sets the title shown to the player; the node keeps the name by which
    // the tree knows it.
    card->set_name(tr("ENCOUNTER_NAME"));
    EXPECT_EQ(card->get_card_name(), tr("ENCOUNTER_NAME"));
    EXPECT_EQ(card->get_name(), "RoomChoiceIDCard");
}

TEST_F(RoomChoiceIDCardTest, SetDescriptionFillsInTheOpponentsTranslatedName) {
    world.bed.game.services().translation.load_csv_text(
        "keys,en\nTEST_OPPONENT_NAME,The Croupier\n");
    // Takes a translation key, not finished text: the translated name goes both into the sentence
    // and onto the name label.
    card->set_description("TEST_OPPONENT_NAME");
    EXPECT_EQ(card->get_card_description(),
              engine::format_named(tr("ENCOUNTER_CHOICE_DESCRIPTION"),
                                   {{"opponent_name", "The Croupier"}}));
    // Guards the comparison above, which would also hold if the template had no place for the
    // name; the next line checks that no placeholder is left over.
    EXPECT_NE(card->get_card_description().find("The Croupier"), std::string::npos);
    EXPECT_EQ(card->get_card_description().find('{'), std::string::npos);
    EXPECT_EQ(card->name_label->get_text(), "The Croupier");
    EXPECT_EQ(card->chip_sprite->get_position(), Vector2(12, 60));
    EXPECT_EQ(card->chip_label->get_position(), Vector2(-7, 64));
}

TEST_F(RoomChoiceIDCardTest, HealthAndChipsAsTheyAreShown) {
    // Health can be given as text or as a number, so an unknown value can be shown as question
    // marks.
    card->set_health(std::string("???"));
    EXPECT_EQ(card->health_label->get_text(), "???");
    card->set_health(45);
    EXPECT_EQ(card->health_label->get_text(), "45");
    struct Case {
        long long chips;
        const char* shown;
    };
    // Below 1000 the number is written out; from there it is shortened, with a decimal only where
    // needed: 1000 gives "1k" and 1200 gives "1.2k".
    for (const Case& c : {Case{999, "999"}, Case{1000, "1k"}, Case{1200, "1.2k"},
                          Case{10000, "10k"}, Case{1000000, "1m"}}) {
        card->set_chips(c.chips);
        EXPECT_EQ(card->chip_label->get_text(), c.shown) << c.chips;
    }
}

TEST_F(RoomChoiceIDCardTest, TheLiftFinishesTenPixelsUpAndTheDropSettlesExactlyAtRest) {
    world.bed.game.input().move_pointer(origin + Vector2(40, 30));
    world.step();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(card->is_focused);
    // Raised above its neighbours from the first frame of the lift, and put back as soon as the
    // pointer leaves, before the drop has finished.
    EXPECT_EQ(card->lift_on_hover->get_z_index(), 1);
    settle();
    EXPECT_EQ(card->current_hover_amount, Vector2(0, -10));
    EXPECT_EQ(card->lift_on_hover->get_position(), Vector2(0, -10));
    EXPECT_FLOAT_EQ(card->highlight_sprite->get_modulate().a, 1.0f);
    // The chips stay on the table.
    EXPECT_EQ(card->chip_sprite->get_position(), RoomChoiceIDCard::CHIP_SPRITE_POSITION);

    world.bed.game.input().move_pointer({5, 5});
    world.step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(card->lift_on_hover->get_z_index(), 0);
    settle();
    // Compared exactly: a drop that stopped a fraction short would leave the card slightly off its
    // place after each hover.
    EXPECT_EQ(card->current_hover_amount, Vector2(0, 0));
    EXPECT_EQ(card->lift_on_hover->get_position(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(card->highlight_sprite->get_modulate().a, 0.0f);
}

TEST_F(RoomChoiceIDCardTest, LeavingDuringTheLiftDropsFromWhereItGotTo) {
    card->highlight_card(true);
    world.step(2);
    const double partway = card->current_hover_amount.y;
    // The two assertions make sure the lift really is under way and unfinished; at 0 or -10 the
    // rest of the test would prove nothing.
    ASSERT_LT(partway, 0);
    ASSERT_GT(partway, -10);
    card->highlight_card(false);
    world.step();
    // Up is negative, so a drop that first jumped to the full -10 would fall below this bound. The
    // half pixel is leeway for the frame in between.
    EXPECT_GT(card->current_hover_amount.y, partway - 0.5);
    // Entering during the drop lifts from there.
    card->highlight_card(true);
    settle();
    EXPECT_EQ(card->current_hover_amount, Vector2(0, -10));
}

TEST_F(RoomChoiceIDCardTest, AClickCountsOnTheRestPlaceAndNotOnTheStripAboveIt) {
    card->highlight_card(true);
    settle();
    // The lifted picture covers y -10..54; the rest place 0..64.
    click_at({40, -5});
    EXPECT_EQ(clicks, 0);
    // At y 60 the point is below the lifted picture, which ends at 54, yet inside the rest place,
    // so it counts.
    click_at({40, 60});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(card->is_focused);  // it stays lifted
    // Not focused: no click.
    card->highlight_card(false);
    click_at({40, 30});
    EXPECT_EQ(clicks, 1);
    // Navigation's interact clicks while focused, without the click gate.
    card->_on_NavigationInterpreter_node_interacted_with();
    // Still 1, as the card has lost its focus; after highlight_card(true) the same call raises it
    // to 2.
    EXPECT_EQ(clicks, 1);
    card->highlight_card(true);
    card->_on_NavigationInterpreter_node_interacted_with();
    EXPECT_EQ(clicks, 2);
}

// Under the hover-click setting, as on every card: the pointer's entry does nothing, the first
// click lifts the card and shows its tooltip, the second picks it; leaving and coming back asks
// for a first click again.
TEST_F(RoomChoiceIDCardTest, UnderTheHoverClickSettingTheFirstClickHoversAndTheSecondPicks) {
    world.bed.set_hover_clicks(true);
    world.bed.game.input().move_pointer(origin + Vector2(40, 30));
    world.step();
    EXPECT_EQ(starts, 0);
    // The entry is remembered as waiting for a click, and no hover has been announced.
    EXPECT_TRUE(card->hover_click_pending);
    click_at({40, 30});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(card->is_focused);
    click_at({40, 30});
    EXPECT_EQ(clicks, 1);

    world.bed.game.input().move_pointer({5, 5});
    world.step();
    EXPECT_EQ(ends, 1);
    world.bed.game.input().move_pointer(origin + Vector2(40, 30));
    world.step();
    click_at({40, 30});
    // The click after coming back only hovers: the pick count stays at 1 while the hover count
    // rises to 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(starts, 2);
}

TEST_F(RoomChoiceIDCardTest, AGreyedHistoryCardIsInert) {
    card->hovering_allowed = false;
    card->set_grey_shader();
    world.bed.game.input().move_pointer(origin + Vector2(40, 30));
    world.step();
    // Navigation reaches the card without the pointer, so hovering_allowed has to be obeyed on
    // this path too.
    card->_on_NavigationInterpreter_node_focused();
    settle();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(card->is_focused);
    EXPECT_EQ(card->current_hover_amount, Vector2(0, 0));
    click_at({40, 30});
    card->_on_NavigationInterpreter_node_interacted_with();
    EXPECT_EQ(clicks, 0);
    world.bed.game.input().move_pointer({5, 5});
    world.step();
    card->_on_NavigationInterpreter_node_unfocused();
    // No hover ever began, so none may be reported as ended; a listener would otherwise get an end
    // without its start.
    EXPECT_EQ(ends, 0);

    // Grey looks: each part its own copy; the chips hidden; the health label unchanged.
    const engine::Material* sprite = card->id_card_sprite->get_material().get();
    for (const engine::CanvasItem* part : std::initializer_list<const engine::CanvasItem*>{
             card->id_card_sprite, card->portrait_sprite, card->health_sprite, card->chip_sprite}) {
        ASSERT_NE(part->get_material(), nullptr);
        EXPECT_NE(dynamic_cast<const game::GreyCardMaterial*>(part->get_material().get()), nullptr);
        // Comparing addresses shows that the other parts do not share the card sprite's material,
        // so setting a parameter on one leaves that one alone.
        if (part != card->id_card_sprite) EXPECT_NE(part->get_material().get(), sprite);
    }
    EXPECT_EQ(card->health_label->get_material(), nullptr);
    EXPECT_FALSE(card->chip_sprite->is_visible());
    EXPECT_FALSE(card->chip_label->is_visible());
}

TEST_F(RoomChoiceIDCardTest, TheGateAsksAboutTheParentForTheHoverAndTheCardForTheLift) {
    world.bed.interaction->set_interaction_state(InteractionState::States::NO_INTERACTION);
    world.step();
    card->_on_NavigationInterpreter_node_focused();
    EXPECT_EQ(starts, 0);
    // Goes past the refused hover and straight to the lift, which asks the gate again and is
    // refused as well.
    card->highlight_card(true);
    settle();
    EXPECT_EQ(card->current_hover_amount, Vector2(0, 0));
    // Refused, but focused all the same.
    EXPECT_TRUE(card->is_focused);
}

TEST_F(RoomChoiceIDCardTest, TheTooltipShowsItBesideItAsAnIdCardWithoutKeywords) {
    // Connected before the focus, so that the controller hears the hover begin.
    world.controller->connect_item(*card);
    card->set_name(tr("ENCOUNTER_NAME"));
    card->set_description("ENCOUNTER_NAME");
    card->_on_NavigationInterpreter_node_focused();
    ASSERT_TRUE(world.step_until_shown());
    const game::HoverBubble& bubble = world.bubble();
    ASSERT_TRUE(bubble.current_card_data);
    EXPECT_TRUE(bubble.current_card_data->keywords.empty());
    EXPECT_FALSE(bubble.value_row->is_visible());
    // With the card at (200, 150) the bubble stands at (292, 140), level with the lifted card
    // rather than with its rest place.
    EXPECT_EQ(bubble.get_position(), origin + Vector2(88 + 4, -10));
    card->_on_NavigationInterpreter_node_unfocused();
    // Hidden at once: no frame is run between losing the focus and this check.
    EXPECT_FALSE(bubble.is_visible());
}

}  // namespace
