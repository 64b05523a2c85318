#pragma once

// Playing event rooms as the player does: what an event offers now, clicked through the real
// input path (the pointer moves onto the thing, then the left button goes down and up), and a
// small plain-choice sub-event whose table a test writes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/event_scene.h"
#include "game/events/simple_choice_event.h"

namespace hitstand_test {

class HeadlessGame;

// Clicks the offered choice named `name` (an action card's name key, a relic id) and steps a
// few frames. False (and nothing clicked) when the event does not offer it now.
bool click_event_choice(HeadlessGame& game, const game::EventScene& event, std::string_view name);
// The names the event offers now, in its order.
std::vector<std::string> offered_choice_names(const game::EventScene& event);

// A plain-choice sub-event with the table a test gives it. Every click is recorded; the test's
// handler decides what it does (by default the first click ends the room).
class ScriptedSubEvent : public game::SubEvent {
  public:
    explicit ScriptedSubEvent(game::ChoiceDictionary table, std::string description = "");

    std::vector<std::string> clicks;
    int initialised = 0;
    std::function<void(ScriptedSubEvent&, game::Card*)> on_click =
        [](ScriptedSubEvent& self, game::Card*) { self.finish(); };

    void _on_Card_clicked(game::Card* card) override;
    void _on_event_initialised() override { ++initialised; }
    // Ends the room (complete_event).
    void finish() { complete_event(); }
    game::MacroController* controller() const { return run_controller(); }
};

// A table entry.
game::ChoiceEntry choice(std::string name, std::string colour = "grey");

}  // namespace hitstand_test
