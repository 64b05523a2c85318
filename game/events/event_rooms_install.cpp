// The events' side of the run screen's room table: the scene maker for every event room type,
// and the lost-run screen registered with the scene tree.
#include "game/events/event_rooms_install.h"

#include "engine/core/scene_tree.h"
#include "game/events/event_end_of_run.h"
#include "game/events/event_scene_table.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"

namespace game {

void install_event_rooms(engine::SceneTree& tree) {
    set_event_scene_maker([](std::string_view room_type) -> std::optional<EventRoomScene> {
        std::unique_ptr<EventScene> scene = make_event_room(room_type);
        if (!scene) return std::nullopt;
        EventRoomScene room;
        room.event_completed = &scene->event_completed;
        if (scene->is_started_by_name()) {
            const engine::ObjectId id = scene->get_instance_id();
            room.initialise_event = [id](std::string_view room_name) {
                if (auto* event = engine::object_from_id_as<EventScene>(id))
                    event->initialise_event(room_name);
            };
        }
        room.scene = std::move(scene);
        return room;
    });
    tree.register_scene(std::string(LOST_RUN_SCREEN_NAME),
                        [] { return std::make_unique<EventPlayerLost>(); });
}

}  // namespace game
