// The plain-choice sub-events by scene name (the room's `name`): one line each.
#include <functional>
#include <map>

#include "game/events/event_flip_a_coin.h"
#include "game/events/event_shop_card_removal.h"
#include "game/events/event_sofa_sleeper.h"
#include "game/events/event_surrounded.h"
#include "game/events/plain_choice_events.h"
#include "game/events/simple_choice_event.h"

namespace game {

namespace {

using SubEventFactory = std::function<std::unique_ptr<SubEvent>()>;

// Each entry pairs a name with a function that builds the event, so looking a name up constructs
// nothing by itself. A new event needs its header included above and a row here; a name can stand
// only once, since a map holds one entry per key.
const std::map<std::string, SubEventFactory, std::less<>>& sub_event_table() {
    // Built on the first call and shared by all later ones. The transparent std::less<> lets find
    // compare a string_view directly, without making a std::string first.
    static const std::map<std::string, SubEventFactory, std::less<>> table = {
        {"EventShopCardRemoval", [] { return std::make_unique<EventShopCardRemoval>(); }},
        {"EventFlipACoin", [] { return std::make_unique<EventFlipACoin>(); }},
        {"EventSofaSleeper", [] { return std::make_unique<EventSofaSleeper>(); }},
        {"EventSurrounded", [] { return std::make_unique<EventSurrounded>(); }},
        {"EventChangeDirection", [] { return std::make_unique<EventChangeDirection>(); }},
        {"EventCollectorSpecific", [] { return std::make_unique<EventCollectorSpecific>(); }},
        {"EventCounterfeiterCursed", [] { return std::make_unique<EventCounterfeiterCursed>(); }},
        {"EventCounterfeiterIncreaseDecrease",
         [] { return std::make_unique<EventCounterfeiterIncreaseDecrease>(); }},
        {"EventHaveADrink", [] { return std::make_unique<EventHaveADrink>(); }},
        {"EventLayoffs", [] { return std::make_unique<EventLayoffs>(); }},
        {"EventStayANight", [] { return std::make_unique<EventStayANight>(); }},
        {"EventTaxes", [] { return std::make_unique<EventTaxes>(); }},
        {"EventTrolleyProblem", [] { return std::make_unique<EventTrolleyProblem>(); }},
    };
    return table;
}

}  // namespace

// Returns a new event on every call, owned by the caller.
std::unique_ptr<SubEvent> make_sub_event(std::string_view event_name) {
    const auto& table = sub_event_table();
    auto it = table.find(event_name);
    // The match is exact, including case; an unlisted name gives null, which callers must be ready
    // for.
    if (it == table.end()) return nullptr;
    return it->second();
}

}  // namespace game
