/*
 * Drives IDCard in a small world: place() mounts a card under a parent of a chosen kind, because
 * clicks and the chip achievement depend on that parent, and world.step() or run_for() moves the
 * animations on. Numbers go in through the change and set methods and are read back from the
 * labels, counters and sprites. A RecordingOverlay notes each deck preview it is asked for, so
 * clicks are judged by its list. The last test covers Portrait, which turns stored settings into
 * layer frames.
 */
#include "game/widgets/id_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include "engine/core/log.h"

#include "engine/render/sprite.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/id_card_parts.h"
#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::FakeRunScreen;
using id_card_test::FakeSide;
using id_card_test::IDCardWorld;
using id_card_test::RecordingOverlay;
using States = game::InteractionState::States;

struct IDCardTest : ::testing::Test {
    IDCardWorld world;

    // An ID card under a parent of that kind, hoverable, with a recording overlay.
    template <typename Parent, typename... A>
    std::pair<Parent*, game::IDCard*> place(A&&... parent_args) {
        auto* parent = world.root()->make_child<Parent>(std::forward<A>(parent_args)...);
        // The card is built detached and gets its hover flag, position and overlay before it joins
        // the parent, so it is fully set up when it enters the tree. Ownership then moves to the
        // parent; the raw pointer returned by add_child is the one to use, as the unique_ptr is
        // empty afterwards.
        auto card = std::make_unique<game::IDCard>(world.widget_services());
        card->hoverable = true;
        card->set_position({100, 50});
        card->set_choice_controller(std::make_unique<RecordingOverlay>());
        game::IDCard* raw = parent->add_child(std::move(card));
        world.step();
        return {parent, raw};
    }
    static RecordingOverlay& overlay(game::IDCard* card) {
        // The cast is unchecked and the pointer is dereferenced, so this is only for cards whose
        // choice_controller is a RecordingOverlay; a card whose overlay was removed must not come
        // here.
        return static_cast<RecordingOverlay&>(*card->choice_controller);
    }
    void click(game::IDCard* card) {
        // The pointer goes onto the card and a frame runs before the click, so that the card has
        // seen the hover first. The offset (60, 30) is a point on the card sprite.
        world.driver.move_pointer(card->get_global_position() + engine::Vector2(60, 30));
        world.step();
        world.driver.click(card->get_global_position() + engine::Vector2(60, 30));
        world.step();
        world.step();
    }
    bool shaking(game::IDCard* card) {
        // Runs a frame before looking, so that a shake begun by the preceding call has moved the
        // sprite off (0, 0). Asking therefore also advances the world's time.
        world.step();
        return card->id_card_sprite->get_position() != engine::Vector2(0, 0);
    }
};

TEST_F(IDCardTest, InitialisationByPlaceShowsTheRightCounters) {
    // Health shows when either flag is set, while the advantage counter and the player's chip
    // position follow the player flag alone. So an opponent in an encounter has health but no
    // advantage, and with both flags off only the chips remain.
    const struct {
        bool encounter, player;
        bool health, advantage;
        engine::Vector2 chips_at;
    } cases[] = {
        {true, true, true, true, game::ChipCounter::PLAYER_POSITION},
        {true, false, true, false, game::ChipCounter::OPPONENT_POSITION},
        {false, true, true, true, game::ChipCounter::PLAYER_POSITION},
        {false, false, false, false, game::ChipCounter::OPPONENT_POSITION},
    };
    for (const auto& c : cases) {
        auto* card = world.root()->make_child<game::IDCard>(world.widget_services());
        card->initialise_id_card("SOME_NAME", 3, 40, 12, 30, c.encounter, c.player);
        // The name handed to initialise_id_card is not the node's name, which stays "IDCard".
        EXPECT_EQ(card->get_name(), "IDCard");
        EXPECT_TRUE(card->chip_counter->is_visible());
        EXPECT_EQ(card->chip_counter->get_position(), c.chips_at);
        EXPECT_EQ(card->health_counter->is_visible(), c.health);
        EXPECT_EQ(card->advantage_counter->is_visible(), c.advantage);
        EXPECT_FALSE(card->shield_counter->is_visible());
        EXPECT_EQ(card->portrait_sprite->get_animation(), c.player ? "player" : "default");
        EXPECT_EQ(card->portrait_sprite->customisations->is_visible(), c.player);
        EXPECT_EQ(card->current_hitpoints, 12);
        EXPECT_EQ(card->chip_counter->label->get_text(), "40");
        if (c.encounter)
            EXPECT_EQ(card->shield_counter->owner_type_string, c.player ? "player" : "opponent");
    }
}

TEST_F(IDCardTest, HitPointsShakeOnEveryChangeButNotFromZero) {
    auto* card = world.root()->make_child<game::IDCard>(world.widget_services());
    card->initialise_id_card("N", 0, 0, 10, 30, true, true);
    card->change_hitpoints(15);  // a heal shakes like damage
    EXPECT_TRUE(card->is_flashing());
    EXPECT_TRUE(shaking(card));
    // Waits out the flash and the shake, then checks that nothing has drifted: the card sprite
    // rests at (0, 0), the portrait at its own stored rest position.
    world.run_for(0.3);
    EXPECT_FALSE(card->is_flashing());
    EXPECT_EQ(card->id_card_sprite->get_position(), engine::Vector2(0, 0));
    EXPECT_EQ(card->portrait_sprite->get_position(), card->portrait_rest_position);

    card->change_hitpoints(0);
    // The fall to 0 is a change like any other, so its effects get time to end; otherwise they
    // could be mistaken for effects of the step from 0 to 5 below.
    world.run_for(0.3);
    card->change_hitpoints(5);
    EXPECT_FALSE(card->is_flashing());
    EXPECT_FALSE(shaking(card));
    EXPECT_EQ(card->health_counter->hit_point_label->get_text(), "5");
}

TEST_F(IDCardTest, MaximumCutsTheShownValueOnlyAtTheNextChange) {
    auto* card = world.root()->make_child<game::IDCard>(world.widget_services());
    card->initialise_id_card("N", 0, 0, 20, 30, true, true);
    // Only the upper end is cut: with a maximum of 30, 45 becomes 30, but -4 is kept as it is.
    card->set_hitpoints_without_animations(45);
    EXPECT_EQ(card->current_hitpoints, 30);
    card->set_hitpoints_without_animations(-4);
    EXPECT_EQ(card->current_hitpoints, -4);
    card->set_hitpoints_without_animations(25);
    // Lowering the maximum rewrites only its own label, so the card reads "25" and "/20" for a
    // while. The next change applies the new limit: 24 is cut to 20.
    card->change_max_hitpoints(20);
    EXPECT_EQ(card->health_counter->hit_point_label->get_text(), "25");
    EXPECT_EQ(card->health_counter->max_label->get_text(), "/20");
    card->change_hitpoints(24);
    EXPECT_EQ(card->health_counter->hit_point_label->get_text(), "20");
}

TEST_F(IDCardTest, ShieldDropShakesAndGainDoesNot) {
    auto* card = world.root()->make_child<game::IDCard>(world.widget_services());
    card->initialise_id_card("N", 0, 0, 20, 30, true, true);
    // The step from 0 to 5 makes the counter visible without any flash; the later step from 5 to 2
    // is the drop that flashes.
    card->change_shieldpoints(5);
    EXPECT_FALSE(card->is_flashing());
    EXPECT_FALSE(shaking(card));
    EXPECT_TRUE(card->shield_counter->is_visible());
    card->change_shieldpoints(2);
    EXPECT_TRUE(card->is_flashing());
    EXPECT_EQ(card->current_shieldpoints, 2);
}

TEST_F(IDCardTest, ChipAchievementOnlyForThePlayerSideAtTenThousand) {
    auto marked = [this] {
        // All three cards report to this one storefront and nothing here clears a mark, so the
        // cases that must not mark it have to run before the one that does.
        return world.services.storefront.is_achievement_marked("ACH_2_040_CURRENT_CHIPS");
    };
    auto [run, run_card] = place<FakeRunScreen>();
    run_card->change_chips(20000);
    auto [opponent, opponent_card] = place<FakeSide>("Opponent");
    opponent_card->change_chips(20000);
    auto [player, player_card] = place<FakeSide>("Player");
    // 9999 is one short of the limit and 10000 meets it exactly, so the limit itself counts.
    player_card->change_chips(9999);
    EXPECT_FALSE(marked());
    player_card->change_chips(10000);
    EXPECT_TRUE(marked());
}

TEST_F(IDCardTest, DamageSwordAngleAndMirrorFollowTheOrigin) {
    auto* card = world.root()->make_child<game::IDCard>(world.widget_services());
    card->set_position({200, 100});
    // The sword's goal is the heart icon's place in global coordinates, taken before any sword
    // flies.
    const engine::Vector2 target =
        card->get_global_position() +
        card->health_counter->player_health_icon_animated_sprite->get_position();
    const struct {
        double origin_x;
        double angle;
        bool mirrored;
    } cases[] = {{target.x, 30, false}, {target.x - 80, 30, false}, {target.x + 1, -30, true}};
    for (const auto& c : cases) {
        int landed = 0;
        // The handler refers to this pass's own counter, so it must be gone before the next pass:
        // one-shot drops it after the first landing, and a handler left over would write to a
        // variable that no longer exists.
        card->damage_animation_completed.connect([&] { ++landed; }, nullptr,
                                                 engine::CONNECT_ONE_SHOT);
        card->receive_damage(7, {c.origin_x, 20}, false);
        EXPECT_TRUE(card->damage_sword->is_visible());
        EXPECT_EQ(card->damage_sword->number_label->get_text(), "7");
        EXPECT_TRUE(card->damage_sword->sword_sprite->is_visible());
        EXPECT_FALSE(card->damage_sword->reflect_sprite->is_visible());
        // Long enough for the flight to end. The sword is hidden on landing but keeps its
        // rotation, flip and position, which is why they can still be read below.
        world.run_for(1.0);
        EXPECT_EQ(landed, 1);
        EXPECT_FALSE(card->damage_sword->is_visible());
        EXPECT_NEAR(card->damage_sword->sword_sprite->get_rotation() * 180 / M_PI, c.angle, 1e-6);
        EXPECT_EQ(card->damage_sword->sword_sprite->is_flipped_h(), c.mirrored);
        EXPECT_NEAR(card->damage_sword->get_global_position().x, target.x, 1e-6);
        EXPECT_NEAR(card->damage_sword->get_global_position().y, target.y, 1e-6);
    }
    // With the last argument true the reflect sprite is shown in place of the sword.
    card->receive_damage(3, target, true);
    EXPECT_TRUE(card->damage_sword->reflect_sprite->is_visible());
    EXPECT_FALSE(card->damage_sword->sword_sprite->is_visible());
    EXPECT_EQ(card->current_hitpoints, 0);  // the sword changes no number
}

TEST_F(IDCardTest, ClicksActByTheParentsName) {
    auto [player, player_card] = place<FakeSide>("Player");
    player->deck_storage = {nullptr, nullptr};
    player->deck_storage.clear();
    click(player_card);
    // An assertion that stops the test, because the next lines index the first preview.
    ASSERT_EQ(overlay(player_card).previews.size(), 1u);  // also when empty
    EXPECT_EQ(overlay(player_card).previews[0].origin, player_card);
    EXPECT_FALSE(overlay(player_card).previews[0].hide_order);

    // The same FakeSide type and the same click as above, so only the parent's name can make the
    // difference.
    auto [opponent, opponent_card] = place<FakeSide>("Opponent");
    click(opponent_card);
    EXPECT_TRUE(overlay(opponent_card).previews.empty());

    auto* event_room = world.root()->make_child<engine::Node2D>("EventRoom");
    auto* host = event_room->add_child(std::make_unique<game::IDCard>(world.widget_services()));
    host->hoverable = true;
    host->set_choice_controller(std::make_unique<RecordingOverlay>());
    world.step();
    click(host);
    EXPECT_TRUE(overlay(host).previews.empty());
}

TEST_F(IDCardTest, ClickOutsideTheCardSpriteDoesNothing) {
    auto [player, card] = place<FakeSide>("Player");
    world.driver.move_pointer(card->get_global_position() + engine::Vector2(60, 30));
    world.step();
    // The card was hovered a frame before, so this shows that hovering is not enough: the click's
    // own position has to lie on the sprite.
    world.driver.click(card->get_global_position() + engine::Vector2(300, 300));
    world.step();
    EXPECT_TRUE(overlay(card).previews.empty());
}

TEST_F(IDCardTest, RunScreenDeckViewFreesItsCardsAndClearsTheFlag) {
    auto [run, card] = place<FakeRunScreen>();
    auto* badge = card->make_child<engine::Sprite>("UnreadBadge");
    badge->add_to_group("unread_badge");
    run->deck_size = 3;
    click(card);
    ASSERT_EQ(overlay(card).previews.size(), 1u);
    // The recorder looked at the cards while the preview was being opened: three, all alive. By
    // the time click() has run its frames they must be freed, which is checked by object id
    // because a pointer could no longer be followed.
    EXPECT_EQ(overlay(card).previews[0].card_count, 3u);
    EXPECT_TRUE(overlay(card).previews[0].all_alive);
    ASSERT_EQ(run->built_cards.size(), 3u);
    for (engine::ObjectId id : run->built_cards)
        EXPECT_FALSE(engine::is_instance_valid(id));
    EXPECT_TRUE(world.services.meta.tutorialisation_dict.get("deck_seen").as_bool(false));
    EXPECT_EQ(card->get_node_or_null("UnreadBadge"), nullptr);

    run->deck_size = 0;  // an empty deck opens nothing
    click(card);
    // The count is still the one from the first click; a further preview would make it 2.
    EXPECT_EQ(overlay(card).previews.size(), 1u);

    run->deck_size = 2;  // while an encounter runs, nothing
    // A child node of this name under the run screen is what blocks the deck view, even though the
    // deck has cards again.
    run->make_child<engine::Node>("GameController");
    click(card);
    EXPECT_EQ(overlay(card).previews.size(), 1u);
}

TEST_F(IDCardTest, WithoutAnOverlayAClickSaysSoOnceAndChangesNothing) {
    auto [run, card] = place<FakeRunScreen>();
    // remove_child hands back ownership and reset() destroys the overlay at once, so the card's
    // pointer has to be nulled next or the click would follow it to a dead object.
    card->remove_child(card->choice_controller).reset();
    card->choice_controller = nullptr;
    auto* badge = card->make_child<engine::Sprite>("UnreadBadge");
    badge->add_to_group("unread_badge");
    run->deck_size = 3;
    std::vector<std::string> errors;
    {
        // The capture lasts only for this block, so just the errors raised by the two clicks are
        // collected.
        engine::LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        click(card);
        click(card);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no choice overlay"), std::string::npos);
    // A deck that could not be shown does not count as seen: the flag stays unset and the very
    // same badge node is still there.
    EXPECT_FALSE(world.services.meta.is_tutorialisation_cleared("deck_seen"));
    EXPECT_EQ(card->get_node_or_null("UnreadBadge"), badge);
}

TEST_F(IDCardTest, DeckViewClosedSetsPlayingForThePlayerAndTheRunScreen) {
    auto [player, card] = place<FakeSide>("Player");
    world.set_state(States::PREVIEWING);
    // Emitting choice_made by hand stands for the player closing the deck view.
    card->choice_controller->choice_made.emit(0);
    world.step();
    EXPECT_EQ(world.interaction_state.current_state, States::PLAYING);
    // The overlay is a child of the card, so the negated position cancels the card's own: (-100,
    // -50) against (100, 50) puts it at the parent's origin.
    EXPECT_EQ(card->choice_controller->get_position(), -card->get_position());
}

TEST_F(IDCardTest, DogHopsEvenWhenHoverIsRefused) {
    auto [opponent, card] = place<FakeSide>("Opponent");
    // This particular name is what switches is_dog on.
    card->initialise_id_card("DIALOGUE_DOG_NAME", 0, 0, 5, 5, true, false);
    EXPECT_TRUE(card->is_dog);
    // In this state hovering is refused, so is_focused must stay false while the sprite still
    // hops.
    world.set_state(States::NO_INTERACTION);
    world.driver.move_pointer(card->get_global_position() + engine::Vector2(60, 30));
    world.step();
    world.step();
    EXPECT_FALSE(card->is_flashing());
    EXPECT_LT(card->id_card_sprite->get_position().y, 0);  // up, not down
    EXPECT_FALSE(card->is_focused);
    world.run_for(0.3);
    card->initialise_id_card("SOMEONE", 0, 0, 5, 5, true, false);
    EXPECT_TRUE(card->is_dog);  // never reset
}

TEST_F(IDCardTest, HighlightFadesAndSurvivesAQuickReentry) {
    auto [player, card] = place<FakeSide>("Player");
    const engine::Vector2 inside = card->get_global_position() + engine::Vector2(60, 30);
    world.driver.move_pointer(inside);
    world.run_for(0.2);
    // 0.5 is the full highlight, already reached after 0.2 seconds.
    EXPECT_NEAR(card->id_card_sprite->current_hover_amount, 0.5, 1e-9);
    EXPECT_TRUE(card->is_focused);
    world.driver.move_pointer({0, 0});
    // Comes back 0.1 seconds after leaving. The highlight must end at its full 0.5, so a fade-out
    // begun in between may not have the last word.
    world.run_for(0.1);
    world.driver.move_pointer(inside);
    world.run_for(0.5);
    EXPECT_NEAR(card->id_card_sprite->current_hover_amount, 0.5, 1e-9);
    world.driver.move_pointer({0, 0});
    world.run_for(0.5);
    EXPECT_NEAR(card->id_card_sprite->current_hover_amount, 0.0, 1e-9);
    EXPECT_FALSE(card->is_focused);
}

}  // namespace

namespace {

// The settings file may hold any layer index: the portrait wraps it into the layer's frames.
TEST(PortraitTest, LayerIndicesBeyondTheFramesWrapRound) {
    IDCardWorld world;
    auto* portrait = world.root()->make_child<game::Portrait>();
    // The hair layer has ten frames: 13 becomes 3, and -1 becomes 9. The negative case matters
    // because C++'s % alone would give -1, which is no frame.
    const struct {
        const char* key;
        int layer;
        int64_t stored;
        int frame;
    } cases[] = {
        {"hair_index", 2, 3, 3}, {"hair_index", 2, 13, 3},        {"hair_index", 2, -1, 9},
        {"hat_index", 7, 7, 0},  {"border_index", 8, 1000004, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Ties the table's layer number to the layer it means, so a change in the order of layers
        // fails here rather than as a puzzling frame number.
        ASSERT_EQ(game::id_card_assets::PORTRAIT_LAYERS[c.layer].node_name,
                  portrait->layers[c.layer]->get_name());
        world.services.settings.set_setting(c.key, engine::Variant(c.stored));
        portrait->update_frames();
        EXPECT_EQ(portrait->layers[c.layer]->get_frame(), c.frame);
    }
}

}  // namespace
