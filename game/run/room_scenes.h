#pragma once

// The rooms that the run screen opens by type but that are built elsewhere: event scenes, and
// stand-ins for the rooms that are not open yet.
//
// Event scenes come from one maker that the events install at start-up (set_event_scene_maker);
// the run screen asks it for every event room type. Where it makes nothing for a type (or none is
// installed) the run screen opens a PlaceholderRoom, which says that the room is closed and ends
// on one click, so that a whole run can be played while rooms are still missing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
}

namespace game {

class Card;
class Services;

// An event scene as the run screen opens it: the scene (outside the tree), its end signal (a
// member of the scene), and, for the scenes started by the room's name, what starts them.
struct EventRoomScene {
    std::unique_ptr<engine::Node2D> scene;
    engine::Signal<>* event_completed = nullptr;
    // Called once with the room's name right after the scene was added; empty for the scenes
    // that start by being added.
    std::function<void(std::string_view room_name)> initialise_event;
};

// Makes the scene of an event room type ("event", "start_of_floor", the unique event types,
// "win_screen" on the run's last floor); nullopt for a type it has no scene for.
using EventSceneMaker = std::function<std::optional<EventRoomScene>(std::string_view room_type)>;

// The process's maker (none at first). Installing replaces the previous one; an empty function
// removes it.
void set_event_scene_maker(EventSceneMaker maker);
std::optional<EventRoomScene> make_event_room_scene(std::string_view room_type);

// A closed room: its title, a line saying it is closed, and one card ("continue") that ends it.
// Until the card is clicked the room holds a decision point.
class PlaceholderRoom : public engine::Node2D {
  public:
    static constexpr std::string_view CONTINUE = "PLACEHOLDER_CONTINUE";
    static constexpr std::string_view CLOSED_LINE = "PLACEHOLDER_ROOM_CLOSED";
    static constexpr engine::Vector2 TITLE_POSITION{120, 60};
    static constexpr engine::Vector2 TITLE_SIZE{400, 40};
    static constexpr engine::Vector2 CARD_CENTRE{292, 135};

    // `title` is a translation key (the room's name or its choice label).
    PlaceholderRoom(Services& services, std::string_view title,
                    std::string name = "PlaceholderRoom");
    ~PlaceholderRoom() override;

    // The card was clicked.
    engine::Signal<> event_completed;

    // The card to click, by its choice key, and a canvas point inside it; empty once it was
    // clicked.
    std::vector<std::pair<std::string, engine::Vector2>> offered_choices() const;

    void _ready() override;

  private:
    void choose();

    Services& services_;
    Card* card_ = nullptr;
    bool chosen_ = false;
    engine::WaitToken decision_;
};

}  // namespace game
