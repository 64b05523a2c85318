// The set-up steps of the Birthday and Loyalty cards: each derives the card's state from its
// own fields, so running it again after the fields were restored gives the same card.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite.h"
#include "game/effects/card_effect_registry.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using engine::Vector2;

class InstancedStepTest : public ::testing::Test {
  protected:
    hitstand_test::CardTestBed bed;

    static void enact(Card& card) { card.card_effect_resource->enact_card_instanced_effect(card); }

    // The candles on the card: their places, each checked to be a candle picture.
    static std::vector<Vector2> candles(const Card& card) {
        const engine::TextureRef candle = card_widget_assets::load(card_widget_assets::CANDLE);
        std::vector<Vector2> places;
        for (engine::Node* node : card.art_overlays()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            EXPECT_NE(sprite, nullptr);
            if (!sprite) continue;
            EXPECT_EQ(sprite->get_parent(), card.lift_on_hover);
            EXPECT_EQ(sprite->get_texture(), candle);
            places.push_back(sprite->get_position());
        }
        return places;
    }

    static engine::TextureRef stamp_face(int stamps) {
        return card_widget_assets::load(card_widget_assets::loyalty_card(stamps));
    }
};

TEST_F(InstancedStepTest, BothCardsListTheInstancedStep) {
    for (const char* id : {"070", "149"}) {
        auto card = bed.make_card(id);
        EXPECT_TRUE(card->card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
            << id;
    }
}

TEST_F(InstancedStepTest, BirthdayValueIsItsCountWithOneCandlePerPointUpTo21) {
    ASSERT_NE(card_widget_assets::load(card_widget_assets::CANDLE), nullptr);
    struct Case {
        int x_value;
        int candles;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{21, 21}, Case{30, 21}, Case{-4, 0}}) {
        SCOPED_TRACE(c.x_value);
        auto card = bed.make_card("070");
        EXPECT_EQ(card->card_value, 0);
        EXPECT_TRUE(candles(*card).empty());
        card->set_card_x_value(c.x_value);
        enact(*card);
        EXPECT_EQ(card->card_value, c.x_value);
        const std::vector<Vector2> first = candles(*card);
        ASSERT_EQ(static_cast<int>(first.size()), c.candles);
        if (c.candles > 0) EXPECT_EQ(first.front(), Vector2(26, 29));
        if (c.candles == 21) EXPECT_EQ(first.back(), Vector2(36, 35));
        // The second call replaces the candles instead of adding more.
        enact(*card);
        EXPECT_EQ(card->card_value, c.x_value);
        EXPECT_EQ(candles(*card), first);
    }
}

TEST_F(InstancedStepTest, BirthdayRebuiltFromTheRunDeckShowsItsStoredCount) {
    // As the run controller and the events do: bind, restore the count, run the step again.
    auto card = bed.make_card("070");
    card->set_card_x_value(7);
    enact(*card);
    card->set_card_x_value(3);
    enact(*card);
    EXPECT_EQ(card->card_value, 3);
    EXPECT_EQ(candles(*card).size(), 3u);
    // Setting the art takes the candles off; a new binding runs the new id's own step.
    card->set_card_art("070");
    EXPECT_TRUE(candles(*card).empty());
    card->set_card_x_value(4);
    ASSERT_TRUE(card->set_card_id("070"));
    EXPECT_EQ(candles(*card).size(), 4u);
    ASSERT_TRUE(card->set_card_id("010"));
    EXPECT_TRUE(candles(*card).empty());
}

TEST_F(InstancedStepTest, BirthdayInTheTreeShowsTheChangeOnlyWhenTheCountChanged) {
    Card* card = bed.add_card("070");
    card->set_card_x_value(2);
    bed.silence();
    enact(*card);
    EXPECT_TRUE(card->change_indicator_label->is_visible());
    EXPECT_EQ(card->change_indicator_label->get_text(), "+2");
    bed.game.step_for(2.0);
    EXPECT_FALSE(card->change_indicator_label->is_visible());
    bed.silence();
    enact(*card);
    EXPECT_FALSE(card->change_indicator_label->is_visible());
    EXPECT_EQ(bed.card_channel_sound(), nullptr);
    // Candles taken off the face are gone at once and freed with the frame.
    EXPECT_EQ(candles(*card).size(), 2u);
    bed.game.step();
    const int plain_parts = bed.make_card("010")->lift_on_hover->get_child_count();
    EXPECT_EQ(card->lift_on_hover->get_child_count(), plain_parts + 2);
}

TEST_F(InstancedStepTest, LoyaltyFaceShowsItsStampsAndAgainAfterARestore) {
    for (int stamps = 0; stamps <= card_widget_assets::LOYALTY_MAX_STAMPS; ++stamps)
        ASSERT_NE(stamp_face(stamps), nullptr) << stamps;
    auto card = bed.make_card("149");
    EXPECT_EQ(card->card_art_sprite->get_texture(), stamp_face(0));
    struct Case {
        int x_value;
        int face;
    };
    for (const Case& c : {Case{3, 3}, Case{10, 10}, Case{57, 10}, Case{-2, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.x_value);
        card->set_card_x_value(c.x_value);
        enact(*card);
        EXPECT_EQ(card->card_art_sprite->get_texture(), stamp_face(c.face));
        enact(*card);
        EXPECT_EQ(card->card_art_sprite->get_texture(), stamp_face(c.face));
        EXPECT_EQ(card->card_value, 0);
        EXPECT_EQ(card->x_value, c.x_value);
    }
}

TEST_F(InstancedStepTest, LoyaltyStampsComeBackAfterTheArtIsSetAgain) {
    auto card = bed.make_card("149");
    card->set_card_x_value(4);
    // A foil card's art is set again; the caller then runs the step, as the run deck does.
    card->set_card_foil(true);
    EXPECT_NE(card->card_art_sprite->get_texture(), stamp_face(4));
    enact(*card);
    EXPECT_EQ(card->card_art_sprite->get_texture(), stamp_face(4));
    EXPECT_TRUE(card->card_art_sprite->foiled);
    // The discard's call through the effect protocol shows the stamps as well.
    card->set_card_x_value(0);
    CardEffect& effect = *card->card_effect_resource;
    effect.set_stamps(*card);
    EXPECT_EQ(card->card_art_sprite->get_texture(), stamp_face(0));
}

TEST_F(InstancedStepTest, OtherCardsIgnoreSetStamps) {
    auto card = bed.make_card("010");
    const engine::TextureRef art = card->card_art_sprite->get_texture();
    card->set_card_x_value(3);
    card->card_effect_resource->set_stamps(*card);
    EXPECT_EQ(card->card_art_sprite->get_texture(), art);
}

}  // namespace
}  // namespace game
