/*
 * Runs one encounter as a state machine whose states are child nodes looked up by name. Building
 * makes the nodes and links their signals; becoming ready then fills the decks, links the relics
 * and deals the widgets in, and play begins once it has been asked for and the deal-in has ended.
 * From then on a state's exit signal reaches a handler here, which names the next state to
 * transition_to. The states share current_player, the side whose turn it is, and hand_over swaps
 * it. A win or a loss leaves the chain and ends in finish, which hands the outcome to the
 * completion given to start_play.
 */
#include "game/encounter/game_controller.h"

#include <memory>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/damage_animator.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/opponent_ai.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/after_round_phase.h"
#include "game/encounter/states/discard_phase.h"
#include "game/encounter/states/input_states.h"
#include "game/encounter/states/opponent_await_input.h"
#include "game/encounter/states/player_await_input.h"
#include "game/encounter/states/score_update.h"
#include "game/encounter/states/start_of_encounter_actions.h"
#include "game/encounter/states/start_of_turn_actions.h"
#include "game/encounter/table_animations.h"
#include "game/run/macro_controller.h"
#include "game/run/room_ids.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/shell/meta_progression.h"
#include "game/shell/music_player.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/id_card.h"
#include "game/widgets/intent_indicator.h"

namespace game {

namespace {

constexpr std::string_view BUST_AFTER_21 = "ACH_3_010_BUST_AFTER_21";
constexpr std::string_view NO_CARDS_DIALOGUE = "NO_CARDS_TO_PLAY_ERROR_DIALOGUE";
constexpr std::string_view NO_CARDS_DIALOGUE_ALUCARD = "NO_CARDS_TO_PLAY_ERROR_DIALOGUE_ALUCARD";

// May be null, so the callers below test it before use; build and set_up_encounter take
// Services::get() as a reference instead.
Services* services() {
    return Services::current();
}

}  // namespace

GameController::GameController(std::string name) : engine::Node2D(std::move(name)) {}

// Defined here, where table_animations.h is included: destroying the TableAnimations held by
// table_animations_ needs the complete type.
GameController::~GameController() = default;

// --- building ---

std::unique_ptr<GameController> GameController::create(EncounterSetup setup) {
    auto controller = std::make_unique<GameController>();
    controller->build(std::move(setup));
    return controller;
}

// Makes the node tree and its links but deals no cards: decks, hitpoint checks and relics wait for
// set_up_encounter. built_ is what lets _ready and _input act, so a controller constructed without
// create stays inert.
void GameController::build(EncounterSetup setup) {
    built_ = true;
    table_animations_ = std::make_unique<TableAnimations>(*this);
    setup_ = std::move(setup);
    current_floor_name = setup_.floor_name;
    Services& s = Services::get();
    InteractionState& interaction = Services::attached_interaction_state();

    background_scene = make_child<BackgroundScene>(interaction);
    background_scene->set_current_floor(current_floor_name);

    button_frame_sprite = make_child<engine::Sprite>("HitStandButtonFrameSprite");
    button_frame_sprite->hide();

    // The states first: the sides find the player's wait and the game-over test as siblings.
    start_of_encounter_actions = make_child<StartOfEncounterActions>();
    start_of_turn_actions = make_child<StartOfTurnActions>();
    // Two states share the type ScoreUpdate, and transition_to finds a state by its node name, so
    // each gets its own. ScoreFirstUpdate runs before the side's input, ScoreUpdate after it;
    // renaming either node breaks the transitions that spell out the name.
    score_first_update = make_child<ScoreUpdate>("ScoreFirstUpdate");
    player_await_input = make_child<PlayerAwaitInput>();
    opponent_await_input = make_child<OpponentAwaitInput>();
    input_hit = make_child<InputHit>();
    input_stand = make_child<InputStand>();
    input_sleeve = make_child<InputSleeve>();
    input_play_pile = make_child<InputPlayPile>();
    score_update = make_child<ScoreUpdate>("ScoreUpdate");
    after_round_phase = make_child<AfterRoundPhase>();
    discard_phase = make_child<DiscardPhase>();

    opponent = make_child<DeckController>("Opponent");
    player = make_child<DeckController>("Player");
    // The two sides answer prompts differently: the Opponent gets a decision rule, the Player
    // three choice overlays. DeckController's prompts pick between them by side and refuse a
    // prompt when the one they need is absent.
    opponent->make_child<OpponentAI>();
    for (const char* overlay :
         {"CardChoiceController", "ActionChoiceController", "PreviewChoiceController"})
        player->make_child<ChoiceController>(ChoiceControllerServices::from_current(), overlay);

    IDCardServices indicator_services{&interaction, s.cursor(), &s.fonts, s.navigation_glyphs()};
    opponent_intent_indicator = opponent->make_child<IntentIndicator>(indicator_services);
    opponent_intent_indicator->set_position(INTENT_INDICATOR_POSITION);

    hit_button = make_child<HitOrStandButton>(HitOrStandButton::Kind::HIT, interaction,
                                              s.navigation(), current_floor_name);
    hit_button->set_name("HitButton");
    hit_button->set_position(HIT_BUTTON_POSITION);
    stand_button = make_child<HitOrStandButton>(HitOrStandButton::Kind::STAND, interaction,
                                                s.navigation(), current_floor_name);
    // Stay and stand are the same move here: the node is StayButton, the action string is "stay",
    // and the state it leads to is InputStand.
    stand_button->set_name("StayButton");
    stand_button->set_position(STAND_BUTTON_POSITION);

    player_error_label = make_child<engine::Label>("PlayerErrorLabel");
    player_error_label->set_font(s.fonts.font_pixel_5_9);
    player_error_label->set_position(PLAYER_ERROR_LABEL_POSITION);
    player_error_label->hide();
    player_error_timer = player_error_label->make_child<engine::Timer>("PlayerErrorTimer");
    // One start in show_error brings one timeout, which hides the label again after ERROR_TIME.
    player_error_timer->set_one_shot(true);
    player_error_timer->set_wait_time(ERROR_TIME);
    player_error_timer->timeout.connect([this] { _on_PlayerErrorTimer_timeout(); }, this);

    state_label = make_child<engine::Label>("StateLabel");
    state_label->set_position(STATE_LABEL_POSITION);
    // The name of the current state, for a debugger's eye; not shown, so that every build
    // draws the same table.
    state_label->hide();

    damage_animator = make_child<DamageAnimator>();
    // The tooltip above every card.
    hover_panel = make_child<HoverController>(TooltipServices::from_current(), "HoverPanel");

    // --- the links between the objects ---
    start_of_encounter_actions->state_exited.connect(
        [this] { _on_StartOfEncounterActions_state_exited(); }, this);
    start_of_turn_actions->state_exited.connect([this] { _on_StartOfTurnActions_state_exited(); },
                                                this);
    score_first_update->state_exited.connect([this] { _on_ScoreFirstUpdate_state_exited(); }, this);
    player_await_input->state_exited.connect(
        [this](const PlayerAwaitInput::Action& action) {
            _on_PlayerAwaitInput_state_exited(action.name, action.card);
        },
        this);
    opponent_await_input->state_exited.connect(
        [this](const std::string& action) { _on_OpponentAwaitInput_state_exited(action); }, this);
    // The four input states share one handler because each leads to the same place, ScoreUpdate.
    for (MoveState* state :
         std::initializer_list<MoveState*>{input_hit, input_stand, input_sleeve, input_play_pile})
        state->state_exited.connect([this] { _on_Input_state_exited(); }, this);
    score_update->state_exited.connect([this] { _on_ScoreUpdate_state_exited(); }, this);
    after_round_phase->state_exited.connect(
        [this](bool go_on) { _on_AfterRoundPhase_state_exited(go_on); }, this);
    discard_phase->state_exited.connect([this] { _on_DiscardPhase_state_exited(); }, this);
    after_round_phase->player_won.connect([this] { _on_AfterRoundPhase_player_won(); }, this);
    after_round_phase->player_lost.connect([this] { _on_AfterRoundPhase_player_lost(); }, this);
    // First half of a round trip: the phase announces the damage, the animator plays it, and the
    // animator's finish is passed back to the phase by the next link. Without that second link the
    // phase would not learn that the animation has ended.
    after_round_phase->damage_determined.connect(
        [this](DeckController* w, DeckController* l, int64_t d, int s, int di, int h) {
            damage_animator->_on_AfterRoundPhase_damage_determined(w, l, d, s, di, h);
        },
        this);
    damage_animator->damage_animation_finished.connect(
        [this] { after_round_phase->_on_DamageAnimator_damage_animation_finished(); }, this);
    // Each score update answers a bust once: the other's Opponent phase clears its flags.
    score_first_update->all_opponent_bust_limit_exceeded_effects_completed.connect(
        [this] {
            score_update->_on_ScoreFirstUpdate_all_opponent_bust_limit_exceeded_effects_completed();
        },
        this);
    score_update->all_opponent_bust_limit_exceeded_effects_completed.connect(
        [this] {
            score_first_update
                ->_on_ScoreUpdate_all_opponent_bust_limit_exceeded_effects_completed();
        },
        this);
    // A press starts no transition by itself. It goes to the Player's wait state, whose exit
    // signal then names the action for _on_PlayerAwaitInput_state_exited.
    hit_button->pressed.connect([this] { player_await_input->_on_HitButton_pressed(); }, this);
    stand_button->pressed.connect([this] { player_await_input->_on_StayButton_pressed(); }, this);
}

// Sets up at most once: set_up_ stops a second ready call from filling the decks and linking the
// relics again.
void GameController::_ready() {
    if (!built_ || set_up_) return;
    set_up_encounter();
}

void GameController::set_up_encounter() {
    set_up_ = true;
    Services& s = Services::get();
    // A macro_controller assigned beforehand is kept; otherwise the parent is taken if it is one.
    // It can stay null, for instance under a plain parent node, and show_error then drops the
    // Opponent's lines.
    if (!macro_controller) macro_controller = dynamic_cast<MacroController*>(get_parent());
    state_label->set_font(s.fonts.font_pixel_3_7);

    // Linked before the decks are filled and before the first update_scores, so signals raised by
    // that work already find their listeners.
    wire_relic_hooks();

    // Lives on the stack and is passed by pointer, so it is good for the build_draw_pile_from_deck
    // call below and no longer. Null is passed when the setup gives no looks, and the Opponent's
    // call passes none at all.
    DeckController::DeckLooks looks{setup_.player_distress_frames, setup_.player_distress_flip_h,
                                    setup_.player_distress_flip_v, setup_.player_grime_frames,
                                    setup_.player_grime_flip_h,    setup_.player_grime_flip_v};
    player->build_draw_pile_from_deck(setup_.player_deck, setup_.player_x_values,
                                      setup_.player_foil_cards,
                                      setup_.player_looks_given ? &looks : nullptr);
    opponent->build_draw_pile_from_deck(setup_.opponent_deck, setup_.opponent_x_values,
                                        setup_.opponent_foil_cards);
    if (opponent->score_card)
        opponent->score_card->bust_limit_modifiable = setup_.opponent_bust_limit_modifiable;

    if (opponent->ai) opponent->ai->set_stand_point(setup_.opponent_stand_point);
    // The indicator gets the stand point itself and, as text, its distance from 21: a stand point
    // of 17 gives the text "4".
    opponent_intent_indicator->stand_point = setup_.opponent_stand_point;
    opponent_intent_indicator->set_stand_point_text(
        std::to_string(21 - setup_.opponent_stand_point));

    if (player->relic_controller) player->relic_controller->initialise_relics(setup_.player_relics);

    // Clickable from the start just for a Player with nothing to draw and nothing in hand. It
    // reads both piles, so it has to come after the Player's deck has been built.
    stand_button->set_clickability(player->draw_pile.empty() && player->sleeve_pile.empty());

    player_blackjack_count = 0;
    // show_error lets the Opponent's line through only while player_last_turn_result is "hit", so
    // this starting value allows one before the Player has finished a turn.
    player_last_turn_result = "hit";
    opponent_last_turn_result = "hit";
    update_scores();
    deal_in();
}

void GameController::wire_relic_hooks() {
    RelicController* mine = player->relic_controller;
    RelicController* theirs = opponent->relic_controller;
    // The links come as a pair: if either side lacks a relic controller, neither gets any, not
    // even the side that has one.
    if (!mine || !theirs) return;
    DeckController* p = player;
    DeckController* o = opponent;
    // The rows that name both relic controllers link the Player's first.
    for (RelicController* relics : {mine, theirs}) {
        // The input states serve both sides, so both relic controllers hear each move made through
        // them. The side comes as the first argument, and despite the handler's name it need not
        // be the side that owns the relics.
        input_stand->has_stood.connect(
            [relics](DeckController* c, DeckController* other) {
                relics->on_ThisPlayer_has_stood(c, other);
            },
            relics);
        input_hit->card_just_played.connect(
            [relics](DeckController* c, DeckController* other, Card* card) {
                relics->on_ThisPlayer_card_just_played(c, other, card);
            },
            relics);
        input_hit->has_hit.connect(
            [relics](DeckController* c, DeckController* other) {
                relics->on_ThisPlayer_has_hit(c, other);
            },
            relics);
        input_sleeve->card_just_played.connect(
            [relics](DeckController* c, DeckController* other, Card* card) {
                relics->on_ThisPlayer_card_just_played(c, other, card);
            },
            relics);
    }
    // The rows of one side: its own signals reach its own relics.
    auto link_side = [](DeckController* side, RelicController* relics, DeckController* other) {
        side->card_just_played.connect(
            [relics](DeckController* c, DeckController* other_side, Card* card) {
                relics->on_ThisPlayer_card_just_played(c, other_side, card);
            },
            relics);
        // burn_completed and advantage_spent carry no arguments, so the sides are captured here
        // instead of being read from the signal.
        side->burn_completed.connect(
            [relics, side, other] { relics->on_ThisPlayer_card_burned(side, other); }, relics);
        side->advantage_spent.connect(
            [relics, side] { relics->on_ThisPlayer_just_spent_advantage(side); }, relics);
        side->damage_just_taken.connect(
            [relics](DeckController* hurt, int amount) {
                relics->on_ThisPlayer_damage_just_taken(hurt, amount);
            },
            relics);
        // Each side's relics hear both score cards: their own side's and the other's.
        side->score_card->this_player_score_updated.connect(
            [relics, side](bool bust) { relics->on_ThisPlayer_score_updated(bust, side); }, relics);
        // The other side's score card raises this, but the side passed on is still the relics'
        // own; the bust flag alone speaks of the other side.
        other->score_card->this_player_score_updated.connect(
            [relics, side](bool bust) { relics->on_OtherPlayer_score_updated(bust, side); },
            relics);
    };
    link_side(p, mine, o);
    link_side(o, theirs, p);
    for (RelicController* relics : {mine, theirs}) {
        game_started.connect(
            [relics](DeckController* c, DeckController* other) {
                relics->on_ThisPlayer_start_of_encounter(c, other);
            },
            relics);
        damage_animator->round_just_won.connect(
            [relics](DeckController* w, DeckController* l) {
                relics->on_ThisPlayer_round_just_won(w, l);
            },
            relics);
    }
    for (RelicController* relics : {mine, theirs})
        after_round_phase->blackjack_just_achieved.connect(
            [relics](DeckController* side, int cards, bool won) {
                relics->on_ThisPlayer_blackjack_just_achieved(side, cards, won);
            },
            relics);
}

void GameController::deal_in() {
    // Set before the animation is asked for: if the completion ran at once, setting it afterwards
    // would leave it true for good, and start_play would never begin. A start_play that arrives
    // during the deal-in leaves play_asked_ set, and the completion then begins play in its place.
    dealing_in_ = true;
    table_animations_->deal_in(table_widgets(), {[this] {
                                                     dealing_in_ = false;
                                                     card_movement_complete.emit();
                                                     if (play_asked_) begin_play();
                                                 },
                                                 this, "the deal-in"});
}

// The deal-in and collect_all_cards both take their widgets from here, so a widget added to the
// list is both brought in and collected.
std::vector<engine::Node2D*> GameController::table_widgets() const {
    return TableAnimations::deal_in_widgets(*player, *opponent, opponent_intent_indicator);
}

// --- playing ---

void GameController::start_play(engine::Completion<const EncounterOutcome&> on_over) {
    // Kept until finish fires it. Play begins now if the table is already dealt, otherwise when
    // the deal-in completes.
    on_over_ = std::move(on_over);
    play_asked_ = true;
    if (!dealing_in_) begin_play();
}

void GameController::begin_play() {
    // Cleared first, so one request begins play once.
    play_asked_ = false;
    if (Services* s = services(); s && s->interaction_state())
        s->interaction_state()->set_interaction_state(InteractionState::States::PLAYING);
    current_player = player;
    transition_to(start_of_encounter_actions ? start_of_encounter_actions->get_name()
                                             : "StartOfEncounterActions",
                  player);
    // Sent after the first transition, so the first state's enter_state has already been called
    // when the relics hear of the start. It is sent once per side and both relic controllers
    // listen, which makes four calls: each controller gets (player, opponent) and then (opponent,
    // player).
    game_started.emit(player, opponent);
    game_started.emit(opponent, player);
}

// The winner is read from last_game_result, which must therefore say "won" before finish is
// called; any other text counts as not won. A side that is null leaves its fields at the values
// EncounterOutcome starts with.
EncounterOutcome GameController::outcome() const {
    EncounterOutcome o;
    o.player_won = last_game_result == "won";
    if (player) {
        o.player_hitpoints = player->hitpoints;
        o.player_max_hitpoints = player->max_hitpoints;
        o.player_chips = player->chips;
    }
    if (opponent) o.opponent_chips = opponent->chips;
    return o;
}

// Null both when no child has the name and when the child found is not an EncounterState, so
// transition_to needs a single test.
EncounterState* GameController::state_named(std::string_view name) const {
    return dynamic_cast<EncounterState*>(get_node_or_null(std::string(name)));
}

void GameController::transition_to(std::string_view target_state, DeckController* curr_player) {
    EncounterState* state = state_named(target_state);
    if (state == nullptr) {
        engine::development_assertion("target_state: '" + std::string(target_state) +
                                      "' does not exist");
        return;
    }
    // Scores are brought up to date before the next state is entered, so that it decides on the
    // cards as they lie now.
    update_scores();
    // Once a side has no hitpoints left the chain stops here: nothing is entered and current_state
    // keeps its old value. A caller that goes on working after the call must compare current_state
    // to learn whether the transition took place.
    if (!player || !opponent || player->hitpoints <= 0 || opponent->hitpoints <= 0) return;
    // Name, label and signal come before enter_state because a state may exit at once, and its
    // handler then calls transition_to again from inside that call. Writing the name afterwards
    // would overwrite the newer state with the older one.
    current_state = std::string(target_state);
    if (state_label) state_label->set_text(current_state);
    state_entered.emit(current_state, curr_player);
    state->enter_state(curr_player);
}

void GameController::update_scores() {
    for (DeckController* side : {player, opponent})
        if (side && side->score_card) side->score_card->update_score();
}

void GameController::_on_StartOfEncounterActions_state_exited() {
    transition_to("StartOfTurnActions", current_player);
}

void GameController::_on_StartOfTurnActions_state_exited() {
    transition_to("ScoreFirstUpdate", current_player);
}

void GameController::_on_ScoreFirstUpdate_state_exited() {
    // Both sides' turns pass through the same opening states; this is where they part, by whose
    // turn it is.
    transition_to(current_player == player ? "PlayerAwaitInput" : "OpponentAwaitInput",
                  current_player);
}

// The card matters just for "sleeve" and "playpile_clicked". With "no_input_possible" the input
// states are skipped, but the turn is still scored and handed over. An action outside the five
// names makes no transition, so a new one needs its own branch here.
void GameController::_on_PlayerAwaitInput_state_exited(const std::string& action, Card* card) {
    if (action == "hit") {
        transition_to("InputHit", current_player);
    } else if (action == "stay") {
        transition_to("InputStand", current_player);
    } else if (action == "no_input_possible") {
        transition_to("ScoreUpdate", current_player);
    } else if (action == "sleeve") {
        transition_to("InputSleeve", current_player);
        // The transition may have been refused because a side has no hitpoints, or entering may
        // already have led on to another state. The card is moved only if InputSleeve is still the
        // current state; the play pile branch below keeps the same rule.
        if (current_state == "InputSleeve") input_sleeve->move_into_play(card);
    } else if (action == "playpile_clicked") {
        transition_to("InputPlayPile", current_player);
        if (current_state == "InputPlayPile") input_play_pile->enact_play_pile_clicked_effect(card);
    }
}

// Unlike the Player's handler, any action other than "hit" and "stay" counts as a pass and goes
// straight to scoring.
void GameController::_on_OpponentAwaitInput_state_exited(const std::string& action) {
    if (action == "hit")
        transition_to("InputHit", current_player);
    else if (action == "stay")
        transition_to("InputStand", current_player);
    else
        transition_to("ScoreUpdate", current_player);
}

void GameController::_on_Input_state_exited() {
    transition_to("ScoreUpdate", current_player);
}

void GameController::_on_ScoreUpdate_state_exited() {
    hand_over();
}

void GameController::hand_over() {
    // Has to run before current_player is swapped below. With a max_score of 21, a Player who hits
    // at 21 and lands on 26 earns the achievement; with a max_score raised to 26 the same hit does
    // not, since 26 is not above it. The mark is checked first so that it is fired once.
    if (current_player == player) {
        if (input_hit->hit_at_twenty_one && player->score_card &&
            player->score > player->score_card->max_score) {
            Services* s = services();
            if (s && !s->storefront.is_achievement_marked(BUST_AFTER_21))
                s->storefront.fire_store_achievement(BUST_AFTER_21);
        }
        // Cleared at the end of each Player turn, bust or not, so that a hit at 21 cannot be
        // counted against a later turn.
        input_hit->hit_at_twenty_one = false;
    }
    // Remembered before the swap, because the test for the round's end asks who has just played,
    // not who comes next.
    const bool player_was_current = current_player == player;
    current_player = player_was_current ? opponent : player;
    // Normal order: the Player's turn, then the Opponent's, then the round-end test; reversed,
    // the Opponent's opens the exchange.
    const bool to_round_end = player_was_current == play_order_reversed;
    // In normal order the Player's turn gives true == false, so the Opponent's turn starts; the
    // Opponent's gives false == false, so the round-end test follows. Reversed, the two results
    // change places. current_player is already swapped, so AfterRoundPhase is entered with the
    // side that opens the next exchange.
    transition_to(to_round_end ? "AfterRoundPhase" : "StartOfTurnActions", current_player);
}

void GameController::_on_AfterRoundPhase_state_exited(bool play_should_continue) {
    // Going on means another exchange with the cards left in play; otherwise the table is
    // discarded first and then a new turn starts. game_completed is set here on a win, while after
    // a loss the stop rests on transition_to, which enters nothing once a side has no hitpoints.
    if (play_should_continue)
        transition_to("StartOfTurnActions", current_player);
    else if (!game_completed)
        transition_to("DiscardPhase", current_player);
}

void GameController::_on_DiscardPhase_state_exited() {
    transition_to("StartOfTurnActions", current_player);
}

void GameController::_on_AfterRoundPhase_player_won() {
    // Set first, so that an exit of AfterRoundPhase following this signal does not lead on to
    // DiscardPhase.
    game_completed = true;
    if (Services* s = services()) s->meta.increase_player_blackjack_count(player_blackjack_count);
    // Zeroed once it has been added to the meta progression, so the same blackjacks are not added
    // twice; the loss handler does likewise.
    player_blackjack_count = 0;
    game_over.emit("player_won");
    finish(true);
}

void GameController::_on_AfterRoundPhase_player_lost() {
    // Interaction is switched off before the table falls. A win reports at once, but a loss holds
    // back game_over and finish until the animation has completed.
    if (Services* s = services(); s && s->interaction_state())
        s->interaction_state()->set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (Services* s = services()) s->meta.increase_player_blackjack_count(player_blackjack_count);
    player_blackjack_count = 0;
    play_loss_animation({[this] {
                             game_over.emit("player_lost");
                             finish(false);
                         },
                         this, "the loss animation"});
}

void GameController::finish(bool /*won*/) {
    // Moved into a local and emptied before the call, so a handler that calls start_play from
    // within it can store a new completion without having it wiped here. The flag passed in is not
    // read: outcome() supplies the verdict and the numbers as they stand at this moment.
    engine::Completion<const EncounterOutcome&> done = std::move(on_over_);
    on_over_ = {};
    done(outcome());
}

void GameController::play_loss_animation(engine::Completion<> fallen) {
    loss_animation_started.emit();
    if (Services* s = services(); s && s->music()) s->music()->change_to_fail();
    // Nodes that are to vanish rather than fall with the table. Null ones are left out, since a
    // side may have no relic controller.
    std::vector<engine::Node2D*> to_hide;
    for (engine::Node2D* node : std::initializer_list<engine::Node2D*>{
             button_frame_sprite, hit_button, stand_button, player->relic_controller,
             opponent->relic_controller, opponent_intent_indicator})
        if (node) to_hide.push_back(node);
    table_animations_->drop_table(TableAnimations::loss_drop_order(*player, *opponent),
                                  std::move(to_hide), std::move(fallen));
}

// --- errors ---

void GameController::show_error(std::string_view error_string, bool is_player) {
    // The two sides complain in different ways. The Player gets the given text on a timed label
    // with the error sound; the Opponent speaks through the dialogue manager, and error_string is
    // not used for it.
    Services* s = services();
    if (is_player) {
        if (!player_error_label) return;
        player_error_timer->start();
        player_error_label->set_text(Services::translate(error_string));
        player_error_label->show();
        if (s && s->sound_player()) s->sound_player()->play_card_sound(s->sounds.ERROR, true);
        return;
    }
    if (player_last_turn_result != "hit" || !macro_controller ||
        !macro_controller->dialogue_manager)
        return;
    RunState& run = macro_controller->run_state();
    bool alucard = false;
    // encounter_count serves as the index of the room on the floor. An index out of range or an
    // empty slot is no error: the ordinary line is spoken instead of the one for
    // ENCOUNTER_ALUCARD.
    const int slot = run.encounter_count;
    if (slot >= 0 && static_cast<size_t>(slot) < run.floor_rooms_array.size()) {
        const FloorSlot& room = run.floor_rooms_array[static_cast<size_t>(slot)];
        alucard = room && *room == BasementRooms::ENCOUNTER_ALUCARD;
    }
    macro_controller->dialogue_type = "during_encounter";
    macro_controller->dialogue_manager->set_dialogue_text(alucard ? NO_CARDS_DIALOGUE_ALUCARD
                                                                  : NO_CARDS_DIALOGUE);
}

void GameController::_on_PlayerErrorTimer_timeout() {
    if (player_error_label) player_error_label->hide();
}

// --- the Jester rule ---

std::vector<Card*> GameController::get_jesters_in_play(const DeckControllerView& side) const {
    std::vector<Card*> jesters;
    // Compares the resolved id, not card_id directly. The result keeps pile order and holds plain
    // pointers to cards still lying in the pile.
    for (Card* card : side.play_pile)
        if (card && resolved_card_id(*card) == JESTER_ID) jesters.push_back(card);
    return jesters;
}

bool GameController::get_is_jester_stopping_cards_from_being_played(
    const DeckControllerView& side) const {
    // The Jester itself counts towards the limit, and reaching it is enough: were the limit 4, a
    // pile of three cards and a Jester would stop further cards, while two cards and a Jester
    // would not.
    return static_cast<int>(side.play_pile.size()) >= CardParameters::JESTER_MAX_CARD_NUMBER &&
           !get_jesters_in_play(side).empty();
}

// --- movements ---

void GameController::move_cards(std::vector<engine::Node2D*> nodes,
                                std::vector<engine::Vector2> end_positions,
                                engine::Completion<> on_completed) {
    // The signal goes out before the caller's completion, so listeners have reacted by the time
    // the caller carries on. The deal-in and move_cards_together emit the same signal, so a
    // listener cannot tell from it which movement has ended.
    table_animations_->move_cards(std::move(nodes), std::move(end_positions),
                                  {[this, on_completed] {
                                       card_movement_complete.emit();
                                       on_completed();
                                   },
                                   this, "widgets moving one by one"});
}

void GameController::move_cards_together(std::vector<engine::Node2D*> nodes,
                                         engine::Vector2 end_position,
                                         engine::Completion<> on_completed) {
    table_animations_->move_cards_together(std::move(nodes), end_position,
                                           {[this, on_completed] {
                                                card_movement_complete.emit();
                                                on_completed();
                                            },
                                            this, "cards moving together"});
}

void GameController::collect_all_cards(engine::Completion<> on_completed) {
    // Reports through cards_collected rather than card_movement_complete, so code waiting for an
    // ordinary movement is not woken by the clearing of the table.
    table_animations_->collect_all_cards(*player, *opponent, table_widgets(),
                                         {[this, on_completed] {
                                              cards_collected.emit();
                                              on_completed();
                                          },
                                          this, "the collection of the table"});
}

// --- development actions ---

void GameController::_input(const engine::InputEvent& event) {
    if (!built_ || event.is_pointer()) return;
    // The actions below change a running encounter, so they need a debug build or the test_build
    // feature; elsewhere the event is ignored.
    if (!engine::is_debug_build() && !engine::has_feature("test_build")) return;
    engine::Input* input = engine::Input::of(this);
    // Without an Input for this node the global action map is used, so the actions are still
    // recognised.
    const engine::InputMap& map = input != nullptr ? input->map() : engine::InputMap::global();
    if (map.event_is_action_released(event, "cheat_kill_opponent")) {
        // Before the first state the test would decide nothing: ignored.
        if (current_state.empty()) return;
        // The game-over test is called directly because transition_to enters no state once a side
        // has no hitpoints.
        opponent->hitpoints = 0;
        after_round_phase->check_for_game_over();
    } else if (map.event_is_action_released(event, "cheat_reroll")) {
        player->shuffle_draw_pile();
    } else if (map.event_is_action_released(event, "cheat_opponent_reroll")) {
        opponent->shuffle_draw_pile();
    }
}

}  // namespace game
