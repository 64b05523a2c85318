// The effect registry and the instanced steps of the cards that have one so far.

#include "game/effects/card_effect_registry.h"

#include <gtest/gtest.h>

#include "game/widgets/card.h"
#include "tests/support/card_rule_bed.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

TEST(CardEffectRegistryTest, EveryCallMakesAFreshEffectAndUnknownIdsArePassive) {
    const CardEffectRegistry& registry = CardEffectRegistry::game_effects();
    auto a = registry.create("182");
    auto b = registry.create("182");
    // Both effects are alive at this point, so different addresses do mean two objects.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->lists_kind(CardEffect::CARD_INSTANCED_EFFECT));
    // An id without rules still yields an effect, one that lists no kinds, so a caller need not
    // handle null.
    for (std::string_view id : {"001", "999", ""}) {
        auto passive = registry.create(id);
        ASSERT_NE(passive, nullptr);
        EXPECT_TRUE(passive->effects_list.empty()) << id;
    }
    CardEffectRegistry empty;
    // A maker that returns null is covered by the same passive effect.
    empty.register_effect("050", [] { return std::unique_ptr<CardEffect>(); });
    EXPECT_TRUE(empty.create("050")->effects_list.empty());
}

class InstancedEffectTest : public ::testing::Test {
  protected:
    hitstand_test::CardTestBed bed;
};

TEST_F(InstancedEffectTest, BaseballValueComesFromItsCountAgainAfterARestore) {
    auto card = bed.make_card("182");
    EXPECT_EQ(card->card_value, 10);
    card->set_card_x_value(4);
    card->card_effect_resource->enact_card_instanced_effect(*card);
    EXPECT_EQ(card->card_value, 4);
    // The second run must leave 4 as it is: the step sets the value from the count and does not
    // add to what is there.
    card->card_effect_resource->enact_card_instanced_effect(*card);
    EXPECT_EQ(card->card_value, 4);
}

TEST_F(InstancedEffectTest, CreditCardKnifeAndMontereyJackWriteTheirDescriptions) {
    auto knife = bed.make_card("217");
    EXPECT_EQ(knife->card_description, "CARD_CREDIT_CARD_KNIFE_DESCRIPTION");
    EXPECT_EQ(knife->card_description_format.get("chip_cost").as_string(), "5");
    knife->set_card_y_value(2);
    // The step is called by hand after y has changed, and rewrites the shown cost from 5 to 15.
    knife->card_effect_resource->enact_card_instanced_effect(*knife);
    EXPECT_EQ(knife->card_description_format.get("chip_cost").as_string(), "15");

    auto jack = bed.make_card("225");
    EXPECT_EQ(jack->y_value, 2);
    // The amount is stored as text and follows the y value of 2, while the increase below is
    // stored as a number.
    EXPECT_EQ(jack->card_description_format.get("healing_amount").as_string(), "2");
    EXPECT_EQ(jack->card_description_format.get("healing_increase_amount").as_int(), 3);
}

TEST_F(InstancedEffectTest, RebindingReplacesTheEffectWithTheNewIdsOwn) {
    auto card = bed.make_card("225");
    // Kept for its address alone; the card owns the effect and may have destroyed it once the id
    // changes.
    CardEffect* before = card->card_effect_resource.get();
    card->set_card_id("182");
    EXPECT_NE(card->card_effect_resource.get(), before);
    // 10 is what a fresh 182 shows, so the new effect's values are in place and nothing of 225
    // remains.
    EXPECT_EQ(card->card_value, 10);
}

// What a card shows for every id with rules of its own, lying in play (so the extra lines of the
// Wild Card and the King of the Hill are there too), holds no raw key and no unfilled
// placeholder.
TEST(CardEffectRegistryTexts, NoShownCardTextOfARuledCardIsARawKey) {
    hitstand_test::CardRuleBed bed;
    auto unfilled = [](const std::string& text) {
        // Empty text counts as a failure too, since it would hold neither a brace nor a key and so
        // pass the other checks.
        return text.empty() || text.find('{') != std::string::npos ||
               text.find("CARD_") != std::string::npos ||
               text.find("KEYWORD_") != std::string::npos;
    };
    // The ids come from the registry itself, so a newly registered card is checked without a
    // change here.
    for (const std::string& id : CardEffectRegistry::game_effects().registered_ids()) {
        SCOPED_TRACE(id);
        // One bed serves the whole loop, so the cards of earlier ids are not cleared away between
        // rounds.
        Card* card = bed.in_play(bed.player, id);
        EXPECT_FALSE(unfilled(card->get_card_name())) << card->get_card_name();
        EXPECT_FALSE(unfilled(card->get_card_description())) << card->get_card_description();
    }
}

}  // namespace
}  // namespace game
