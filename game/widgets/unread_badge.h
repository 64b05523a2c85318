#pragma once

// The small first-time hint badge: a picture in the group "unread_badge" laid on a card, a
// counter or a pile display while a tutorial flag of the meta-progression is unset. Whoever sets
// the flag frees the badges of the group on the object.

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace game {

// Adds a badge as a child of `owner`, its top-left corner at `position`, drawn above its
// siblings; nothing when `owner` already has one, so that repeated triggers show one badge.
void add_unread_badge(engine::Node& owner, engine::Vector2 position);
// Whether `owner` has a badge child that is not going away.
bool has_unread_badge(const engine::Node& owner);
// Frees every badge child of `owner` at the end of the frame.
void remove_unread_badges(engine::Node& owner);

}  // namespace game
