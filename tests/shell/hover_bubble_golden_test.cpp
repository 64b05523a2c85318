// Golden images of the card tooltip beside real cards on a table-coloured canvas.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/color_rect.h"
#include "game/shell/hover_bubble.h"
#include "game/widgets/card.h"
#include "tests/support/fake_hover_item.h"
#include "tests/support/golden.h"
#include "tools/translation_fold/fold.h"

namespace {

using engine::Vector2;
using hitstand_test::TooltipTestWorld;

// One picture to take. The golden name is used both as the image's file name and as the test's
// name, so it may hold only letters, digits and underscores.
struct GoldenCase {
    const char* golden;
    const char* card_id;
    bool foil;
    bool shrouded;
    Vector2 position;
};

class TooltipGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TooltipGoldenTest, ReadsCleanlyBesideItsCard) {
    const GoldenCase& c = GetParam();
    TooltipTestWorld world;
    engine::Node* root = world.bed.game.tree().get_root();
    auto* table = root->make_child<engine::ColorRect>("Table");
    table->set_size({640, 360});
    table->set_color(engine::Color::hex_rgb(0x24523a));
    // Moved to the front of the child list so that it is drawn first and lies behind the card and
    // the tooltip.
    root->move_child(table, 0);

    game::Card* card = world.add_card(c.card_id, c.position);
    // Foil and shroud are set before the hover signal, so the tooltip is made from the card's
    // final state.
    if (c.foil) card->set_card_foil(true);
    if (c.shrouded) card->shroud_card();
    // The signal is emitted by hand, so the picture does not depend on where a mouse pointer
    // stands.
    card->card_hover_started.emit(card);
    ASSERT_TRUE(world.step_until_shown());
    world.step(30);  // the lift has settled
    expect_matches_golden(world.bed.game.snapshot(), std::string("shell/") + c.golden);
}

// The foil card stands at x = 520 on a table 640 wide, which leaves little room to its right,
// while the other cards have plenty on that side.
INSTANTIATE_TEST_SUITE_P(
    Cards, TooltipGoldenTest,
    ::testing::Values(GoldenCase{"tooltip_plain_card", "002", false, false, {200, 140}},
                      GoldenCase{"tooltip_two_keywords", "001", false, false, {200, 140}},
                      GoldenCase{"tooltip_foil_card", "040", true, false, {520, 200}},
                      GoldenCase{"tooltip_shrouded_card", "070", false, true, {200, 140}}),
    [](const auto& info) { return std::string(info.param.golden); });

// One busy tooltip in each language the settings offer: a card with two keyword boxes.
class TooltipLanguageGoldenTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(TooltipLanguageGoldenTest, ReadsCleanlyInEveryLanguage) {
    const std::string locale(GetParam());
    TooltipTestWorld world;
    // Set before the card is added, so that its texts and the tooltip's come out in this language.
    world.bed.game.services().translation.set_locale(locale);
    engine::Node* root = world.bed.game.tree().get_root();
    auto* table = root->make_child<engine::ColorRect>("Table");
    table->set_size({640, 360});
    table->set_color(engine::Color::hex_rgb(0x24523a));
    root->move_child(table, 0);
    // The same card and position as in the two-keyword case above, so these pictures differ by
    // language alone.
    game::Card* card = world.add_card("001", {200, 140});
    card->card_hover_started.emit(card);
    ASSERT_TRUE(world.step_until_shown());
    world.step(30);
    expect_matches_golden(world.bed.game.snapshot(), "shell/tooltip_two_keywords_" + locale);
}

// The cases come from the list of locales: a new locale gets its test by itself and then needs a
// golden image ending in its code.
INSTANTIATE_TEST_SUITE_P(Languages, TooltipLanguageGoldenTest,
                         ::testing::ValuesIn(translation_fold::kLocales),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
