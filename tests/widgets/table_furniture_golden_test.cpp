// One picture of the table furniture in its main states.

#include <gtest/gtest.h>

#include "engine/io/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"
#include "game/shell/fonts.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/discard_display.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/golden.h"

namespace game {
namespace {

using hitstand_test::FakeDeckController;
using hitstand_test::FakeMacroController;
using hitstand_test::WidgetWorld;

// Builds a small table under one run node, puts its widgets into different states by direct calls,
// lets time pass and compares the drawing with a stored picture. Positions, states and the time
// run all affect the result, so changing any of them can require a new golden picture.
TEST(TableFurnitureGolden, MainStates) {
    WidgetWorld world;
    Fonts fonts;
    CardArt art(world.tree.clock(), std::make_unique<FileArtLoader>());
    // The card back is loaded up front into the art object that both pile displays are given
    // below.
    art.card_back_array.push_back(
        engine::Texture::load(engine::resource_path(asset_paths::card_back(0))));

    auto* run = world.root()->make_child<FakeMacroController>();
    run->state.encounter_count = 6;
    auto* mat = run->make_child<BackgroundScene>(world.interaction_state);
    mat->set_current_floor("tavern");
    auto* encounter = run->make_child<hitstand_test::FakeGameController>();
    encounter->macro_controller = run;
    auto* side = encounter->make_child<FakeDeckController>("Player");
    side->set_position({40, 240});
    PileDisplayServices services{world.interaction_state, nullptr, &art};
    auto* deck = side->make_child<DeckDisplay>(services);
    // Positions add up through the parents: the side stands at (40, 240) and the holder at (80, 0)
    // within it, so the discard pile is drawn from (120, 240).
    auto* holder = side->make_child<engine::Node2D>("DiscardPilePosition");
    holder->set_position({80, 0});
    auto* discard = holder->make_child<DiscardDisplay>(services);

    auto* screen = run->make_child<engine::Node2D>("Screen");
    auto* normal = screen->make_child<StandardButton>(world.interaction_state, "SKIP",
                                                      StandardButton::GrowDirections::GROW_END,
                                                      fonts.font_pixel_5_9);
    normal->set_position({420, 250});
    auto* hovered = screen->make_child<StandardButton>(world.interaction_state, "BUY 45",
                                                       StandardButton::GrowDirections::GROW_END,
                                                       fonts.font_pixel_5_9);
    hovered->set_position({470, 250});
    auto* disabled = screen->make_child<StandardButton>(world.interaction_state, "LEAVE",
                                                        StandardButton::GrowDirections::GROW_END,
                                                        fonts.font_pixel_5_9);
    disabled->set_position({540, 250});
    const char* types[] = {"back", "peek", "swap", "1x", "2x", "3x", "4x", "forward"};
    std::vector<SmallButton*> smalls;
    // The buttons stand 22 apart, from x 430 to 584. They are kept in the order of types, so the
    // indices used below depend on that list.
    for (int i = 0; i < 8; ++i) {
        auto* b = screen->make_child<SmallButton>(types[i]);
        b->set_position({430.0 + 22 * i, 290});
        smalls.push_back(b);
    }
    auto* box = run->make_child<DialogueManager>(fonts.font_pixel_5_9);
    world.step();

    // The pile and the display are set separately, so the two counts have to be kept equal by
    // hand.
    side->draw_pile = FakeDeckController::cards(13);
    deck->change_deck_size(13);
    discard->update_highlight_position({0, 0});
    discard->navigation_interpreter->focus_node();
    // Highlights are set by direct calls because a single pointer could not rest on several
    // widgets at once.
    hovered->highlight();
    disabled->disable_button();
    // Index 1 is "peek", shown pressed, and index 6 is "4x", shown highlighted.
    smalls[1]->toggle_frame();
    smalls[6]->highlight(true);
    box->set_dialogue_text("Sit down, stranger. The first hand is on the house.");
    // Whatever is still moving is drawn where it stands after this time, so the duration is part
    // of the expected picture.
    world.run_for(1.2);

    engine::Canvas canvas;
    // Drawing starts at the run node, so a widget has to be placed somewhere below it to appear.
    engine::draw_tree(*run, canvas);
    expect_matches_golden(canvas.image(), "widgets/table_furniture");
}

}  // namespace
}  // namespace game
