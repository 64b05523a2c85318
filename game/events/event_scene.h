#pragma once

// An event room: a scene that the run controller makes for a room that is neither an encounter
// nor a choice screen, adds as its own child (in the group "events") and frees when the scene
// reports `event_completed`. How the run controller opens one:
//
//     std::unique_ptr<EventScene> scene = make_event_room(record.type);   // event_scene_table.h
//     if (!scene) { ... the room type has no scene yet ... }
//     scene->add_to_group("events");
//     scene->event_completed.connect([this] { _on_Event_completed(); }, this);
//     EventScene* event = add_child(std::move(scene));
//     if (event->is_started_by_name()) event->initialise_event(record.name);
//     else if (record.start_dialogue) show the line in the dialogue box;
//
// A scene started by being added does all its work from its own entering of the tree. Every
// scene emits `event_completed` exactly once, when nothing of it moves or is needed any more,
// and never during its setup; the won-run screen never emits it (it leaves by a change of
// screen). Events change the run only through the run controller (event_rules.h has the rules
// that all of them share).
//
// For a scripted player every scene lists what the player may click at the moment
// (`offered_choices`): a test or a bot clicks the point through the real input path.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"

namespace game {

class MacroController;
struct RunState;

// One thing the player may click now: the key that names it (an action card's `card_name`, a
// relic id) and a canvas point well inside it.
struct EventChoicePoint {
    std::string name;
    engine::Vector2 point;
};

class EventScene : public engine::Node2D {
  public:
    // A thing to click and the node the click reaches (the interaction state decides by it).
    struct ClickableThing {
        EventChoicePoint point;
        const engine::Node* node = nullptr;
    };

    explicit EventScene(std::string name) : engine::Node2D(std::move(name)) {}

    // The room is over.
    engine::Signal<> event_completed;

    // True for the scenes that the run controller starts with `initialise_event` and the room's
    // name (the plain-choice host, the start of floor); false for those started by being added.
    virtual bool is_started_by_name() const { return false; }
    // Sets the scene up for the room's name; called once, right after the scene was added.
    virtual void initialise_event(std::string_view /*event_name*/) {}

    // What the player may click now (the interaction state lets it through); empty while
    // nothing may be clicked.
    std::vector<EventChoicePoint> offered_choices() const;

    // Whether event_completed has been emitted.
    bool is_completed() const { return completed_; }

  protected:
    // The things the scene offers for a click while it waits for the player, each with the
    // node the click reaches.
    virtual std::vector<ClickableThing> clickable_things() const { return {}; }

    // Emits event_completed the first time; a second call is a development assertion and does
    // nothing else.
    void complete_event();
    // The run controller: the parent (nullptr, with one line on stderr, when the parent is none).
    MacroController* run_controller() const;
    RunState* run() const;
    // Holds a decision point (a click only the player can give) until release_decision().
    void await_player(std::string what);
    void release_decision() { decision_.release(); }

  private:
    bool completed_ = false;
    engine::WaitToken decision_;
};

}  // namespace game
