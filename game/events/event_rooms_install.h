#pragma once

// The events' part of the run screen's room table: installs the maker of every event room's
// scene (the run screen asks it by room type and opens a closed-room stand-in where it makes
// nothing) and registers the lost-run screen with the scene tree. Called once at start-up,
// after the run screen is registered.

namespace engine {
class SceneTree;
}

namespace game {

void install_event_rooms(engine::SceneTree& tree);

}  // namespace game
