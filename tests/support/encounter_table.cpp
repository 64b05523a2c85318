/*
 * Assembles a run screen, an encounter and its two sides as one node tree, then moves cards and
 * clicks through prompts by stepping the game. The constructor hands its nodes over to the tree
 * and keeps plain pointers to them, so those pointers hold only as long as the tree keeps the
 * nodes. Scripted effects log a call, run the test's hook and then, if told to, signal completion.
 * Placing a card rests on the frame loop: the move's callback sets a flag, and step_until watches
 * that flag by reference until it turns true or the time is up.
 */
#include "tests/support/encounter_table.h"

#include <gtest/gtest.h>

#include "game/widgets/card_art_sprite.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/id_card.h"

namespace hitstand_test {

void RecordingPlayerAwaitInput::_on_SleevePile_Card_clicked(game::Card* card) {
    // A click that brings no card is still logged, as "sleeve:?".
    clicks.push_back("sleeve:" + (card ? card->card_id : std::string("?")));
}

void RecordingPlayerAwaitInput::_on_PlayPile_Card_clicked(game::Card* card) {
    clicks.push_back("play:" + (card ? card->card_id : std::string("?")));
}

void TableGameController::update_scores() {
    ++update_scores_calls;
    // The sides are looked up by name on each call, and one that is not found is skipped.
    for (const char* name : {"Player", "Opponent"})
        if (auto* side = get_node_as<game::DeckController>(name)) side->score_card->update_score();
}

ScriptedEffect::ScriptedEffect(std::vector<std::string> kinds) {
    effects_list = std::move(kinds);
}

// The count goes up before the hook runs, so the hook already sees this call in it. The flag is
// read after the hook, which may therefore turn completion off for this very call. The signal goes
// out last, once the hook's changes are made.
void ScriptedEffect::enact_play_effect(game::DeckController* current_player, game::DeckController*,
                                       game::Card* card) {
    ++play_calls;
    if (on_play) on_play(current_player, card, nullptr);
    if (complete_play) play_effect_completed.emit();
}

void ScriptedEffect::enact_another_card_drawn_effect(game::DeckController* current_player,
                                                     game::DeckController*, game::Card* card,
                                                     game::Card* newly_played_card) {
    ++another_card_drawn_calls;
    if (on_another_card_drawn) on_another_card_drawn(current_player, card, newly_played_card);
    // Unlike the other three completions, this one carries a card: the new one that the effect was
    // told about.
    if (complete_another_card_drawn) another_card_drawn_effect_completed.emit(newly_played_card);
}

void ScriptedEffect::enact_on_damage_taken_effect(game::DeckController* current_player,
                                                  game::DeckController*, game::Card* card) {
    ++on_damage_taken_calls;
    if (on_damage_taken) on_damage_taken(current_player, card, nullptr);
    if (complete_on_damage_taken) on_damage_taken_effect_completed.emit();
}

void ScriptedEffect::enact_on_heal_effect(game::DeckController* current_player,
                                          game::DeckController*, game::Card* card,
                                          int actual_heal_amount) {
    // The amount is logged in place of a count, so the size of heal_amounts is the number of
    // calls.
    heal_amounts.push_back(actual_heal_amount);
    if (on_heal) on_heal(current_player, card, actual_heal_amount);
    if (complete_on_heal) on_heal_effect_completed.emit();
}

void RecordingAfterRoundPhase::check_for_game_over() {
    // Both sides are found as siblings of this node at the time of the call. A side that is not
    // found is recorded with 0 hit points, so a check cannot tell it from one that has run out.
    auto* player =
        get_parent() ? get_parent()->get_node_as<game::DeckController>("Player") : nullptr;
    auto* opponent =
        get_parent() ? get_parent()->get_node_as<game::DeckController>("Opponent") : nullptr;
    checks.push_back({player ? player->hitpoints : 0, opponent ? opponent->hitpoints : 0});
    if (on_check) on_check();
}

void TableGameController::show_error(std::string_view error_string, bool is_player) {
    errors.push_back((is_player ? "player:" : "opponent:") + std::string(error_string));
}

void EncounterTable::clean_wear(game::Card& card) {
    game::CardArtSprite& art = *card.card_art_sprite;
    art.distress_frame = 22;
    art.grime_frame = 249;
    art.distress_flip_h = art.distress_flip_v = false;
    art.grime_flip_h = art.grime_flip_v = false;
    // Must come after the fields above, so that the parameters are refreshed from the new values.
    art.update_shader_params();
}

void EncounterTable::name_the_opponent() {
    // The text is loaded before the key is set, so that the key has its translation by the time
    // the ID card is given it.
    game.services().translation.load_csv_text("keys,en\nTABLE_GOLDEN_OPPONENT_NAME,Old Marlow\n");
    opponent->id_card->set_name("TABLE_GOLDEN_OPPONENT_NAME");
}

EncounterTable::EncounterTable(HeadlessGame& game_, bool with_mat) : game(game_) {
    engine::SceneTree& tree = game.tree();
    // A tree that already has an input keeps it. Otherwise the table makes one and owns it, so it
    // goes when the table does.
    if (!engine::Input::for_tree(&tree)) input_ = std::make_unique<engine::Input>(tree);

    auto run_screen = std::make_unique<FakeMacroController>();
    // These numbers are set before the encounter is built and before anything joins the tree, so
    // whatever reads them on the way finds them in place.
    run_screen->state.player_hitpoints = 24;
    run_screen->state.player_max_hitpoints = 30;
    run_screen->state.player_chips = 135;
    run_screen->opponent_health_points = 38;
    auto controller = std::make_unique<TableGameController>();
    controller->macro_controller = run_screen.get();
    // Taken before ownership moves into the tree below; the move leaves the object at the same
    // address.
    encounter = controller.get();
    if (with_mat) {
        mat = encounter->make_child<game::BackgroundScene>();
        mat->set_current_floor("tavern");
    }
    hover_panel = encounter->make_child<game::HoverController>(
        game::TooltipServices::from_current(), "HoverPanel");
    await_input = encounter->make_child<RecordingPlayerAwaitInput>();
    after_round = encounter->make_child<RecordingAfterRoundPhase>();
    opponent = encounter->make_child<game::DeckController>("Opponent");
    player = encounter->make_child<game::DeckController>("Player");
    // Reads player when called, so it can be used only once the Player side has been made.
    auto overlay = [this](const char* name) {
        return player->make_child<game::ChoiceController>(
            game::ChoiceControllerServices::from_current(), name);
    };
    card_choices = overlay("CardChoiceController");
    action_choices = overlay("ActionChoiceController");
    previews = overlay("PreviewChoiceController");
    ai = opponent->make_child<game::OpponentAI>();
    // The tooltip above the cards of both sides.
    encounter->move_child(hover_panel, encounter->get_child_count() - 1);
    dialogue = run_screen->make_child<game::DialogueManager>();
    run_screen->dialogue_manager = dialogue;
    // The run screen joins the tree first, and the encounter follows with its children already
    // built and its macro_controller set.
    run = tree.get_root()->add_child(std::move(run_screen));
    run->add_child(std::move(controller));
    // The dialogue became a child before the encounter did, so it is moved to the last place to
    // come after it.
    run->move_child(dialogue, run->get_child_count() - 1);

    // Hit points are read back from the sides, so the ID cards agree with what the sides hold at
    // this point.
    player->id_card->initialise_id_card("PLAYER_NAME_FALLBACK", 0, player->chips, player->hitpoints,
                                        player->max_hitpoints, true, true);
    opponent->id_card->initialise_id_card("DIALOGUE_TAVERN_OPPONENT_NAME", 3, 45,
                                          opponent->hitpoints, opponent->max_hitpoints, true,
                                          false);
}

EncounterTable::~EncounterTable() = default;

game::Card* EncounterTable::add_card(game::DeckController& side, std::string_view id,
                                     engine::Vector2 position) {
    game::Card* card = side.add_child(side.instance_new_card(id));
    clean_wear(*card);
    card->set_position(position);
    return card;
}

ScriptedEffect* EncounterTable::give_effect(game::Card& card, std::vector<std::string> kinds) {
    auto effect = std::make_unique<ScriptedEffect>(std::move(kinds));
    // Kept for the caller before the card takes ownership; the pointer is good only until the
    // card's effect is replaced or destroyed.
    ScriptedEffect* raw = effect.get();
    card.card_effect_resource = std::move(effect);
    return raw;
}

void EncounterTable::place(game::DeckController& side, game::Card* card, std::string_view pile,
                           bool skip_effects) {
    bool done = false;
    // The source is always NO_PILE_YET, so the card must not be in a pile already. If the move
    // completes inside this call, step_until returns without stepping a frame.
    side.move_card_to_new_pile(card, game::DeckController::NO_PILE_YET, pile, skip_effects, -1,
                               {[&done](game::Card*) { done = true; }, nullptr, "placing a card"});
    EXPECT_TRUE(step_until(done)) << "placing card " << card->card_id << " into " << pile;
}

void EncounterTable::fill_draw_pile(game::DeckController& side,
                                    const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // The cards stay out of the scene, and the same pointer goes into both the draw pile and
        // the deck storage.
        game::Card* card = side.hold_out_of_scene(side.instance_new_card(id));
        clean_wear(*card);
        side.draw_pile.push_back(card);
        side.deck_storage.push_back(card);
    }
    // The cards were pushed without a move, so the display is told the size here. It gets the
    // whole pile: 3 cards added to 2 give 5.
    side.draw_display->change_deck_size(static_cast<double>(side.draw_pile.size()));
}

bool EncounterTable::step_until(const bool& done, double max_seconds) {
    // Time is counted in game frames, not real time, so a slow machine does not shorten the wait.
    for (double t = 0; !done && t < max_seconds; t += HeadlessGame::kFrame)
        game.step();
    return done;
}

}  // namespace hitstand_test

namespace hitstand_test {

bool EncounterTable::answer_player_prompt(int index) {
    // An open preview is closed first and ends the call: the index is ignored, and a choice that
    // is also open waits for the next call.
    if (previews->is_open()) {
        previews->_on_BackButton_pressed();
        return true;
    }
    game::ChoiceController* overlay = card_choices->is_open()     ? card_choices
                                      : action_choices->is_open() ? action_choices
                                                                  : nullptr;
    if (!overlay) return false;
    // The setting stays off after the call.
    game.services().settings.play_hover_clicks = false;
    // Longer than any card's flight into the fan.
    game.step_for(0.5);
    const std::vector<game::Card*> offered = overlay->offered_cards();
    // With 3 cards offered, -1 becomes 2, the last card, while -4 becomes -1 and is refused below.
    if (index < 0) index += static_cast<int>(offered.size());
    if (index < 0 || static_cast<size_t>(index) >= offered.size()) return false;
    const engine::Vector2 point =
        game::ChoiceController::offered_card_click_point(*offered[static_cast<size_t>(index)]);
    // The frame between the move and the click lets the pointer's arrival be handled before the
    // button goes down.
    game.input().move_pointer(point);
    game.step();
    game.input().click(point);
    game.step();
    game.step();
    return true;
}

}  // namespace hitstand_test
