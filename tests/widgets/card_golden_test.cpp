// Golden images of one card in each of its looks.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/canvas.h"
#include "engine/render/color_rect.h"
#include "engine/render/renderer.h"
#include "game/widgets/card.h"
#include "tests/support/fake_card_services.h"
#include "tests/support/golden.h"

namespace game {
namespace {

using hitstand_test::CardTestBed;

// A card lifted by ten pixels goes from y 20 to y 10, so its position stays inside the canvas.
constexpr int kWidth = 73;
constexpr int kHeight = 117;
constexpr engine::Vector2 kCardPlace{8, 20};

// Each test hands expect_look one or two callbacks, and which one it uses matters: wear, foil and
// the x value go in before the id is bound, while animations and highlights start once the card is
// in the tree.
class CardGoldenTest : public ::testing::Test {
  protected:
    CardTestBed bed;

    // A card of `id` with no wear on a table-coloured square; `look` dresses it, then the tree
    // runs `seconds` before the picture is taken.
    void expect_look(const std::string& name, const std::string& id,
                     const std::function<void(Card&)>& before_binding,
                     const std::function<void(Card&)>& look, double seconds = 0.0) {
        engine::Node* root = bed.game.tree().get_root();
        auto* table = root->make_child<engine::Node2D>("Table");
        auto owned = std::make_unique<Card>("Card", bed.services);
        Card& card = *owned;
        CardArtSprite& art = *card.card_art_sprite;
        // Frames 22 and 249 are the blank wear. Setting them and the flips by hand keeps randomly
        // drawn wear out of the pictures.
        art.distress_frame = 22;
        art.grime_frame = 249;
        art.distress_flip_h = art.distress_flip_v = false;
        art.grime_flip_h = art.grime_flip_v = false;
        // This runs after the blank wear is set, so a test can put a single worn frame back, and
        // before the binding, which sends the wear to the material.
        if (before_binding) before_binding(card);
        // A failed assertion leaves only this helper, so a test that calls it in a loop goes on
        // with its next picture.
        ASSERT_TRUE(card.set_card_id(id));
        card.set_position(kCardPlace);
        table->add_child(std::move(owned));
        if (look) look(card);
        // Small steps, so that every timer tick of the time passes.
        bed.game.step_for(seconds, 0.005);
        engine::Canvas canvas(kWidth, kHeight);
        canvas.clear(engine::Color::hex_rgb(0x2f5a4a));
        engine::draw_tree(*table, canvas);
        expect_matches_golden(canvas.image(), "widgets/card_" + name);
        // The table is freed at the next step, not here. Without that step the old table would
        // still be in the tree when the burn test calls this helper again.
        table->queue_free();
        bed.game.step();
    }
};

TEST_F(CardGoldenTest, Plain) {
    expect_look("plain", "010", nullptr, nullptr);
}

TEST_F(CardGoldenTest, Foil) {
    expect_look(
        "foil", "010", [](Card& c) { c.is_foil = true; }, nullptr);
}

TEST_F(CardGoldenTest, Distressed) {
    expect_look(
        "distressed", "010", [](Card& c) { c.card_art_sprite->distress_frame = 5; }, nullptr);
}

TEST_F(CardGoldenTest, Grimed) {
    expect_look(
        "grimed", "010", [](Card& c) { c.card_art_sprite->grime_frame = 0; }, nullptr);
}

TEST_F(CardGoldenTest, Grey) {
    expect_look("grey", "010", nullptr, [](Card& c) { c.make_card_grey(true); });
}

TEST_F(CardGoldenTest, Glitched) {
    // The intensity has to be in place before the card is made, as the glitch takes its shake
    // values from it.
    bed.game.services().settings.set_setting("glitched_intensity", engine::Variant(2));
    expect_look("glitched", "166", nullptr, nullptr, 0.35);
}

TEST_F(CardGoldenTest, BurningAtThreeFrames) {
    for (int ticks : {3, 7, 11}) {
        // The extra hundredth of a second places the picture just after a tick: for 3 ticks it is
        // taken at 0.199 seconds, past the third tick at 0.189 and before the fourth at 0.252.
        expect_look(
            "burning_" + std::to_string(ticks), "010", nullptr,
            [](Card& c) { c.start_burn_animation(); }, ticks * 0.063 + 0.01);
    }
}

TEST_F(CardGoldenTest, Shrouded) {
    expect_look("shrouded", "010", nullptr, [](Card& c) { c.shroud_card(); });
}

TEST_F(CardGoldenTest, Locked) {
    expect_look(
        "locked", "010", nullptr, [](Card& c) { c.lock_card(false); }, 0.6);
}

TEST_F(CardGoldenTest, LiftedWithIconsAndAValueLabel) {
    expect_look(
        "lifted", "010", nullptr,
        [](Card& c) {
            c.set_card_origin("132");
            c.set_card_marking("189");
            c.highlight_card(true);
            // The new value is counted from the card's own, so it differs from it whatever card
            // 010 is worth.
            c.set_card_value(c.card_value + 3);
        },
        0.3);
}

TEST_F(CardGoldenTest, ShapedCardLiftedShowsItsOwnOutline) {
    expect_look(
        "shaped_lifted", "186", nullptr, [](Card& c) { c.highlight_card(true); }, 0.3);
}

TEST_F(CardGoldenTest, BirthdayWithSevenCandles) {
    expect_look(
        "birthday_candles", "070", [](Card& c) { c.set_card_x_value(7); }, nullptr);
}

TEST_F(CardGoldenTest, LoyaltyWithFourStamps) {
    expect_look(
        "loyalty_stamps", "149", [](Card& c) { c.set_card_x_value(4); }, nullptr);
}

}  // namespace
}  // namespace game
