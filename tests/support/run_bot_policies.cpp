// How the run bot plays each room, one line per room: by room id, a plain-choice sub-event's
// scene name, or a room type. Rooms without a line get the offered choices in their order (a
// refused one passes to the next).
//
//     {"EventHaveADrink", {"EVENT_DRINK_LEAVE"}},
//     {"event_roulette", {}, [](RunBot& bot, game::EventScene& event) { ...; return true; }},

#include "tests/support/run_bot.h"
#include "tests/support/run_bot_table_games.h"

#include "game/encounter/choice_controller.h"
#include "game/events/event_scene.h"
#include "game/widgets/card.h"

namespace hitstand_test {

namespace {

game::ChoiceController* open_card_pick(engine::Node& node) {
    if (auto* overlay = dynamic_cast<game::ChoiceController*>(&node);
        overlay != nullptr &&
        overlay->current_prompt() == game::ChoiceController::Prompt::CARD_CHOICE)
        return overlay;
    for (engine::Node* child : node.get_children())
        if (game::ChoiceController* found = open_card_pick(*child)) return found;
    return nullptr;
}

// A room that lets the player pick a deck card in its own overlay: the first card offered.
bool pick_first_offered_card(RunBot& bot, game::EventScene& event) {
    game::ChoiceController* overlay = open_card_pick(event);
    if (overlay == nullptr) return false;
    const std::vector<game::Card*> cards = overlay->offered_cards();
    if (cards.empty()) return false;
    bot.click_at(game::ChoiceController::offered_card_click_point(*cards.front()));
    return true;
}

}  // namespace

const std::vector<RoomPolicy>& run_bot_policies() {
    static const std::vector<RoomPolicy> table = {
        {"EventFlipACoin", {}, pick_first_offered_card},
        {"EventSofaSleeper", {"EVENT_SOFA_SLEEPER_CHOICE_TWO_NAME"}, {}},
        {"EventSurrounded", {"EVENT_SURROUNDED_CHOICE_THREE_NAME"}, pick_first_offered_card},
        {"event_crown_anchor", {}, play_crown_anchor_once},
        {"event_crypto_bro", {"EVENT_CRYPTO_BRO_HOVER_NAME", "EVENT_CRYPTO_BRO_SELL"}, {}},
        {"event_loot_box", {}, play_loot_box_once},
        {"event_roulette", {}, play_roulette_once},
        {"EventShopCardRemoval", {"SkipEventButton"}, {}},
        {"event_shop_rerollable", {"ShopFinishedButton"}, {}},
        {"event_shop_special_only", {"SkipEventButton"}, {}},
        {"event_shop_unchosen", {"SkipEventButton"}, {}},
        {"event_card_printer", {"EVENT_CARD_PRINTER_CHOICE_ONE_NAME"}, {}},
        {"event_collector_heal", {"Card", "SkipRewardButton"}, {}},
        {"event_trade_offer",
         {"SwapButton1", "SwapButton2", "SwapButton3", "SkipRewardButton"},
         {}},
        {"fortune_teller", {"turn_0", "turn_1", "turn_2", "keep_0"}, {}},
        {"event_fortune_teller_two", {"turn_0", "turn_1", "turn_2", "keep_0", "keep_1"}, {}},
        {"event_fortune_teller_three", {"turn_0", "turn_1", "turn_2", "keep_0", "keep_1"}, {}},
        {"event_memory", {"card_0", "card_1", "card_2", "card_3", "card_4", "card_5"}, {}},
        {"event_three_card_monte", {"play", "card_0", "leave"}, {}},
        {"event_go_fish", {"ask_0", "ask_1", "ask_2", "ask_3", "ask_4", "leave"}, {}},
        // Stay: the run keeps the path its player chose (the switch has a run test of its own).
        {"EventChangeDirection", {"EVENT_CHANGE_DIRECTION_CHOICE_TWO_NAME"}, {}},
        {"EventCollectorSpecific", {"EVENT_COLLECTOR_SPECIFIC_CHOICE_ONE_NAME"}, {}},
        // One copy when the chips suffice (the pick: its first card), else leave.
        {"EventCounterfeiterCursed",
         {"EVENT_COUNTERFEITER_CURSED_CHOICE_ONE_NAME", "EVENT_SKIP_AND_LEAVE_BUTTON"},
         {}},
        // Steps up while the chips last and a card can step, then leave.
        {"EventCounterfeiterIncreaseDecrease",
         {"EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_ONE_NAME", "EVENT_SKIP_AND_LEAVE_BUTTON"},
         {}},
        {"EventHaveADrink",
         {"EVENT_HAVE_A_DRINK_CHOICE_TWO_NAME", "EVENT_HAVE_A_DRINK_CHOICE_ONE_NAME"},
         {}},
        {"EventLayoffs", {"EVENT_LAYOFFS_CHOICE_ONE_NAME"}, {}},
        {"EventStayANight",
         {"EVENT_STAY_A_NIGHT_CHOICE_ONE_NAME", "EVENT_STAY_A_NIGHT_CHOICE_THREE_NAME"},
         {}},
        {"EventTaxes", {"EVENT_TAXES_CHOICE_ONE_NAME", "EVENT_TAXES_CHOICE_THREE_NAME"}, {}},
        {"EventTrolleyProblem", {"EVENT_TROLLEY_PROBLEM_CHOICE_ONE_NAME"}, {}},
    };
    return table;
}

}  // namespace hitstand_test
