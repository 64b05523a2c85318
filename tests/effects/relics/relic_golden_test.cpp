// Pictures of the relics: the column of a run with one chip hovered and its tooltip, and every
// relic's frames side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_assets.h"
#include "game/effects/relics/relic_controller.h"
#include "game/effects/relics/relic_ids.h"
#include "game/widgets/background_scene.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/golden.h"
#include "tests/support/relic_test_bed.h"

namespace game {
namespace {

// Renders relics and compares the result with stored pictures, once as a live column inside a
// headless game and once as a sheet assembled from loaded frames. The first test goes through the
// controller, the pointer input and the hover state; the second needs no game and copies each
// texture's image into a grid.
TEST(RelicGolden, ARunsColumnWithTheHardDealerChipHovered) {
    hitstand_test::RelicTestBed bed;
    auto* run = bed.root()->make_child<hitstand_test::FakeMacroController>();
    auto* mat = run->make_child<BackgroundScene>(*bed.game.services().interaction_state());
    mat->set_current_floor("tavern");
    auto* controller = run->make_child<RelicController>(bed.services());
    controller->initialise_relics({"005", "101", "003", "011", "013", "016"}, true);
    bed.step();

    // Index 2 is "003", which stands behind "101" in the list and is therefore hard.
    Relic* dealer = controller->relic_array[2];
    ASSERT_TRUE(dealer->harder_advantage_active);
    // The offset moves the pointer from the relic's corner into its picture.
    bed.game.input().move_pointer(dealer->get_global_position() + engine::Vector2(20, 20));
    bed.run_for(0.5);
    // Focus is asserted before the snapshot, so a missed hover is reported as that and not as a
    // picture difference.
    ASSERT_TRUE(dealer->is_focused);

    expect_matches_golden(bed.game.snapshot(), "effects/relic_column_hovered");
}

// Every relic in catalogue order: its still picture, the hover look at rest and mid-shine, and
// the activation at its sparkle.
TEST(RelicGolden, EveryRelicsFrames) {
    namespace ra = relic_assets;
    std::vector<std::string_view> ids(UNIQUE_CHIP_RELIC_IDS.begin(), UNIQUE_CHIP_RELIC_IDS.end());
    ids.insert(ids.end(), DIFFICULTY_CHIP_RELIC_IDS.begin(), DIFFICULTY_CHIP_RELIC_IDS.end());
    const struct {
        std::string_view animation;
        int frame;
    } shown[] = {{ra::DEFAULT_ANIMATION, 0},
                 {ra::HOVER_ANIMATION, 0},
                 {ra::HOVER_ANIMATION, 3},
                 {ra::ACTIVATE_ANIMATION, 4}};
    constexpr int kPerRow = 2;
    const int cell_w = ra::FRAME_WIDTH * 4 + 8;
    // Twenty ids at two per row fill exactly ten rows, and a cell holds the four shown frames plus
    // 8 pixels of gap. More relics or more frames need these numbers raised as well.
    engine::Image sheet(cell_w * kPerRow, ra::FRAME_HEIGHT * 10,
                        engine::Color(0.16f, 0.25f, 0.09f));
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto frames = ra::load_frames(ids[i], false);
        for (size_t k = 0; k < std::size(shown); ++k) {
            const auto texture = frames->get_frame(shown[k].animation, shown[k].frame);
            ASSERT_NE(texture, nullptr) << ids[i];
            const engine::Image& picture = texture->image();
            // The relic index picks the cell and k the place within it: i = 3, k = 2 lands in the
            // second column and second row, two frame widths into the cell.
            sheet.blend(
                picture, 0, 0, picture.width(), picture.height(),
                static_cast<int>(i % kPerRow) * cell_w + static_cast<int>(k) * ra::FRAME_WIDTH,
                static_cast<int>(i / kPerRow) * ra::FRAME_HEIGHT);
        }
    }
    expect_matches_golden(sheet, "art/relic_frames");
}

}  // namespace
}  // namespace game
