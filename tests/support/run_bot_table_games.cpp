/*
 * Each function makes at most one click on the open event and returns whether it was made, so the
 * caller calls again for the next step. How far the game has got is read from the event's own
 * fields; nothing is remembered here. An event of another type gets false and no click.
 */
#include "tests/support/run_bot_table_games.h"

#include <string>

#include "game/events/event_crown_anchor.h"
#include "game/events/event_loot_box.h"
#include "game/events/event_roulette.h"
#include "tests/support/run_bot.h"

namespace hitstand_test {

namespace {

// Clicks the first of the names that the event offers now.
bool click_first_of(RunBot& bot, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (bot.click_event_choice(name)) return true;
    return false;
}

}  // namespace

bool play_crown_anchor_once(RunBot& bot, game::EventScene& event) {
    auto* table = dynamic_cast<game::EventCrownAnchor*>(&event);
    if (table == nullptr) return false;
    if (click_first_of(bot, {"pick_0", "EVENT_CROWN_ANCHOR_ROLL_BUTTON"})) return true;
    // rolled_face stays below zero until a roll; from 0 up no new stake is placed and play falls
    // through to leaving. Only the start of a name counts, so "stake_2" matches.
    if (table->rolled_face < 0)
        for (const game::EventChoicePoint& choice : event.offered_choices())
            if (choice.name.rfind("stake_", 0) == 0) return bot.click_event_choice(choice.name);
    return bot.click_event_choice("EVENT_LEAVE_NAME");
}

bool play_roulette_once(RunBot& bot, game::EventScene& event) {
    auto* wheel = dynamic_cast<game::EventRoulette*>(&event);
    if (wheel == nullptr) return false;
    if (wheel->number_times_played == 0 && bot.click_event_choice("EVENT_ROULETTE_SPIN_BUTTON"))
        return true;
    return bot.click_event_choice("EVENT_LEAVE_NAME");
}

bool play_loot_box_once(RunBot& bot, game::EventScene& event) {
    auto* box = dynamic_cast<game::EventLootBox*>(&event);
    if (box == nullptr) return false;
    if (box->is_box_open())
        return click_first_of(
            bot, {"take_reward", "potion_1", "potion_2", "EVENT_LOOT_BOX_SKIP_REWARDS"});
    // With a count of 1 the click is not tried, so a second box is never opened.
    if (box->count_loot_boxes_opened == 0 && bot.click_event_choice("EVENT_LOOT_BOX_HOVER_NAME"))
        return true;
    return bot.click_event_choice("EVENT_LEAVE_NAME");
}

}  // namespace hitstand_test
