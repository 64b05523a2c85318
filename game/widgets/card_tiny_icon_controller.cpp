/*
 * Turns a card id into a frame of the icon sheet and adds a sprite showing it as a child. Origin
 * icons start hidden and join a group, through which set_tiny_icon_visibility finds them later;
 * marking icons show at once and stay outside it. Ids without an icon add nothing.
 */
#include "game/widgets/card_tiny_icon_controller.h"

#include <array>
#include <utility>

#include "engine/render/sprite.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

namespace {

// Card id to icon, in the order of the enumeration.
constexpr std::array<std::string_view, card_widget_assets::TINY_ICON_COUNT> kIconIds = {
    "169", "213", "189", "070", "123", "125", "128", "130", "132",         "143", "145", "150",
    "154", "156", "163", "187", "188", "226", "253", "254", "256",         "257", "259", "142",
    "273", "274", "276", "283", "286", "293", "294", "295", "triple_down", "307", "233"};

}  // namespace

// The position in kIconIds is the frame, so the list must keep the order of the sheet: "169" gives
// 0 and "213" gives 1. Ids are compared as text, so "070" is found but "70" gives -1.
int CardTinyIconController::get_icon(std::string_view card_id) {
    for (size_t i = 0; i < kIconIds.size(); ++i)
        if (kIconIds[i] == card_id) return static_cast<int>(i);
    return -1;
}

// Each call adds one more sprite and leaves earlier ones in place, so setting the same id twice
// stacks two icons.
void CardTinyIconController::add_icon(int frame, engine::Vector2 position, bool origin) {
    auto icon = std::make_unique<engine::Sprite>(origin ? "OriginIcon" : "MarkingIcon");
    icon->set_texture(card_widget_assets::load(card_widget_assets::TINY_ICON_SHEET));
    icon->set_hframes(card_widget_assets::TINY_ICON_COUNT);
    icon->set_frame(frame);
    icon->set_centered(false);
    icon->set_position(position);
    if (origin) {
        icon->add_to_group(std::string(TOP_ICONS_GROUP));
        icon->hide();
    }
    add_child(std::move(icon));
}

void CardTinyIconController::set_tiny_icon(std::string_view card_id) {
    const int frame = get_icon(card_id);
    if (frame >= 0) add_icon(frame, ORIGIN_ICON_POSITION, true);
}

void CardTinyIconController::set_marking_icon(std::string_view card_id) {
    const int frame = get_icon(card_id);
    if (frame >= 0) add_icon(frame, MARKING_ICON_POSITION, false);
}

void CardTinyIconController::set_tiny_icon_visibility(bool visible) {
    for (engine::Node* child : get_children()) {
        // Marking icons are skipped here and keep their visibility.
        if (!child->is_in_group(TOP_ICONS_GROUP)) continue;
        if (auto* item = dynamic_cast<engine::CanvasItem*>(child)) item->set_visible(visible);
    }
}

}  // namespace game
