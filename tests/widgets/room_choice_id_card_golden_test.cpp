// Golden image of the room-choice ID card: an offered opponent lifted under the pointer with
// its tooltip, beside a greyed history card.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/color_rect.h"
#include "engine/text/translation.h"
#include "game/widgets/room_choice_id_card.h"
#include "tests/support/fake_hover_item.h"
#include "tests/support/golden.h"

namespace {

using engine::Vector2;
using game::RoomChoiceIDCard;
using hitstand_test::TooltipTestWorld;

TEST(RoomChoiceIDCardGoldenTest, LiftedAndGreyed) {
    TooltipTestWorld world;
    engine::Node* root = world.bed.game.tree().get_root();
    auto* table = root->make_child<engine::ColorRect>("Table");
    table->set_size({640, 360});
    table->set_color(engine::Color::hex_rgb(0x24523a));
    // Moved to the front of the child list so that the cloth is drawn first and lies behind
    // everything else.
    root->move_child(table, 0);
    // The names come from text loaded here, so the picture does not depend on opponents in the
    // game's own tables.
    world.bed.game.services().translation.load_csv_text(
        "keys,en\nTEST_OPPONENT_CROUPIER,The Croupier\nTEST_OPPONENT_DEALER,Old Dealer\n");

    auto* screen = root->make_child<engine::Node2D>("RoomChoiceUI");
    game::IDCardServices services;
    services.interaction_state = world.bed.interaction.get();
    services.fonts = &hitstand_test::CardTestBed::fonts();
    const std::string title = world.bed.game.services().translation.tr("ENCOUNTER_NAME");

    auto* offered = screen->make_child<RoomChoiceIDCard>(services, "Offered");
    offered->add_to_group("choices");
    offered->set_position({150, 150});
    offered->set_name(title);
    offered->set_description("TEST_OPPONENT_CROUPIER");
    offered->set_portrait_frame(3);
    offered->set_health(45);
    offered->set_chips(1200);
    // Only the offered card is connected to the tooltip controller; the history card is left out.
    world.controller->connect_item(*offered);

    auto* history = screen->make_child<RoomChoiceIDCard>(services, "History");
    history->add_to_group("choices");
    history->set_position({40, 150});
    history->set_description("TEST_OPPONENT_DEALER");
    history->set_portrait_frame(7);
    history->set_health(0);
    history->set_chips(0);
    // Forbids hovering as well as greying the card, since this test relies on the pointer passing
    // over it without effect.
    history->hovering_allowed = false;
    history->set_grey_shader();

    // Goes onto the offered card, across to the greyed one and back, each time at (40, 30) from
    // the card's corner. The pointer must end on the offered card, which is the one to be pictured
    // lifted.
    world.bed.game.input().move_pointer({190, 180});
    world.bed.game.input().move_pointer({40 + 40, 180});  // over the greyed one: nothing
    world.bed.game.input().move_pointer({190, 180});
    // Under the hover-click setting (the default) the first click shows the tooltip.
    world.bed.game.input().click({190, 180});
    ASSERT_TRUE(world.step_until_shown());
    // Extra frames after the tooltip appears let the movements come to rest, so the snapshot does
    // not catch a halfway state.
    world.step(30);
    // Checked before the image, so a failed hover is reported as such and not as a picture that
    // differs.
    ASSERT_TRUE(offered->is_focused);
    EXPECT_FALSE(history->is_focused);
    expect_matches_golden(world.bed.game.snapshot(), "widgets/room_choice_lifted_and_greyed");
}

}  // namespace
