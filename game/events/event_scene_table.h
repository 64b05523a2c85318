#pragma once

// The event scenes by room type: what the run controller makes for a room that is an event
// (event_scene.h says how it opens one). Adding an event with a scene of its own is one line in
// event_scene_table.cpp.

#include <memory>
#include <string_view>

#include "game/events/event_scene.h"

namespace game {

// A new scene for the room type, outside the tree; nullptr for a type without an event scene
// (an encounter, a choice screen, or an event not built yet). For "win_screen" it is the won-run
// screen: the run controller asks for it only on the run's last floor.
std::unique_ptr<EventScene> make_event_room(std::string_view room_type);
bool has_event_room(std::string_view room_type);

}  // namespace game
