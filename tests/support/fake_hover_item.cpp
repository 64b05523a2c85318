/*
 * Implements a recording hover item and a small world that runs the real tooltip controller
 * against it. Items and cards enter through add_item and add_card, which connect them to the
 * controller; stepping the game then lets the tooltip react.
 */
#include "tests/support/fake_hover_item.h"

namespace hitstand_test {

FakeHoverItem::FakeHoverItem(std::string name, std::string card_name_, std::string description)
    : engine::Node2D(std::move(name)),
      card_name(std::move(card_name_)),
      card_description(std::move(description)) {}

void FakeHoverItem::highlight_card(bool to_highlight) {
    highlight_calls.push_back(to_highlight);
    is_focused = to_highlight;
}

TooltipTestWorld::TooltipTestWorld() {
    // The catalogue, translation and settings come from this game's services, while fonts and
    // sounds are the stores shared by the whole process.
    game::Services& g = bed.game.services();
    services.card_list = &g.cards;
    services.translation = &g.translation;
    services.settings = &g.settings;
    services.sound_player = bed.sound_player;
    services.sounds = &CardTestBed::sounds();
    services.fonts = &CardTestBed::fonts();
    services.interaction_state = bed.interaction.get();
    controller = bed.game.tree().get_root()->make_child<game::HoverController>(services);
}

FakeHoverItem* TooltipTestWorld::add_item(std::string name, engine::Vector2 position,
                                          engine::Node* parent) {
    if (!parent) parent = bed.game.tree().get_root();
    auto* item = parent->make_child<FakeHoverItem>(std::move(name));
    item->set_position(position);
    controller->connect_item(*item);
    return item;
}

game::Card* TooltipTestWorld::add_card(std::string_view id, engine::Vector2 position,
                                       engine::Node* parent) {
    // A null parent is passed on as it is, because the test bed puts such a card under the root
    // itself.
    game::Card* card = bed.add_card(id, parent);
    card->set_position(position);
    controller->connect_item(*card);
    return card;
}

void TooltipTestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i)
        bed.game.step();
}

bool TooltipTestWorld::step_until_shown(int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        bed.game.step();
        // Visible alone is not enough: the bubble must also be opaque, laid out and past its
        // delay. The check follows a step, so max_frames of 0 gives false even for a bubble
        // already shown.
        const game::HoverBubble& b = bubble();
        if (b.is_visible() && b.is_opaque() && !b.is_layout_pending() &&
            b.delay_timer->is_stopped())
            return true;
    }
    return false;
}

}  // namespace hitstand_test
