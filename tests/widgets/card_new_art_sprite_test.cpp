// The standalone art picture: its fixed look on entering the tree, the foil cycle and the
// endless burn loop.

#include "game/widgets/card_new_art_sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using hitstand_test::CardTestBed;

// Builds standalone art pictures on the shared CardTestBed, sets their fields and then adds them
// to the tree, so the look taken on entering can be checked against the card art tables. The
// checks read the picture's own material, its two named timers and its current frame fields. Still
// pictures must keep both timers idle, while foil and burning ones are stepped in 5 ms slices and
// must loop. Settings have to be made inside the `setup` callback, because `add` puts the picture
// in the tree straight after it.
class CardNewArtSpriteTest : public ::testing::Test {
  protected:
    // A picture with the settings `setup` gives, added to the tree.
    template <typename Setup>
    CardNewArtSprite* add(Setup setup) {
        // The picture is configured while still owned here. Ownership then passes to the tree's
        // root, and the returned pointer only refers to it.
        auto owned = std::make_unique<CardNewArtSprite>(bed.services);
        setup(*owned);
        return bed.game.tree().get_root()->add_child(std::move(owned));
    }
    static const engine::Material& material(const CardNewArtSprite& s) { return *s.get_material(); }
    // A missing node, a node of another type and a stopped timer all give false, so a false result
    // alone doesn't prove that the timer exists.
    static bool timer_running(CardNewArtSprite& s, const char* name) {
        auto* timer = dynamic_cast<engine::Timer*>(s.get_node_or_null(name));
        return timer && !timer->is_stopped();
    }
    // Steps until the burn frame changes `changes` times (bounded), collecting each new frame.
    std::vector<int> burn_frames(const CardNewArtSprite& s, int changes) {
        std::vector<int> seen;
        int last = s.current_burn_frame;
        // The bound is 10000 steps of 0.005 s, or 50 simulated seconds. A stalled animation
        // therefore returns a short list, which fails the caller's comparison instead of hanging
        // the test.
        for (int i = 0; i < 10000 && static_cast<int>(seen.size()) < changes; ++i) {
            bed.game.step(0.005);
            if (s.current_burn_frame != last) {
                last = s.current_burn_frame;
                seen.push_back(last);
                // Checked at each change, so the texture has to follow the frame number throughout
                // the loop and not just at its end.
                EXPECT_EQ(material(s).get_texture("burn_texture"),
                          CardTestBed::art().card_burn_array[static_cast<size_t>(last)]);
            }
        }
        return seen;
    }

    CardTestBed bed;
};

TEST_F(CardNewArtSpriteTest, ShowsTheGivenArtAndWearOnItsOwnMaterial) {
    const CardArt& art = CardTestBed::art();
    CardNewArtSprite* s = add([](CardNewArtSprite& p) {
        p.art_index = 4;  // used as given, not as a card id
        p.distress_index = 3;
        p.grime_index = 7;
        p.flip_distress_h = true;
        p.flip_grime_v = true;
        p.is_grey = true;
    });
    EXPECT_EQ(s->get_texture(), art.card_art_array[4]);
    ASSERT_NE(s->get_material(), nullptr);
    // The picture must not use the shared shader material itself, or its wear and grey settings
    // would show on other pictures too. The last check of this test compares two pictures for the
    // same reason.
    EXPECT_NE(s->get_material(), art.super_shader_material);
    const engine::Material& m = material(*s);
    EXPECT_EQ(m.get_texture("distress_texture"), art.card_distress_array[3]);
    EXPECT_EQ(m.get_texture("grime_texture"), art.card_grime_array[7]);
    EXPECT_TRUE(m.get_bool("distress_flip_h"));
    EXPECT_FALSE(m.get_bool("distress_flip_v"));
    EXPECT_FALSE(m.get_bool("grime_flip_h"));
    EXPECT_TRUE(m.get_bool("grime_flip_v"));
    EXPECT_TRUE(m.get_bool("is_grey"));
    EXPECT_EQ(m.get_texture("burn_texture"), art.card_burn_array[0]);
    EXPECT_FALSE(m.get_bool("is_foil"));
    EXPECT_FALSE(timer_running(*s, "FoilAnimationIncrementTimer"));
    EXPECT_FALSE(timer_running(*s, "BurnAnimationIncrementTimer"));
    bed.game.step_for(0.5);
    EXPECT_EQ(s->current_foil_frame, 0);
    EXPECT_EQ(s->current_burn_frame, 0);

    // Unset wear shows the no-wear pictures; an art outside the list shows nothing.
    CardNewArtSprite* plain = add([](CardNewArtSprite& p) { p.art_index = 100000; });
    // Index 100000 lies past the art list and must give a null texture rather than a read out of
    // range.
    EXPECT_EQ(plain->get_texture(), nullptr);
    EXPECT_EQ(material(*plain).get_texture("distress_texture"), art.card_distress_array[22]);
    EXPECT_EQ(material(*plain).get_texture("grime_texture"), art.card_grime_array[249]);
    EXPECT_NE(plain->get_material(), s->get_material());
}

TEST_F(CardNewArtSpriteTest, AFoilPictureCyclesAllItsFoilFramesWithoutAFoilMap) {
    const CardArt& art = CardTestBed::art();
    ASSERT_EQ(art.card_foil_array.size(), static_cast<size_t>(CardNewArtSprite::FOIL_FRAMES));
    CardNewArtSprite* s = add([](CardNewArtSprite& p) { p.is_foil = true; });
    const engine::Material& m = material(*s);
    EXPECT_TRUE(m.get_bool("is_foil"));
    EXPECT_EQ(m.get_texture("foil_texture"), art.card_foil_array[0]);
    EXPECT_NE(m.get_texture("metallic_texture"), nullptr);
    EXPECT_EQ(m.get_texture("foil_mapping_texture"), nullptr);
    EXPECT_TRUE(timer_running(*s, "FoilAnimationIncrementTimer"));

    // Three and a half periods put the check midway between two frame changes, so the 5 ms step
    // size can't decide whether the third change has happened.
    bed.game.step_for(CardNewArtSprite::FOIL_FRAME_PERIOD * 3.5, 0.005);
    EXPECT_GE(s->current_foil_frame, 3);
    EXPECT_EQ(m.get_texture("foil_texture"),
              art.card_foil_array[static_cast<size_t>(s->current_foil_frame)]);

    // After the last frame it starts over and keeps going.
    s->current_foil_frame = CardNewArtSprite::FOIL_FRAMES - 1;
    // Waits at most 5 simulated seconds for the timer to move off the last frame, which was set by
    // hand to avoid playing the whole cycle.
    for (int i = 0; i < 1000 && s->current_foil_frame == CardNewArtSprite::FOIL_FRAMES - 1; ++i)
        bed.game.step(0.005);
    EXPECT_EQ(s->current_foil_frame, 0);
    EXPECT_EQ(m.get_texture("foil_texture"), art.card_foil_array[0]);
    EXPECT_TRUE(timer_running(*s, "FoilAnimationIncrementTimer"));
}

TEST_F(CardNewArtSpriteTest, ABurningPictureLoopsFifteenFramesWithoutEnd) {
    ASSERT_GE(CardTestBed::art().card_burn_array.size(), 15u);
    CardNewArtSprite* s = add([](CardNewArtSprite& p) { p.burning = true; });
    EXPECT_EQ(material(*s).get_texture("burn_texture"), CardTestBed::art().card_burn_array[0]);
    EXPECT_TRUE(timer_running(*s, "BurnAnimationIncrementTimer"));
    // The picture starts on frame 0, so the first change seen is to 1. The list is 1 to 14, then
    // 0, 1, 2: 17 changes that cross the wrap once and go on past it.
    std::vector<int> expected;
    for (int frame = 1; frame <= 14; ++frame)
        expected.push_back(frame);
    for (int frame : {0, 1, 2})
        expected.push_back(frame);
    EXPECT_EQ(burn_frames(*s, static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(s->burning);
    EXPECT_TRUE(timer_running(*s, "BurnAnimationIncrementTimer"));
}

}  // namespace
}  // namespace game
