// The card looks: wear from the cosmetic stream, art settings, grey, glitch, burn and the back.

#include "game/widgets/card_art_sprite.h"

#include <gtest/gtest.h>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_parameters.h"
#include "game/widgets/card.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using hitstand_test::CardTestBed;

// The fixture holds the bed as a member, and googletest builds a new fixture for each test, so
// every test works with its own bed, services and tree.
class CardLooksTest : public ::testing::Test {
  protected:
    CardTestBed bed;
    // This returns the services' own generator by reference, not a copy, so reading its state
    // before and after a call shows whether that call drew from it.
    engine::RandomNumberGenerator& stream() { return bed.game.services().rng.incidental_rng; }
    const engine::Material& art_material(const Card& c) {
        return *c.card_art_sprite->get_material();
    }
};

TEST_F(CardLooksTest, AFreshGlitchedCardDrawsEightTimesInOrder) {
    // The state is read before the card exists and loaded into a second generator, which predicts
    // the card's values without advancing the stream the card will use.
    const uint64_t start = stream().get_state();
    engine::RandomNumberGenerator expected;
    expected.set_state(start);
    const auto distress_n = static_cast<int64_t>(CardTestBed::art().card_distress_array.size());
    const auto grime_n = static_cast<int64_t>(CardTestBed::art().card_grime_array.size());
    // The order of these eight draws is the rule under test: frame, flip across and flip down for
    // distress, the same for grime, then the offsets of the art and of the back. Swapping two
    // draws in the card would give different looks from the same state. Both ends of the range
    // count, hence the size minus one.
    const int64_t distress = expected.randi_range(0, distress_n - 1);
    const bool dh = expected.randi_range(0, 1) == 1;
    const bool dv = expected.randi_range(0, 1) == 1;
    const int64_t grime = expected.randi_range(0, grime_n - 1);
    const bool gh = expected.randi_range(0, 1) == 1;
    const bool gv = expected.randi_range(0, 1) == 1;
    const double art_offset = expected.randf();
    const double back_offset = expected.randf();

    auto card = bed.make_card("166");
    const CardArtSprite& art = *card->card_art_sprite;
    EXPECT_EQ(art.distress_frame, distress);
    EXPECT_EQ(art.distress_flip_h, dh);
    EXPECT_EQ(art.distress_flip_v, dv);
    EXPECT_EQ(art.grime_frame, grime);
    EXPECT_EQ(art.grime_flip_h, gh);
    EXPECT_EQ(art.grime_flip_v, gv);
    EXPECT_DOUBLE_EQ(art_material(*card).get_real("time_random_offset"), art_offset);
    ASSERT_NE(card->shroud_sprite->get_material(), nullptr);
    EXPECT_DOUBLE_EQ(card->shroud_sprite->get_material()->get_real("time_random_offset"),
                     back_offset);
    EXPECT_TRUE(card->shroud_sprite->get_material()->get_bool("is_glitched"));
    // Equal end states show that the number of draws matches too. An extra draw after the last
    // offset would leave every field above correct and be noticed only here.
    EXPECT_EQ(stream().get_state(), expected.get_state());
}

TEST_F(CardLooksTest, TwoCardsOfOneIdGetTheirOwnWearAndARebuiltCardDrawsNone) {
    auto a = bed.make_card("001");
    auto b = bed.make_card("001");
    const CardArtSprite& x = *a->card_art_sprite;
    const CardArtSprite& y = *b->card_art_sprite;
    // One differing frame is enough, because two independent draws can land on the same frame by
    // chance.
    EXPECT_TRUE(x.distress_frame != y.distress_frame || x.grime_frame != y.grime_frame);

    // An empty id leaves the card unbound, so its wear can be filled in first, as for a card that
    // is rebuilt with wear it already had.
    auto rebuilt = bed.make_card("");
    CardArtSprite& r = *rebuilt->card_art_sprite;
    r.distress_frame = 5;
    r.distress_flip_h = true;
    r.distress_flip_v = false;
    r.grime_frame = 7;
    r.grime_flip_h = false;
    r.grime_flip_v = true;
    // The state is taken after the card is made, so only draws made by the binding itself would
    // count.
    const uint64_t before = stream().get_state();
    rebuilt->set_card_id("001");
    EXPECT_EQ(stream().get_state(), before);
    const auto& m = art_material(*rebuilt);
    EXPECT_EQ(m.get_texture("distress_texture"), CardTestBed::art().card_distress_array[5]);
    EXPECT_EQ(m.get_texture("grime_texture"), CardTestBed::art().card_grime_array[7]);
    EXPECT_TRUE(m.get_bool("distress_flip_h"));
    EXPECT_TRUE(m.get_bool("grime_flip_v"));
}

TEST_F(CardLooksTest, NoWearArtsShowBlankWearUntilTheParamsAreSentAgain) {
    auto card = bed.make_card("");
    // The stored wear must survive the binding: art 182 shows the blank frames 22 and 249 in the
    // material, while the field still holds 3.
    card->card_art_sprite->distress_frame = 3;
    card->card_art_sprite->grime_frame = 4;
    card->set_card_id("182");
    const auto& art = CardTestBed::art();
    EXPECT_EQ(art_material(*card).get_texture("distress_texture"), art.card_distress_array[22]);
    EXPECT_EQ(art_material(*card).get_texture("grime_texture"), art.card_grime_array[249]);
    EXPECT_EQ(card->card_art_sprite->distress_frame, 3);
    // Sending the parameters again goes by the stored frame and not by the art, so the blank wear
    // gives way to frame 3.
    card->card_art_sprite->update_shader_params();
    EXPECT_EQ(art_material(*card).get_texture("distress_texture"), art.card_distress_array[3]);
}

TEST_F(CardLooksTest, AnArtResetDropsGreyAndKeepsGlitch) {
    auto card = bed.make_card("001");
    card->make_card_grey(true);
    card->card_art_sprite->make_card_glitched(true);
    // The offset is kept to show that the art change applies the glitch anew with a fresh draw,
    // and does not just carry the old value over.
    const double first_offset = art_material(*card).get_real("time_random_offset");
    card->set_card_art("002");
    EXPECT_FALSE(art_material(*card).get_bool("is_grey"));
    EXPECT_TRUE(art_material(*card).get_bool("is_glitched"));
    EXPECT_NE(art_material(*card).get_real("time_random_offset"), first_offset);
    // Turning it off still draws from the stream.
    const uint64_t before = stream().get_state();
    card->card_art_sprite->make_card_glitched(false);
    EXPECT_NE(stream().get_state(), before);
}

TEST_F(CardLooksTest, GlitchShakeFollowsTheSetting) {
    for (int intensity : {0, 1, 3}) {
        // The setting is written before the card is made, because the shake values are expected on
        // the material as soon as the card is bound. Intensity 3 gives a power of 0.501, a rate of
        // 0.15 and a vertex strength of 66; intensity 0 gives zero for all three.
        bed.game.services().settings.set_setting("glitched_intensity", engine::Variant(intensity));
        auto card = bed.make_card("166");
        const auto& m = art_material(*card);
        EXPECT_NEAR(m.get_real("shake_power"), intensity * 0.167, 1e-9);
        EXPECT_NEAR(m.get_real("shake_rate"), intensity * 0.05, 1e-9);
        EXPECT_NEAR(m.get_real("vertex_shake_strength"), intensity * 22.0, 1e-9);
    }
}

TEST_F(CardLooksTest, ArtOfAnUnknownIdShowsNothingInsteadOfReadingOutOfRange) {
    auto card = bed.make_card("001");
    // Art ids count from one and the array from zero, so "219" shows entry 218. An id past the end
    // and one that is not a number both end in a null texture.
    card->set_card_art("999");
    EXPECT_EQ(card->card_art_sprite->get_texture(), nullptr);
    card->set_card_art("x1");
    EXPECT_EQ(card->card_art_sprite->get_texture(), nullptr);
    card->set_card_art("219");  // an art without a record
    EXPECT_EQ(card->card_art_sprite->get_texture(), CardTestBed::art().card_art_array[218]);
}

// Steps until the card has burnt; returns the seconds it took.
double burn_time(CardTestBed& bed, Card* card) {
    bool done = false;
    // The handler holds this call's locals: it must not outlive the call.
    const engine::Connection listening = card->burn_complete.connect([&](Card* c) {
        EXPECT_EQ(c, card);
        done = true;
    });
    // The handler is connected before the burn starts, so the signal cannot be missed.
    card->start_burn_animation();
    double t = 0;
    const double dt = 0.001;
    // The limit of five simulated seconds ends the loop if the signal never comes, and the check
    // below it then reports the failure.
    while (!done && t < 5) {
        bed.game.step(dt);
        t += dt;
    }
    EXPECT_TRUE(done);
    listening.disconnect();
    return t;
}

TEST_F(CardLooksTest, TheBurnTakesFifteenTicksScaledByTheSpeed) {
    // The times below are computed from 15 frames, so another frame count stops the test here with
    // a clear reason.
    ASSERT_EQ(CardTestBed::art().card_burn_array.size(), 15u);
    Card* card = bed.add_card("001");
    bed.silence();
    // Fifteen ticks of 0.063 seconds make 0.945 seconds; at speed 3 the same burn takes 0.315.
    EXPECT_NEAR(burn_time(bed, card), 15 * 0.063, 0.02);
    EXPECT_EQ(bed.card_channel_sound(), CardTestBed::sounds().BURN);
    // The burn leaves its flag and frame at their starting values, which lets the same card burn a
    // second time below.
    EXPECT_FALSE(card->card_art_sprite->burning);
    EXPECT_EQ(card->card_art_sprite->current_burn_frame, 0);
    bed.set_animation_speed(3);
    EXPECT_NEAR(burn_time(bed, card), 15 * 0.063 / 3, 0.02);
}

TEST_F(CardLooksTest, TheBackIsThePlayersOnlyUnderThePlayersSide) {
    // The chosen back must be set before the cards are added, since a card keeps the back it got:
    // the opponent's card still shows back 0 after moving to the player.
    bed.game.services().settings.set_setting("card_back_index", engine::Variant(5));
    engine::Node* player = bed.game.tree().get_root()->make_child<engine::Node>("Player");
    engine::Node* opponent = bed.game.tree().get_root()->make_child<engine::Node>("Opponent");
    Card* mine = bed.add_card("001", player);
    Card* theirs = bed.add_card("001", opponent);
    EXPECT_EQ(mine->shroud_sprite->get_texture(), CardTestBed::art().card_back_array[5]);
    EXPECT_EQ(theirs->shroud_sprite->get_texture(), CardTestBed::art().card_back_array[0]);
    // Changing sides keeps the back.
    theirs->reparent(player);
    EXPECT_EQ(theirs->shroud_sprite->get_texture(), CardTestBed::art().card_back_array[0]);
}

TEST_F(CardLooksTest, FoilCyclesItsFramesWhileInTheTree) {
    auto owned = bed.make_card("");
    // The foil flag is set before the id, because binding the card is what carries it to the
    // material.
    owned->is_foil = true;
    owned->set_card_id("001");
    Card* card = bed.game.tree().get_root()->add_child(std::move(owned));
    EXPECT_TRUE(card->card_art_sprite->foiled);
    EXPECT_TRUE(art_material(*card).get_bool("is_foil"));
    // Three and a half periods put the check midway between two ticks, so a small rounding of the
    // steps does not change the result.
    bed.game.step_for(CardArtSprite::FOIL_FRAME_PERIOD * 3.5);
    EXPECT_GE(card->card_art_sprite->current_foil_frame, 3);
    EXPECT_EQ(art_material(*card).get_texture("foil_texture"),
              CardTestBed::art().card_foil_array[card->card_art_sprite->current_foil_frame]);
    // The shine is cosmetic: a foil card on the table never keeps a headless run busy.
    EXPECT_FALSE(bed.game.tree().has_pending_work());
}

}  // namespace
}  // namespace game
