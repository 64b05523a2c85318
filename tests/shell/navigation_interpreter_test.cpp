/*
 * Checks which glyph a navigable shows: its frame, its place, its label and whether it is visible
 * at all. A test puts a fake into the tree, gives it groups or a place in one of the side's piles,
 * asks its interpreter to show the glyph and then reads the sprite and the labels. The choice is
 * made during the show call, so after changing a device, a pile or a scale the tests call it again
 * before they look. For cards the focus counts too, and the last test lets the navigation mode
 * drive the glyphs instead.
 */
#include "game/shell/navigation_interpreter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "tests/shell/navigation_fixture.h"

namespace {

using hitstand_test::FakeCard;
using hitstand_test::FakeDeckDisplay;
using hitstand_test::FakeDiscardDisplay;
using hitstand_test::FakeScoreCard;
using hitstand_test::FakeTableSide;
using hitstand_test::FakeThing;
using hitstand_test::NavigationFixture;

class GlyphTest : public NavigationFixture {
  protected:
    GlyphTest() {
        side = tree.get_root()->add_child(std::make_unique<FakeTableSide>("Player"));
        side->set_position({40, 20});
        tree.step(FRAME);
    }
    // The side owns the card as a child, while the pile just lists its pointer. The interpreter
    // goes by the pile, so pass one of the side's own piles.
    FakeCard* side_card(std::vector<game::Card*>& pile) {
        auto* c = side->add_child(std::make_unique<FakeCard>(&log, resources, "Card"));
        pile.push_back(c);
        return c;
    }
    static game::NavigationInterpreter& adapter(game::Navigable* thing) {
        return *thing->navigation_interpreter;
    }
    static bool glyph_visible(game::Navigable* thing) {
        return adapter(thing).input_glyph_sprite()->is_visible();
    }
    static int frame(game::Navigable* thing) {
        return adapter(thing).input_glyph_sprite()->get_frame();
    }

    FakeTableSide* side = nullptr;
};

// The action stays the same throughout, so the frame alone tells the sets apart: 6 for the
// keyboard, 15 for a pad and 23 for a handheld store.
TEST_F(GlyphTest, SetIsHandheldOverPadOverKeyboardFoundAtEachShow) {
    FakeThing* hit = thing("Hit", {500, 150}, {"hit_button"});
    adapter(hit).show_input_glyph();
    EXPECT_EQ(adapter(hit).current_glyph_set(), 0);
    EXPECT_EQ(frame(hit), 6);
    EXPECT_TRUE(glyph_visible(hit));  // an action glyph shows unfocused

    input.pad_connected(0, "pad");
    EXPECT_EQ(frame(hit), 6);  // no refresh yet
    adapter(hit).show_input_glyph();
    EXPECT_EQ(frame(hit), 15);

    storefront.is_store_handheld = true;
    adapter(hit).show_input_glyph();
    EXPECT_EQ(frame(hit), 23);

    // The pad goes while the handheld flag is still on, so frame 23 shows that the flag is enough
    // without a pad. With both gone the frame falls back to 6.
    input.pad_disconnected(0);
    adapter(hit).show_input_glyph();
    EXPECT_EQ(frame(hit), 23);
    storefront.is_store_handheld = false;
    adapter(hit).show_input_glyph();
    EXPECT_EQ(frame(hit), 6);
}

// With two matching groups the interpreter's own order decides, not the order of joining: hit wins
// over stand although stand was joined first. Without a matching group the string is "interact".
TEST_F(GlyphTest, InputStringFromTheFirstMatchingGroup) {
    const std::pair<std::vector<const char*>, std::string> rows[] = {
        {{}, "interact"},
        {{"stand_button", "hit_button"}, "hit"},
        {{"dismiss", "stand_button"}, "stand"},
        {{"view_my_deck", "view_my_draw_pile"}, "view_my_draw_pile"},
        {{"ui_cancel"}, "ui_cancel"},
        {{"dismiss"}, "dismiss"},
    };
    for (const auto& [groups, expected] : rows) {
        FakeThing* t = thing("T", {10, 10});
        // The groups come from a vector, which thing() cannot take as its initializer_list, so
        // they are joined here, still ahead of the show call that reads them.
        for (const char* g : groups)
            t->add_to_group(g);
        adapter(t).show_input_glyph();
        EXPECT_EQ(adapter(t).parent_node_input_string(), expected);
    }
}

TEST_F(GlyphTest, HandCardShowsItsGlyphOnlyWhileFocused) {
    FakeCard* card = side_card(side->sleeve_pile);
    auto& a = adapter(card);
    a.show_input_glyph();
    EXPECT_EQ(a.parent_node_input_string(), "interact");
    EXPECT_FALSE(glyph_visible(card));

    a.focus_node();
    EXPECT_TRUE(glyph_visible(card));
    EXPECT_EQ(frame(card), 0);
    // The first term is the card's own offset, the one a card in the choices group shows
    // unchanged; the second is added for a card in sleeve_pile.
    EXPECT_EQ(a.input_glyph_sprite()->get_position(), engine::Vector2(-3, -32));  // (-9,-2)+(6,-30)
    EXPECT_TRUE(a.play_from_hand_label()->is_visible());
    EXPECT_EQ(a.play_from_hand_label()->get_text(), "play");
    EXPECT_FALSE(a.exploit_label()->is_visible());

    a.unfocus_node();
    EXPECT_FALSE(glyph_visible(card));
    a.focus_node();
    // Interacting hides the glyph without an unfocus call, although the card was focused just
    // before.
    a.interact_with_node();
    EXPECT_FALSE(glyph_visible(card));
}

// Without a clicked effect a card in play_pile gets no input string, so focusing it has nothing to
// show.
TEST_F(GlyphTest, PlayPileCardShowsTheExploitGlyphOnlyWithAClickedEffect) {
    FakeCard* plain = side_card(side->play_pile);
    adapter(plain).show_input_glyph();
    adapter(plain).focus_node();
    EXPECT_FALSE(adapter(plain).parent_node_input_string().has_value());
    EXPECT_FALSE(glyph_visible(plain));

    FakeCard* exploit = side_card(side->play_pile);
    exploit->card_effect_resource = hitstand_test::make_clicked_effect();
    adapter(exploit).show_input_glyph();
    adapter(exploit).focus_node();
    EXPECT_TRUE(glyph_visible(exploit));
    EXPECT_EQ(adapter(exploit).input_glyph_sprite()->get_position(), engine::Vector2(-5, 81));
    EXPECT_TRUE(adapter(exploit).exploit_label()->is_visible());
    EXPECT_EQ(adapter(exploit).exploit_label()->get_text(), "exploit");

    // Played from the hand, the card loses the glyph it had there.
    FakeCard* moved = side_card(side->sleeve_pile);
    adapter(moved).show_input_glyph();
    adapter(moved).focus_node();
    ASSERT_TRUE(glyph_visible(moved));
    // Just the pile lists change; the card keeps its parent and is not unfocused. The next show
    // call finds it in play_pile without a clicked effect and hides the glyph.
    side->sleeve_pile.clear();
    side->play_pile.push_back(moved);
    adapter(moved).show_input_glyph();
    EXPECT_FALSE(glyph_visible(moved));
}

// A choice card sits at its plain offset and has neither label, since both belong to cards in a
// pile. The loose card is focused as well, so the missing group is what keeps its glyph hidden.
TEST_F(GlyphTest, CardsOutsideATableSideNeedTheChoicesGroup) {
    auto* choice = tree.get_root()->add_child(std::make_unique<FakeCard>(&log, resources, "C"));
    choice->add_to_group("choices");
    adapter(choice).show_input_glyph();
    adapter(choice).focus_node();
    EXPECT_TRUE(glyph_visible(choice));
    EXPECT_EQ(adapter(choice).input_glyph_sprite()->get_position(), engine::Vector2(-9, -2));
    EXPECT_FALSE(adapter(choice).exploit_label()->is_visible());
    EXPECT_FALSE(adapter(choice).play_from_hand_label()->is_visible());

    auto* loose = tree.get_root()->add_child(std::make_unique<FakeCard>(&log, resources, "L"));
    adapter(loose).show_input_glyph();
    adapter(loose).focus_node();
    EXPECT_FALSE(glyph_visible(loose));
}

// The card is given an action group and the focus, so neither of these can be the reason why it
// stays without a glyph.
TEST_F(GlyphTest, ScoreCardNeverShowsAGlyph) {
    auto* score = side->add_child(std::make_unique<FakeScoreCard>(&log, resources));
    score->add_to_group("view_my_deck");
    adapter(score).show_input_glyph();
    adapter(score).focus_node();
    EXPECT_FALSE(adapter(score).parent_node_input_string().has_value());
    EXPECT_FALSE(glyph_visible(score));
}

TEST_F(GlyphTest, EmptyPilesShowNoGlyph) {
    auto* deck = side->add_child(std::make_unique<FakeDeckDisplay>(&log, resources, interaction));
    deck->add_to_group("view_my_draw_pile");
    // The discard display sits one level deeper than the deck, below a holder, and must still find
    // the piles of the side.
    auto* holder = side->make_child<engine::Node2D>("DiscardPilePosition");
    auto* discard =
        holder->add_child(std::make_unique<FakeDiscardDisplay>(&log, resources, interaction));
    discard->add_to_group("view_my_discard_pile");

    adapter(deck).show_input_glyph();
    adapter(discard).show_input_glyph();
    EXPECT_FALSE(glyph_visible(deck));
    EXPECT_FALSE(glyph_visible(discard));

    game::Card* a = side->add_child(hitstand_test::make_plain_card("hearts", 2));
    side->draw_pile.push_back(a);
    adapter(deck).show_input_glyph();
    adapter(discard).show_input_glyph();
    EXPECT_TRUE(glyph_visible(deck));
    EXPECT_EQ(frame(deck), 1);
    EXPECT_FALSE(glyph_visible(discard));

    // The same card may stand in both piles here, because the displays are tested for an empty or
    // a filled pile, not for its contents.
    side->discard_pile.push_back(a);
    adapter(discard).show_input_glyph();
    EXPECT_TRUE(glyph_visible(discard));
    EXPECT_EQ(frame(discard), 2);
}

// The sprite gets the inverse of the parent's scale, so 2 times 0.5 leaves it at its normal size.
// A scaled thing also drops its own offset, and back at scale 1 the offset (10, 12) returns, so it
// must not be overwritten.
TEST_F(GlyphTest, ThingDrawnAtTwiceItsSizeKeepsItsGlyphSize) {
    FakeThing* hit = thing("Hit", {100, 100}, {"hit_button"});
    hit->input_glyph_position_offset = {10, 12};
    hit->set_scale({2, 2});
    adapter(hit).show_input_glyph();
    EXPECT_EQ(adapter(hit).input_glyph_sprite()->get_scale(), engine::Vector2(0.5, 0.5));
    EXPECT_EQ(adapter(hit).input_glyph_sprite()->get_position(), engine::Vector2(0, 0));

    FakeCard* card = side_card(side->sleeve_pile);
    // Scaling one axis is enough to drop the whole offset (-9, -2), which leaves the (6, -30) of a
    // hand card. The card is not focused, so the placement is done even while the glyph is hidden.
    card->set_scale({2, 1});
    adapter(card).show_input_glyph();
    EXPECT_EQ(adapter(card).input_glyph_sprite()->get_scale(), engine::Vector2(0.5, 1));
    EXPECT_EQ(adapter(card).input_glyph_sprite()->get_position(), engine::Vector2(6, -30));

    hit->set_scale({1, 1});
    adapter(hit).show_input_glyph();
    EXPECT_EQ(adapter(hit).input_glyph_sprite()->get_scale(), engine::Vector2(1, 1));
    EXPECT_EQ(adapter(hit).input_glyph_sprite()->get_position(), engine::Vector2(10, 12));
}

TEST_F(GlyphTest, MouseGlyphsUseTheClickFrameWithTheirLabel) {
    FakeCard* card = side_card(side->sleeve_pile);
    auto& a = adapter(card);
    a.show_mouse_play_from_hand_glyph();
    EXPECT_EQ(frame(card), 19);
    EXPECT_TRUE(glyph_visible(card));
    EXPECT_TRUE(a.play_from_hand_label()->is_visible());
    EXPECT_FALSE(a.exploit_label()->is_visible());
    // The card is still in sleeve_pile, so this call does not go by the pile. It replaces the
    // label of the call before and moves the glyph to the exploit position.
    a.show_mouse_exploit_glyph();
    EXPECT_EQ(a.input_glyph_sprite()->get_position(), engine::Vector2(-5, 81));
    EXPECT_TRUE(a.exploit_label()->is_visible());
    EXPECT_FALSE(a.play_from_hand_label()->is_visible());
    a.hide_mouse_interact_glyph();
    EXPECT_FALSE(glyph_visible(card));
}

// No interpreter is asked directly and no frame is stepped: setting the mode must reach the glyphs
// by itself and at once. A hidden thing gets no glyph in keyboard mode.
TEST_F(GlyphTest, KeyboardModeRefreshesEveryGlyphAndMouseModeHidesThem) {
    FakeThing* hit = thing("Hit", {500, 150}, {"hit_button"});
    FakeThing* hidden = thing("Stand", {500, 200}, {"stand_button"});
    hidden->hide();
    navigation->set_current_navigation_mode(game::NavigationModes::KEYBOARD);
    EXPECT_TRUE(glyph_visible(hit));
    EXPECT_FALSE(glyph_visible(hidden));
    navigation->set_current_navigation_mode(game::NavigationModes::MOUSE);
    EXPECT_FALSE(glyph_visible(hit));
}

}  // namespace
