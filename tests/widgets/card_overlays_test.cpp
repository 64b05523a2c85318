// Lock, shroud and reveal, value-change label, error texts, action label and the SD card link.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"
#include "tests/support/fake_card_services.h"
#include "tests/support/fake_table.h"

namespace game {
namespace {

using hitstand_test::CardTestBed;

// Drives cards through their temporary states and checks what is drawn, which sound plays on the
// card channel and when the completion signals fire. Tests connect a handler to a signal, call the
// card, then step the game clock by hand, since the animations advance only with those steps.
// State such as `card_locked` or `card_shrouded` changes at once, while icons, labels and signals
// follow later. One test compares image pixels instead, and the last one follows signal links
// between several cards on a table side.
class CardOverlaysTest : public ::testing::Test {
  protected:
    CardTestBed bed;

    // Steps until `done`; returns the seconds taken.
    double run_until(const bool& done, double limit = 5) {
        // `done` is taken by reference, so a signal handler can set it during a step. Time
        // advances in 1 ms slices, which keeps the returned duration fine enough for the 0.01 s
        // tolerances used by the callers. If the signal never comes, the loop ends at `limit` and
        // the check below fails.
        double t = 0;
        while (!done && t < limit) {
            bed.game.step(0.001);
            t += 0.001;
        }
        EXPECT_TRUE(done);
        return t;
    }
};

TEST_F(CardOverlaysTest, ALockDropsTheIconInHalfASecondAndAFastSpeedHalvesIt) {
    Card* card = bed.add_card("001");
    // Clears the card channel first, so that the sound read below can only come from the lock.
    bed.silence();
    bool done = false;
    card->lock_animation_completed.connect([&] { done = true; });
    card->lock_card();
    LockIconSprite* icon = card->lock_icon_sprite;
    EXPECT_TRUE(card->card_locked);
    EXPECT_TRUE(icon->is_visible());
    EXPECT_EQ(icon->get_position(), engine::Vector2(29, 74));
    EXPECT_EQ(bed.card_channel_sound(), CardTestBed::sounds().LOCK);
    // Halfway through the half second the icon has fallen from 74 to about 80 on its way to 86,
    // and its frame is between 4 and 7 of a run that ends on 11. The remaining 0.25 s is then
    // measured by `run_until`.
    bed.game.step(0.25);
    EXPECT_NEAR(icon->get_position().y, 80, 0.5);
    EXPECT_GT(icon->get_frame(), 3);
    EXPECT_LT(icon->get_frame(), 8);
    EXPECT_NEAR(run_until(done), 0.25, 0.01);
    EXPECT_EQ(icon->get_position(), engine::Vector2(29, 86));
    EXPECT_EQ(icon->get_frame(), 11);

    // The speed applies to cards made from here on. The new card needs 0.25 s instead of 0.5 s,
    // while the first card must still take 0.5 s to unlock.
    bed.set_animation_speed(2);
    Card* fast = bed.add_card("001");
    bool fast_done = false;
    fast->lock_animation_completed.connect([&] { fast_done = true; });
    fast->lock_card();
    EXPECT_NEAR(run_until(fast_done), 0.25, 0.01);
    // A card made before the change keeps its time.
    done = false;
    // `done` had to be cleared first, since it is still true from the lock and `run_until` would
    // return at once. Connecting after this call is early enough because the signal comes only
    // with later steps.
    card->unlock_card();
    card->unlock_animation_completed.connect([&] { done = true; });
    EXPECT_NEAR(run_until(done), 0.5, 0.01);
    EXPECT_FALSE(card->lock_icon_sprite->is_visible());
}

TEST_F(CardOverlaysTest, ASilentLockStillCompletesAndANeverLockedUnlockCompletesToo) {
    Card* card = bed.add_card("001");
    bed.silence();
    bool locked = false, unlocked = false;
    card->lock_animation_completed.connect([&] { locked = true; });
    // The argument turns off the sound alone; the animation and its signal must still run, or
    // anything waiting for the lock would hang.
    card->lock_card(false);
    EXPECT_EQ(bed.card_channel_sound(), nullptr);
    run_until(locked);

    Card* other = bed.add_card("001");
    other->unlock_animation_completed.connect([&] { unlocked = true; });
    // This card has no lock to remove, yet the signal must still come so that a caller waiting for
    // it can go on.
    other->unlock_card();
    run_until(unlocked);
    EXPECT_FALSE(other->lock_icon_sprite->is_visible());
}

TEST_F(CardOverlaysTest, AnUnlockThatTakesOverFromALockReportsBoth) {
    Card* card = bed.add_card("001");
    int locks = 0, unlocks = 0;
    card->lock_animation_completed.connect([&] { ++locks; });
    card->unlock_animation_completed.connect([&] { ++unlocks; });
    card->lock_card();
    bed.game.step(0.1);
    // The unlock starts 0.1 s into the half-second lock. At 0.2 s neither has reported, and by 0.8
    // s each must have reported exactly once, so code waiting for the interrupted lock isn't left
    // waiting.
    card->unlock_card();
    bed.game.step(0.1);
    EXPECT_EQ(locks + unlocks, 0);
    bed.game.step_for(0.6);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CardOverlaysTest, EveryShapedOutlineHugsItsOwnFace) {
    namespace assets = card_widget_assets;
    constexpr int M = assets::HIGHLIGHT_MARGIN;
    const engine::Image& plain = assets::load(assets::CARD_HIGHLIGHT)->image();
    for (std::string_view id : assets::SHAPED_HIGHLIGHT_IDS) {
        SCOPED_TRACE(id);
        // Ids count from one and the art array from zero, so an id of "007" would read entry 6.
        const engine::Image& face =
            CardTestBed::art().card_art_array[std::stoul(std::string(id)) - 1]->image();
        const engine::TextureRef texture = assets::load(assets::card_highlight(id));
        ASSERT_NE(texture, nullptr);
        const engine::Image& outline = texture->image();
        // The outline image has a border of M pixels on all four sides, so face pixel (x, y) lies
        // at (x + M, y + M) in it. The loops below rely on this offset.
        ASSERT_EQ(outline.width(), face.width() + 2 * M);
        ASSERT_EQ(outline.height(), face.height() + 2 * M);
        // A pixel counts as solid from alpha 128 up. Positions off the face count as clear, which
        // lets the neighbour test below look one pixel past the border without reading outside the
        // image.
        auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < face.width() && y < face.height() &&
                   (face.get_pixel_rgba8(x, y) >> 24) >= 128;
        };
        int cut = 0;  // clear pixels of the face beyond the plain card's corners
        bool differs = false;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const uint32_t glow = outline.get_pixel_rgba8(x + M, y + M) >> 24;
                if (solid(x, y)) {
                    // Nothing of the outline may lie under a solid pixel of the face.
                    ASSERT_EQ(glow, 0u) << x << "," << y;
                    continue;
                }
                // Steps to the nearest corner, across plus down: (0, 0) gives 0, (1, 0) gives 1
                // and (1, 1) gives 2. Clear pixels below 2 are the plain card's own corners and
                // don't count as a cut shape.
                const int corner =
                    std::min(x, face.width() - 1 - x) + std::min(y, face.height() - 1 - y);
                if (corner >= 2) ++cut;
                // A clear pixel directly beside a solid one lies on the edge of the shape and has
                // to glow, so the outline leaves no gap there.
                if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
                    EXPECT_GT(glow, 0u) << x << "," << y;
                // The shift binds tighter than the comparison, so this compares two alpha values.
                // A single difference shows that the outline isn't just the plain one.
                if (glow != plain.get_pixel_rgba8(x + M, y + M) >> 24) differs = true;
            }
        EXPECT_GT(cut, 0) << "the face keeps the plain outline";
        EXPECT_TRUE(differs);
    }
}

TEST_F(CardOverlaysTest, ShroudShowsThePlainOutlineAndRevealBringsTheShapeBack) {
    Card* card = bed.add_card("186");
    card->set_card_origin("132");
    // Kept from before the shroud, so that the reveal can be checked to restore this very texture.
    const auto shaped = card->highlight_sprite->get_texture();
    card->shroud_card();
    EXPECT_TRUE(card->card_shrouded);
    EXPECT_FALSE(card->card_art_sprite->is_visible());
    EXPECT_TRUE(card->shroud_sprite->is_visible());
    EXPECT_FALSE(card->tiny_icon_controller->is_visible());
    EXPECT_NE(card->highlight_sprite->get_texture(), shaped);
    bool flipped = false;
    card->flip_animation_completed.connect([&] { flipped = true; });
    card->reveal_card();
    // The flag, the outline and the tiny icons return as soon as the reveal starts. The shroud
    // picture is hidden only once the flip has finished, which is why it is checked after
    // `run_until`.
    EXPECT_FALSE(card->card_shrouded);
    EXPECT_EQ(card->highlight_sprite->get_texture(), shaped);
    EXPECT_TRUE(card->tiny_icon_controller->is_visible());
    run_until(flipped);
    EXPECT_FALSE(card->shroud_sprite->is_visible());
    EXPECT_EQ(card->card_art_sprite->get_scale(), engine::Vector2(1, 1));
}

TEST_F(CardOverlaysTest, RevealingAFaceUpCardEmitsNothing) {
    Card* card = bed.add_card("001");
    int flips = 0;
    card->flip_animation_completed.connect([&] { ++flips; });
    card->reveal_card();
    bed.game.step_for(1);
    EXPECT_EQ(flips, 0);
    // The reward shroud has its own flag but is lifted by the same `reveal_card`, with the same
    // single signal.
    card->shroud_reward_card();
    EXPECT_TRUE(card->card_reward_shrouded);
    card->reveal_card();
    bed.game.step_for(1);
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(card->card_reward_shrouded);
}

TEST_F(CardOverlaysTest, ValueChangesShowTheirLabelWithTheirSound) {
    struct Case {
        int from, to;
        const char* text;
        bool up;
        int stored;
    };
    // The label shows the change that was asked for, not the one stored: 990 to 1500 reads "+510"
    // although the value stops at 999.
    for (Case c : {Case{3, 5, "+2", true, 5}, Case{5, -2, "-7", false, -2},
                   Case{990, 1500, "+510", true, 999}}) {
        Card* card = bed.add_card("001");
        // Written directly to the field, so that the starting value brings up no label or sound of
        // its own.
        card->card_value = c.from;
        bed.silence();
        card->set_card_value(c.to);
        EXPECT_EQ(card->change_indicator_label->get_text(), c.text);
        EXPECT_TRUE(card->change_indicator_label->is_visible());
        EXPECT_EQ(bed.card_channel_sound(),
                  c.up ? CardTestBed::sounds().CHANGE_UP : CardTestBed::sounds().CHANGE_DOWN);
        EXPECT_EQ(card->card_value, c.stored);
        // After 0.65 s the label has reached its height of -12 and is still shown; a second later
        // it must be gone.
        bed.game.step_for(0.65);
        EXPECT_NEAR(card->change_indicator_label->get_position().y, -12, 0.01);
        EXPECT_TRUE(card->change_indicator_label->is_visible());
        bed.game.step_for(1.0);
        EXPECT_FALSE(card->change_indicator_label->is_visible());
    }
}

TEST_F(CardOverlaysTest, TheSameValueOrACardOutsideTheTreeChangesSilently) {
    Card* card = bed.add_card("001");
    bed.silence();
    card->set_card_value(card->card_value);
    EXPECT_FALSE(card->change_indicator_label->is_visible());
    EXPECT_EQ(bed.card_channel_sound(), nullptr);
    // A card outside the tree takes the new value but shows no label and plays nothing.
    auto loose = bed.make_card("001");
    loose->set_card_value(9);
    EXPECT_EQ(loose->card_value, 9);
    EXPECT_FALSE(loose->change_indicator_label->is_visible());
    EXPECT_EQ(bed.card_channel_sound(), nullptr);
}

TEST_F(CardOverlaysTest, ASecondErrorRestartsTheFullPeriod) {
    Card* card = bed.add_card("001");
    card->show_custom_error("FIRST");
    bed.game.step_for(0.1);
    card->show_no_target_error();
    EXPECT_EQ(card->error_label->get_text(),
              bed.game.services().translation.tr("CARD_NO_VALID_TARGET_ERROR_MESSAGE"));
    EXPECT_EQ(bed.card_channel_sound(), CardTestBed::sounds().ERROR);
    // This is 0.05 s past the end of the first error's period but 0.05 s short of the second's, so
    // the text is still visible only if the second error restarted the timer. The next 0.1 s
    // carries it past the end.
    bed.game.step_for(Card::ERROR_TIMER_PERIOD - 0.05);
    EXPECT_TRUE(card->error_label->is_visible());
    bed.game.step_for(0.1);
    EXPECT_FALSE(card->error_label->is_visible());
}

TEST_F(CardOverlaysTest, OnlyTheLastActionLabelStays) {
    Card* card = bed.add_card("175");
    card->add_action_choice_label("FIRST");
    card->add_action_choice_label("second");
    bed.game.step();
    std::vector<std::string> labels;
    for (engine::Node* n : card->lift_on_hover->get_children())
        if (n->is_in_group("action_choice_label"))
            labels.push_back(static_cast<engine::Label*>(n)->get_text());
    // The label added second replaces the first and shows its text in capitals, although it was
    // given in lower case.
    EXPECT_EQ(labels, std::vector<std::string>{"SECOND"});
    EXPECT_FALSE(card->show_value);
}

// The SD card's effect links the top card of its side's draw pile to it, on the player's side
// through the hand play's `card_just_played`, on the opponent's through the linked card's click,
// and hands the links to the card. Either way the card itself ends both once the linked card is
// played, and keeps the links of another linked card.
TEST_F(CardOverlaysTest, TheSdLinkUnlocksOnceAndTheCardEndsItsLinks) {
    for (const char* side_name : {"Player", "Opponent"}) {
        SCOPED_TRACE(side_name);
        engine::Node* encounter =
            bed.game.tree().get_root()->make_child<engine::Node>("GameController");
        auto* side =
            encounter->add_child(std::make_unique<hitstand_test::FakeTableSide>(side_name));
        // Stands for the hand play's announcement.
        engine::Signal<DeckController*, DeckController*, Card*> hand_play;
        Card* sd = bed.add_card("186", side);
        Card* linked = bed.add_card("001", side);
        Card* other = bed.add_card("002", side);
        Card* other_link = bed.add_card("003", side);
        sd->lock_card(false);
        // The links as the effect makes them: owned by the SD card and kept by it.
        sd->keep_sd_card_link(
            *linked,
            hand_play.connect(
                [sd, linked](DeckController* current, DeckController* opposite, Card* played) {
                    // Passes the card that was played together with the linked one, so the SD card
                    // can tell them apart and ignore other plays.
                    sd->_on_possible_sd_card_linked_card_played(current, opposite, played, linked);
                },
                sd));
        // A click carries no arguments, so the linked card is passed both as the card played and
        // as the linked card, with no deck controllers.
        sd->keep_sd_card_link(*linked, linked->card_clicked.connect(
                                           [sd, linked] {
                                               sd->_on_possible_sd_card_linked_card_played(
                                                   nullptr, nullptr, linked, linked);
                                           },
                                           sd));
        // Kept under a different linked card, to show that ending one card's links leaves this one
        // connected.
        sd->keep_sd_card_link(*other_link, other_link->card_clicked.connect([] {}, sd));
        int unlocks = 0;
        sd->unlock_animation_completed.connect([&unlocks] { ++unlocks; }, sd);

        hand_play.emit(nullptr, nullptr, other);  // another card: nothing
        EXPECT_TRUE(sd->card_locked);
        if (std::string_view(side_name) == "Player")
            hand_play.emit(nullptr, nullptr, linked);
        else
            linked->card_clicked.emit();
        EXPECT_FALSE(sd->card_locked);
        // Both links must go whichever one fired; a remaining one could unlock the SD card a
        // second time.
        EXPECT_EQ(hand_play.connection_count(), 0u);
        EXPECT_EQ(linked->card_clicked.connection_count(), 0u);
        EXPECT_EQ(other_link->card_clicked.connection_count(), 1u) << "another link stays";

        // Playing or clicking the linked card again does nothing to the SD card.
        sd->lock_card(false);
        // Both routes are tried on the newly locked card. It stays locked, and the count after a
        // further second is still the one from the first unlock.
        hand_play.emit(nullptr, nullptr, linked);
        linked->card_clicked.emit();
        EXPECT_TRUE(sd->card_locked);
        bed.game.step_for(1);
        EXPECT_EQ(unlocks, 1);
        // Frees this side and its cards within the pass, while `hand_play` still exists, so the
        // next side starts with none of them.
        encounter->queue_free();
        bed.game.step();
    }
}

}  // namespace
}  // namespace game
