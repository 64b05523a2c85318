/*
 * Runs the event in which the player may cross between two paired floors during a run. The
 * constructor sets up both choices with untranslated keys, _ready shows the guide of the current
 * floor, and _on_event_initialised writes the floor names into the choice cards. A click then
 * either rewrites the run state for the other floor or leaves it as it is, and both ways end in
 * complete_event. The run's floor_name steers this: a floor outside the pair gets no guide, no
 * filled texts and no switch.
 */
#include "engine/text/translation.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/room_list.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"

namespace game {

namespace {
constexpr std::string_view SWITCH = "EVENT_CHANGE_DIRECTION_CHOICE_ONE_NAME";
constexpr std::string_view STAY = "EVENT_CHANGE_DIRECTION_CHOICE_TWO_NAME";
constexpr std::string_view SWITCH_DESCRIPTION = "EVENT_CHANGE_DIRECTION_CHOICE_ONE_DESCRIPTION";
constexpr std::string_view STAY_DESCRIPTION = "EVENT_CHANGE_DIRECTION_CHOICE_TWO_DESCRIPTION";
constexpr std::string_view VIP_AREA = "vip_area";
constexpr std::string_view CASINO = "underground_casino";

// The character who offers the way across, by floor.
struct Guide {
    std::string_view floor;
    int portrait_frame;
    std::string_view name;
    std::string_view opening_line;
    std::string_view floor_name_key;
};
constexpr Guide GUIDES[] = {
    {VIP_AREA, 9, "DIALOGUE_GIANT_RAT_NAME", "EVENT_CHANGE_DIRECTION_VIP_AREA_START",
     "FLOOR_NAME_VIP_AREA"},
    {CASINO, 24, "DIALOGUE_THIEF_NAME", "EVENT_CHANGE_DIRECTION_CASINO_START",
     "FLOOR_NAME_UNDERGROUND_CASINO"},
};

// The result points into the constant table, so it stays valid; null means the floor has no guide.
const Guide* guide_of(std::string_view floor) {
    for (const Guide& g : GUIDES)
        if (g.floor == floor) return &g;
    return nullptr;
}

void restart_floor_music(const std::string& floor) {
    Services* services = Services::current();
    MusicPlayer* music = services != nullptr ? services->music() : nullptr;
    if (music == nullptr) return;
    music->load_floor_tracks(floor);
    // The state and the active tracks are set before playback starts, so the new floor begins from
    // its intro and not from where the old floor's music stood.
    music->current_state = MusicPlayer::States::INTRO;
    music->set_players_to_default_active_tracks(floor);
    music->play_music_track();
}
}  // namespace

EventChangeDirection::EventChangeDirection() : SubEvent("EventChangeDirection") {
    event_description = "EVENT_CHANGE_DIRECTION_DESCRIPTION";
    choice_dictionary["1"] =
        choice_entry(std::string(SWITCH), std::string(SWITCH_DESCRIPTION), "grey");
    choice_dictionary["2"] = choice_entry(std::string(STAY), std::string(STAY_DESCRIPTION), "grey");
}

std::optional<EventChangeDirection::OtherFloor> EventChangeDirection::other_floor(
    std::string_view floor_name) {
    // The two cases mirror each other, so crossing twice gives back the first floor name. A name
    // returned here also needs a row in GUIDES, or the choice texts are not filled in.
    if (floor_name == VIP_AREA) return OtherFloor{std::string(CASINO), "down"};
    if (floor_name == CASINO) return OtherFloor{std::string(VIP_AREA), "up"};
    return std::nullopt;
}

// Builds the new room list by index: slots up to and including current_slot keep the run's rooms,
// later ones come from the other floor's order. With five slots and current_slot 2, indexes 0 to 2
// stay and 3 and 4 are replaced. The result is as long as the shorter list.
FloorSlots EventChangeDirection::switched_slots(const FloorSlots& current,
                                                const FloorSlots& other_order, int current_slot) {
    FloorSlots slots;
    for (size_t i = 0; i < current.size() && i < other_order.size(); ++i)
        slots.push_back(static_cast<int>(i) > current_slot ? other_order[i] : current[i]);
    return slots;
}

void EventChangeDirection::_ready() {
    RunState* state = run();
    const Guide* guide = state != nullptr ? guide_of(state->floor_name) : nullptr;
    if (guide == nullptr) return;
    add_event_id_card(*this, guide->name, guide->portrait_frame);
    say_line(run_controller(), guide->opening_line);
}

void EventChangeDirection::_on_event_initialised() {
    SimpleChoiceEvent* h = host();
    RunState* state = run();
    if (h == nullptr || state == nullptr) return;
    const Guide* here = guide_of(state->floor_name);
    const std::optional<OtherFloor> other = other_floor(state->floor_name);
    const Guide* there = other ? guide_of(other->floor_name) : nullptr;
    if (here == nullptr || there == nullptr) return;
    // These texts could not be finished in the constructor, because they name floors that depend
    // on the run.
    if (Card* card = h->action_card(SWITCH))
        card->set_card_description(engine::format_named(
            Services::translate(SWITCH_DESCRIPTION),
            {{"other_floor_name", Services::translate(there->floor_name_key)}}));
    if (Card* card = h->action_card(STAY))
        card->set_card_description(engine::format_named(
            Services::translate(STAY_DESCRIPTION),
            {{"current_floor_name", Services::translate(here->floor_name_key)}}));
}

void EventChangeDirection::_on_Card_clicked(Card* card) {
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    RunState* state = run();
    // Staying, or a floor with no counterpart, skips the switch and goes straight to completion.
    if (state != nullptr && card->card_name == SWITCH) {
        if (const std::optional<OtherFloor> other = other_floor(state->floor_name)) {
            const FloorSlots& order = Services::get().rooms.order_array(other->floor_name);
            state->floor_name = other->floor_name;
            // The old list is read in full before the assignment replaces it. Passing
            // encounter_count as the current slot keeps this room in its place.
            state->floor_rooms_array =
                switched_slots(state->floor_rooms_array, order, state->encounter_count);
            state->floor_path = other->floor_path;
            restart_floor_music(state->floor_name);
        }
    }
    complete_event();
}

}  // namespace game
