/*
 * Maps room-type names to factories and builds a new event scene for a name on request.
 * make_event_room and has_event_room read the same table, so a type is reported as present exactly
 * when it has a factory. The caller owns the scene it gets.
 */
#include "game/events/event_scene_table.h"

#include <functional>
#include <map>
#include <string>

#include "game/events/event_card_printer.h"
#include "game/events/event_collector_heal.h"
#include "game/events/event_crown_anchor.h"
#include "game/events/event_crypto_bro.h"
#include "game/events/event_end_of_run.h"
#include "game/events/event_fortune_teller.h"
#include "game/events/event_go_fish.h"
#include "game/events/event_memory.h"
#include "game/events/event_three_card_monte.h"
#include "game/events/event_loot_box.h"
#include "game/events/event_relic_reward.h"
#include "game/events/event_shop_cards.h"
#include "game/events/event_shop_rerollable.h"
#include "game/events/event_roulette.h"
#include "game/events/event_start_of_floor.h"
#include "game/events/event_trade_offer.h"
#include "game/events/simple_choice_event.h"
#include "game/run/room_record.h"

namespace game {

namespace {

using EventFactory = std::function<std::unique_ptr<EventScene>()>;

// T must derive from EventScene and have a constructor that needs no arguments, or this does not
// compile. The lambda holds no state, so each call makes a separate scene.
template <typename T>
EventFactory scene() {
    return [] { return std::make_unique<T>(); };
}

// std::less<> lets a string_view be looked up directly, with no std::string made for each search.
const std::map<std::string, EventFactory, std::less<>>& event_scene_table() {
    using namespace room_types;
    // Built on the first call and kept for the rest of the program. Keys must differ: std::map
    // keeps the first entry of a repeated key and silently drops the later one.
    static const std::map<std::string, EventFactory, std::less<>> table = {
        {std::string(EVENT), scene<SimpleChoiceEvent>()},
        {std::string(START_OF_FLOOR), scene<EventStartOfFloor>()},
        {std::string(EVENT_RELIC_REWARD_CHIP), scene<EventRelicReward>()},
        {std::string(WIN_SCREEN), scene<EventPlayerWonRun>()},
        {std::string(FORTUNE_TELLER), scene<EventFortuneTeller>()},
        {"event_fortune_teller_two", scene<EventFortuneTellerTwo>()},
        {"event_fortune_teller_three", scene<EventFortuneTellerThree>()},
        {"event_memory", scene<EventMemory>()},
        {"event_go_fish", scene<EventGoFish>()},
        {"event_three_card_monte", scene<EventThreeCardMonte>()},
        {"event_collector_heal", scene<EventCollectorHeal>()},
        {"event_trade_offer", scene<EventTradeOffer>()},
        {"event_shop_rerollable", scene<EventShopRerollable>()},
        {"event_shop_special_only", scene<EventShopSpecialOnly>()},
        {"event_shop_unchosen", scene<EventShopUnchosen>()},
        {"event_card_printer", scene<EventCardPrinter>()},
        {"event_crown_anchor", scene<EventCrownAnchor>()},
        {"event_crypto_bro", scene<EventCryptoBro>()},
        {"event_roulette", scene<EventRoulette>()},
        {"event_loot_box", scene<EventLootBox>()},
    };
    return table;
}

}  // namespace

std::unique_ptr<EventScene> make_event_room(std::string_view room_type) {
    const auto& table = event_scene_table();
    auto it = table.find(room_type);
    // An unknown type is an ordinary answer here and is not logged; the caller has to check for
    // nullptr.
    if (it == table.end()) return nullptr;
    return it->second();
}

bool has_event_room(std::string_view room_type) {
    return event_scene_table().contains(room_type);
}

}  // namespace game
