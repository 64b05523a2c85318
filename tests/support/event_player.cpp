/*
 * Finds an event's offered choice by name and clicks its point, and supplies a sub-event that logs
 * clicks before passing them to the test's handler.
 */
#include "tests/support/event_player.h"

#include "game/widgets/card.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

std::vector<std::string> offered_choice_names(const game::EventScene& event) {
    std::vector<std::string> names;
    for (const game::EventChoicePoint& point : event.offered_choices())
        names.push_back(point.name);
    return names;
}

bool click_event_choice(HeadlessGame& game, const game::EventScene& event, std::string_view name) {
    for (const game::EventChoicePoint& point : event.offered_choices()) {
        // If two choices share a name, the first one offered is clicked.
        if (point.name != name) continue;
        game.input().move_pointer(point.point);
        game.step();
        game.input().click(point.point);
        game.step();
        game.step();
        return true;
    }
    return false;
}

ScriptedSubEvent::ScriptedSubEvent(game::ChoiceDictionary table, std::string description)
    : game::SubEvent("ScriptedSubEvent") {
    choice_dictionary = std::move(table);
    event_description = std::move(description);
}

void ScriptedSubEvent::_on_Card_clicked(game::Card* card) {
    // Logged before the handler runs, so the handler finds this click last in the list. The card
    // must not be null.
    clicks.push_back(card->card_name);
    if (on_click) on_click(*this, card);
}

game::ChoiceEntry choice(std::string name, std::string colour) {
    game::ChoiceEntry entry;
    entry.name = std::move(name);
    // Reads entry.name because name has just been moved from: "REST" gives "REST_DESCRIPTION".
    entry.description = entry.name + "_DESCRIPTION";
    entry.card_colour = std::move(colour);
    return entry;
}

}  // namespace hitstand_test
