/*
 * Marks an owner node with a small picture and finds it again by group, not by node name.
 */
#include "game/widgets/unread_badge.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/widgets/deck_display.h"

namespace game {

namespace {
constexpr std::string_view kGroup = "unread_badge";
}

void add_unread_badge(engine::Node& owner, engine::Vector2 position) {
    if (has_unread_badge(owner)) return;
    auto* badge = owner.make_child<engine::Sprite>("UnreadBadge");
    badge->set_texture(engine::Texture::load_resource(pile_display_assets::UNREAD_BADGE));
    badge->set_centered(false);
    badge->set_position(position);
    badge->set_z_index(1);
    badge->add_to_group(std::string(kGroup));
}

bool has_unread_badge(const engine::Node& owner) {
    for (const engine::Node* child : owner.get_children())
        if (child->is_in_group(kGroup) && !child->is_queued_for_deletion()) return true;
    return false;
}

void remove_unread_badges(engine::Node& owner) {
    for (engine::Node* child : owner.get_children())
        if (child->is_in_group(kGroup)) child->queue_free();
}

}  // namespace game
