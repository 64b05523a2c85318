/*
 * Runs duels as a chain of callbacks. start_duel() copies a Duel's numbers into the run state,
 * builds the encounter and shows the opening line or goes straight on; on_dialogue_cleared()
 * starts play; on_duel_over() records the result and, when endless, sets a timer that leads back
 * to start_duel(). The encounter pointer and its current_state decide whether a cleared line may
 * start play. The deck display's overrides report completion within the call.
 */
#include "game/run/duel_stand_in.h"

#include "engine/core/scene_tree.h"
#include "game/encounter/deck_controller.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"

namespace game {

namespace {

// Both ends are included and ids are padded to three digits: id_range(1, 13) gives "001" to "013".
// Numbers must have at most three digits, and a first above last gives an empty list.
std::vector<std::string> id_range(int first, int last) {
    std::vector<std::string> ids;
    for (int id = first; id <= last; ++id) {
        std::string s = std::to_string(id);
        ids.push_back(std::string(3 - s.size(), '0') + s);
    }
    return ids;
}

}  // namespace

// Gives the player 13 cards and the opponent 26, in two runs of 13. Hit points, chips and names
// keep the defaults of Duel.
DuelStandIn::Duel DuelStandIn::tavern_duel() {
    Duel duel;
    duel.setup.player_deck = id_range(40, 52);
    duel.setup.opponent_deck = id_range(1, 13);
    for (const std::string& id : id_range(27, 39)) duel.setup.opponent_deck.push_back(id);
    duel.setup.floor_name = "tavern";
    duel.opening_line = "DIALOGUE_BARTENDER_START";
    return duel;
}

DuelStandIn::DuelStandIn(std::function<Duel(int)> next_duel, bool endless)
    : MacroController("MacroController"), next_duel_(std::move(next_duel)), endless_(endless) {}

DuelStandIn::~DuelStandIn() = default;

void DuelStandIn::_ready() {
    if (dialogue_manager == nullptr) {
        dialogue_manager = make_child<DialogueManager>();
        dialogue_manager->dialogue_cleared.connect([this] { on_dialogue_cleared(); }, this);
    }
    // A duel started before this node became ready is kept, not replaced.
    if (encounter == nullptr) start_duel();
}

void DuelStandIn::start_duel() {
    // The first duel gets number 0; the counter already stands at 1 while next_duel_ runs.
    Duel duel = next_duel_(duels_started++);
    // The run state is filled before the encounter is created, because the sides read their
    // numbers from it at setup.
    state.player_hitpoints = duel.player_hitpoints;
    state.player_max_hitpoints = duel.player_max_hitpoints;
    state.player_chips = duel.player_chips;
    state.floor_name = duel.setup.floor_name;
    opponent_health_points = duel.opponent_hitpoints;

    auto made = GameController::create(duel.setup);
    // Set before add_child(), so the encounter has its controller and floor name when it enters
    // the tree.
    made->macro_controller = this;
    made->current_floor_name = duel.setup.floor_name;
    encounter = add_child(std::move(made));
    // The dialogue box above the table.
    if (dialogue_manager) move_child(dialogue_manager, get_child_count() - 1);
    // Must come before the ID cards are filled, since the opponent's card is given o->chips below.
    encounter->opponent->chips = duel.opponent_chips;

    DeckController* p = encounter->player;
    DeckController* o = encounter->opponent;
    p->id_card->initialise_id_card(duel.player_name, 0, p->chips, p->hitpoints, p->max_hitpoints,
                                   true, true);
    o->id_card->initialise_id_card(duel.opponent_name, duel.opponent_portrait_frame, o->chips,
                                   o->hitpoints, o->max_hitpoints, true, false);

    if (duel.opening_line.empty() || dialogue_manager == nullptr) {
        // What an earlier duel's lines left does not hold this one up.
        dialogue_type = "";
        waiting_for_opening_line_ = false;
        // Takes the same path as a dismissed line; the fresh encounter has no state yet, so play
        // begins.
        on_dialogue_cleared();
        return;
    }
    dialogue_type = "start";
    // Set before the text is shown, so that dismissing the line is taken as the start signal
    // whatever dialogue_type holds by then.
    waiting_for_opening_line_ = true;
    if (Services* s = Services::current(); s && s->interaction_state())
        s->interaction_state()->set_interaction_state(InteractionState::States::NO_INTERACTION);
    dialogue_manager->set_dialogue_text(duel.opening_line);
}

void DuelStandIn::on_dialogue_cleared() {
    // A line during the encounter (the opponent's no-card line) starts nothing.
    if (dialogue_type == "during_encounter" && !waiting_for_opening_line_) {
        dialogue_type = "";
        return;
    }
    // An empty current_state means play has not begun. A line cleared later in the duel, or
    // between duels, therefore cannot start it again.
    if (encounter == nullptr || !encounter->current_state.empty() || encounter->game_completed)
        return;
    waiting_for_opening_line_ = false;
    dialogue_type = "";
    // The id ties the callback to this encounter: a result that arrives after another duel has
    // taken its place is dropped.
    const engine::ObjectId id = encounter->get_instance_id();
    encounter->start_play({[this, id](const EncounterOutcome& outcome) {
                               if (engine::object_from_id_as<GameController>(id) == encounter)
                                   on_duel_over(outcome);
                           },
                           this, "the duel"});
}

// The result is stored and encounter is null before duel_ended goes out, so listeners see the full
// list and no current duel.
void DuelStandIn::on_duel_over(const EncounterOutcome& outcome) {
    outcomes.push_back(outcome);
    GameController* ended = encounter;
    encounter = nullptr;
    // Deletion is deferred because this runs from the encounter's own outcome callback.
    ended->queue_free();
    duel_ended.emit(outcome);
    if (!endless_ || get_tree() == nullptr) return;
    // The next duel once the ended one has left the tree.
    get_tree()->create_timer(next_duel_delay)->timeout.wait([this] { start_duel(); }, this,
                                                           "the next duel");
}

std::vector<std::unique_ptr<Card>> DuelStandIn::get_instanced_deck() {
    return {};
}

// The chips live in two places during a duel, the run state and the player's side of the table;
// both are set so they agree.
void DuelStandIn::set_player_chips(int chip_number) {
    state.set_player_chips(chip_number);
    if (encounter && encounter->player) encounter->player->chips = chip_number;
}

void DuelStandIn::add_new_player_relic(std::string_view relic_id) {
    state.add_new_player_relic(relic_id);
}

void DuelStandIn::animate_showing_deck(engine::Completion<> on_completed) {
    deck_show_animation_completed.emit();
    on_completed();
}

void DuelStandIn::animate_hiding_deck(engine::Completion<> on_completed) {
    deck_hide_animation_completed.emit();
    on_completed();
}

void DuelStandIn::animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                               engine::Completion<> on_completed) {
    // The cards are only hidden; they are neither deleted nor moved to another parent here.
    for (Card* card : cards) card->hide();
    card_add_animation_completed.emit();
    on_completed();
}

void DuelStandIn::animate_changing_card_in_deck(int /*deck_index*/,
                                                std::string_view /*new_card_id*/,
                                                engine::Completion<> on_completed) {
    card_change_animation_completed.emit();
    on_completed();
}

void DuelStandIn::remove_card_from_deck(int deck_index, engine::Completion<> on_completed) {
    // The card leaves the run's deck before the signal and the completion, so whoever reacts to
    // either sees the shorter deck.
    state.deck.logically_remove_card_from_deck(deck_index);
    card_remove_animation_completed.emit();
    on_completed();
}

}  // namespace game
