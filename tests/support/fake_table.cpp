/*
 * Builds the pieces shell tests put on a table: a side whose moon-shroud answer the test sets
 * beforehand, service bundles around shared glyph resources, and bare cards and effects.
 */
#include "tests/support/fake_table.h"

namespace hitstand_test {

FakeTableSide::FakeTableSide(std::string name) : game::DeckControllerView(std::move(name)) {
    add_to_group("deck_controller");
}

void FakeTableSide::check_and_update_moon_shroud_effect_status() {
    ++moon_shroud_checks;
    moon_shroud_effect_active = moon_shroud_after_check;
}

game::CardServices card_services_for(
    const std::shared_ptr<const game::NavigationGlyphResources>& resources) {
    game::CardServices services;
    services.navigation_glyphs = resources;
    // Null resources are accepted: the translation is then null too, rather than read through a
    // null pointer.
    services.translation = resources ? resources->translation : nullptr;
    return services;
}

game::PileDisplayServices pile_services_for(
    const std::shared_ptr<const game::NavigationGlyphResources>& resources,
    game::InteractionState& interaction) {
    return game::PileDisplayServices{interaction, nullptr, nullptr, resources};
}

std::unique_ptr<game::Card> make_plain_card(std::string suit, int value, std::string name) {
    auto card = std::make_unique<game::Card>(std::move(name), game::CardServices{});
    // Suit and value are plain fields set after construction; the constructor call takes the name
    // and empty services.
    card->card_suit = std::move(suit);
    card->card_value = value;
    return card;
}

std::unique_ptr<game::CardEffect> make_clicked_effect() {
    auto effect = std::make_unique<game::CardEffect>();
    effect->effects_list = {"clicked_effect"};
    return effect;
}

}  // namespace hitstand_test
