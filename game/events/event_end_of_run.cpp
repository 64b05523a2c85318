/*
 * Shows the last screen of a run, lost or won, and leads on to a new run or to the title screen.
 * Opening it reads the saved run, records a win, deletes the save and lays out the cards from what
 * was read. Fades drive the rest: the end of the description's fade-in opens the two choices, and
 * the end of its fade-out carries out the one taken. The id of the chosen card serves as a latch:
 * once it is set, further clicks do nothing.
 */
#include "game/events/event_end_of_run.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/resources.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/catalogue/floors.h"
#include "game/catalogue/new_run.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"

namespace game {

using engine::Vector2;

EndOfRunScreen::EndOfRunScreen(Kind screen_kind, std::string name)
    : EventScene(std::move(name)), kind(screen_kind) {
    // The sprite is made for a lost run only, so code that uses it must check the kind first. The
    // floor is unknown until the save is read; the fallback mat is shown until then and stays if
    // the read fails.
    if (kind == Kind::LOST) {
        background_sprite = make_child<engine::Sprite>("BackgroundSprite");
        background_sprite->set_centered(false);
        background_sprite->set_texture(engine::Texture::load_resource(
            card_mat_path_for(FALLBACK_MAT_FLOOR), engine::Texture::IfMissing::Quiet));
    }
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    description_label = make_child<engine::RichLabel>("DescriptionLabel");
    if (Services* services = Services::current())
        description_label->set_font(services->fonts.font_pixel_5_9);
    description_label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    description_label->set_position(DESCRIPTION_POSITION);
    description_label->set_size(DESCRIPTION_SIZE);
    event_card_choice = make_child<engine::Node2D>("EventCardChoice");
    done_card = event_card_choice->make_child<Card>("DoneCard");
    done_card->set_position(DONE_CARD_POSITION);
    try_again_card = event_card_choice->make_child<Card>("TryAgainCard");
    try_again_card->set_position(TRY_AGAIN_CARD_POSITION);
    view_deck_card = make_child<Card>(kind == Kind::LOST ? "DeathCard" : "WorldCard");
    view_deck_card->set_position(VIEW_DECK_CARD_POSITION);
    choice_controller =
        make_child<ChoiceController>(ChoiceControllerServices::from_current(), "ChoiceController");
}

EndOfRunScreen::~EndOfRunScreen() = default;

// For a win the answer depends on save_floor_name, so the save must have been read before the
// call, or the final boss's description cannot be chosen.
EndOfRunScreen::Texts EndOfRunScreen::texts() const {
    if (kind == Kind::LOST)
        return {"135",
                "EVENT_PLAYER_LOST_VIEW_DECK_NAME",
                "EVENT_PLAYER_LOST_DESCRIPTION",
                "EVENT_PLAYER_LOST_MAIN_MENU_BUTTON_NAME",
                "EVENT_PLAYER_LOST_MAIN_MENU_BUTTON_DESCRIPTION",
                "EVENT_PLAYER_LOST_TRY_AGAIN_BUTTON_NAME",
                "EVENT_PLAYER_LOST_TRY_AGAIN_BUTTON_DESCRIPTION"};
    return {"143",
            "EVENT_PLAYER_WON_VIEW_DECK_NAME",
            save_floor_name == "landlords_office" ? "EVENT_PLAYER_WON_FINAL_BOSS_DESCRIPTION"
                                                  : "EVENT_PLAYER_WON_DESCRIPTION",
            "EVENT_PLAYER_WON_MAIN_MENU_BUTTON_NAME",
            "EVENT_PLAYER_WON_MAIN_MENU_BUTTON_DESCRIPTION",
            "EVENT_PLAYER_WON_TRY_AGAIN_BUTTON_NAME",
            "EVENT_PLAYER_WON_TRY_AGAIN_BUTTON_DESCRIPTION"};
}

std::string EndOfRunScreen::card_mat_path_for(std::string_view floor_name) {
    // The floor name comes from a file: only the ten floors' own names build a path.
    const std::string_view floor = is_floor_name(floor_name) ? floor_name : FALLBACK_MAT_FLOOR;
    const std::string path = BackgroundScene::mat_path(floor);
    // A known floor whose mat file is missing gets the fallback mat as well. The fallback's own
    // path is returned unchecked, since there is nothing further to fall back to.
    if (floor != FALLBACK_MAT_FLOOR && !engine::resource_exists(path))
        return BackgroundScene::mat_path(FALLBACK_MAT_FLOOR);
    return path;
}

void EndOfRunScreen::_ready() {
    // A second opening would look for a save that the first one deleted, and would connect the
    // cards' signals twice.
    if (opened_) return;
    opened_ = true;
    open();
}

void EndOfRunScreen::get_save_file_info() {
    Services& services = Services::get();
    RunState saved;
    saved.deck = RunDeck(&services.cards);
    save_result = services.run_save.read_saved_run(saved);
    // With any other result final_deck gets no cards and no win is recorded, but the screen still
    // opens with both choices.
    if (save_result != RunSaveResult::Loaded) return;
    // The screen keeps these instances because the deck view is given raw pointers to them.
    final_deck = saved.deck.get_instanced_deck();
    save_floor_name = saved.floor_name;
    // A loss needs only the mat of the floor it ended on; the return below keeps it out of the win
    // record.
    if (kind == Kind::LOST) {
        background_sprite->set_texture(engine::Texture::load_resource(
            card_mat_path_for(save_floor_name), engine::Texture::IfMissing::Quiet));
        return;
    }
    up_path = saved.floor_path == "up";
    std::vector<std::string> deck_ids;
    for (const RunDeckCard& card : saved.deck.cards())
        deck_ids.push_back(card.card_id);
    // The win is recorded here, while the run's data is at hand: `saved` is local, and open
    // deletes the file as soon as this method returns.
    services.meta.on_Player_won_run(saved.player_starting_deck, up_path, saved.player_relics,
                                    deck_ids, saved.advantage_used_this_run);
}

void EndOfRunScreen::open() {
    // Must come before the deletion below, which leaves nothing to read.
    get_save_file_info();
    // The run is over: the save goes whatever the read found (a damaged file was already moved
    // aside by the read; one that could not be read at all is kept from any change).
    Services& services = Services::get();
    services.run_save.delete_saved_game();

    // Taken after the read, because the floor just loaded can change a win's description.
    const Texts t = texts();
    description_label->set_text("[center]" + Services::translate(t.description) + "[/center]");
    set_opacity(*description_label, 0);
    set_up_view_deck_card();
    set_up_choice_card(*done_card, t.done_name, t.done_description, "red");
    set_up_choice_card(*try_again_card, t.try_again_name, t.try_again_description, "green");

    const double sweep = services.system.MOVEMENT_TIME_LONG_SWEEPING;
    auto slide = engine::create_tween(*view_deck_card);
    // The tween holds the card's id and looks it up at each step, so the card may be gone before
    // the slide ends: the setter then does nothing and the getter answers with the target.
    const engine::ObjectId id = view_deck_card->get_instance_id();
    const Vector2 to = SystemParameters::ONE_CARD_CHOICE_START_POSITION;
    slide
        ->tween_property(
            [id, to] {
                Card* c = engine::object_from_id_as<Card>(id);
                return c != nullptr ? c->get_position() : to;
            },
            [id](Vector2 p) {
                if (Card* c = engine::object_from_id_as<Card>(id)) c->set_position(p);
            },
            to, sweep)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    // Given the same time as the slide. The end of this fade, not of the slide, is what opens the
    // two choices.
    fade_to(*description_label, 1, sweep, 0,
            {[this] { fade_in_done_card(); }, this, "end of the run: the description fades in"});
}

void EndOfRunScreen::set_up_view_deck_card() {
    const Texts t = texts();
    Card& card = *view_deck_card;
    card.set_card_id(t.view_deck_card_id);
    card.set_card_name(Services::translate(t.view_deck_name));
    card.set_card_description(std::string(VIEW_DECK_DESCRIPTION));
    card.show_value = false;
    card.add_to_group("choices");
    const engine::ObjectId id = card.get_instance_id();
    // Hover and click are connected at once here, while the two choice cards wait for
    // fade_in_done_card.
    card.card_hover_started.connect(
        [this](Card* c) { hover_controller->_on_Card_hover_started(c); }, this);
    card.card_hover_ended.connect([this](Card* c) { hover_controller->_on_Card_hover_ended(c); },
                                  this);
    card.card_clicked.connect(
        [this, id] {
            if (engine::object_from_id_as<Card>(id) != nullptr) _on_ViewDeckCard_clicked();
        },
        this);
}

void EndOfRunScreen::set_up_choice_card(Card& card, std::string_view name,
                                        std::string_view description, std::string_view colour) {
    set_up_action_card(card, *hover_controller, name, std::string(description));
    // Wired to the hover controller only when they fade in.
    hover_controller->disconnect_item(card);
    tint_choice_card(card, colour);
    // Stays invisible until fade_in_done_card, which is also where its click is connected.
    set_opacity(card, 0);
}

void EndOfRunScreen::fade_in_done_card() {
    Services& services = Services::get();
    const double sweep = services.system.MOVEMENT_TIME_LONG_SWEEPING;
    fade_to(*try_again_card, 1, sweep, SystemParameters::CONST_MOVEMENT_TIME_MEDIUM);
    // Waits five sweeps before fading in: with a sweep of one second, five seconds.
    fade_to(*done_card, 1, sweep, 5 * sweep);
    for (Card* card : {done_card, try_again_card}) {
        // Restores the hover connection that set_up_choice_card took away.
        hover_controller->connect_item(*card);
        const engine::ObjectId id = card->get_instance_id();
        card->card_clicked.connect(
            [this, id] {
                if (Card* c = engine::object_from_id_as<Card>(id)) _on_ChoiceCard_clicked(c);
            },
            this);
    }
    // Set without waiting for the fades started above, so a click counts even while a card is
    // still faint.
    choices_open_ = true;
    if (InteractionState* gate = services.interaction_state())
        gate->set_interaction_state(InteractionState::States::PLAYING);
    // Paired with the release_decision in _on_ChoiceCard_clicked.
    await_player("end of the run: back to the title or a new run");
}

void EndOfRunScreen::_on_ViewDeckCard_clicked() {
    // Tests chosen_ but not choices_open_: this handler accepts a click before the two choices
    // appear, but not after one is taken.
    if (!chosen_.is_null()) return;
    // Borrowed pointers: final_deck keeps the cards and is filled only by the opening read, so
    // they still hold when the deferred call runs. That call tests chosen_ again, as a choice may
    // have been made in between.
    std::vector<Card*> cards;
    for (const auto& card : final_deck)
        cards.push_back(card.get());
    hover_controller->_on_Card_hover_ended(view_deck_card);
    // After this frame's input: the view's back button opens where the card lies, and the
    // release that opened the view must not press it too. An empty deck (no save to read)
    // opens nothing.
    if (engine::SceneTree* tree = get_tree())
        tree->call_deferred(
            [this, cards] {
                if (chosen_.is_null())
                    choice_controller->_on_Player_preview_to_view(view_deck_card, cards, false,
                                                                  false);
            },
            this);
}

void EndOfRunScreen::_on_ChoiceCard_clicked(Card* card) {
    // The first click acts; the others, during the fade, do nothing.
    if (card == nullptr || !chosen_.is_null() || !choices_open_) return;
    // Set before the fades start, so a click on the other card returns at the test above. The id
    // also tells act_on which way to go.
    chosen_ = card->get_instance_id();
    release_decision();
    // Both cards are cut off, not just the chosen one. disconnect_owner removes the click
    // connections that fade_in_done_card made with this screen as their owner.
    for (Card* choice : {done_card, try_again_card}) {
        if (choice == card) hover_controller->_on_Card_hover_ended(choice);
        hover_controller->disconnect_item(*choice);
        choice->card_clicked.disconnect_owner(this);
    }
    if (InteractionState* gate = Services::get().interaction_state())
        gate->set_interaction_state(InteractionState::States::NO_INTERACTION);
    fade_to(*card, 0, CHOSEN_FADE_TIME, 0);
    const engine::ObjectId chosen = chosen_;
    // The choice is carried out when this fade ends, so the scene does not change under a screen
    // still in view. The callback carries the id, not a card pointer.
    fade_to(*description_label, 0, CHOSEN_FADE_TIME, 0,
            {[this, chosen] { act_on(chosen); }, this, "end of the run: the screen fades out"});
}

void EndOfRunScreen::act_on(engine::ObjectId card) {
    engine::SceneTree* tree = get_tree();
    // The screen may have left the tree during the fade; there is then no scene to change.
    if (tree == nullptr) return;
    Services& services = Services::get();
    if (card == try_again_card->get_instance_id()) {
        // Success needs nothing more here. Any other status falls through to the title screen,
        // where the done card leads directly.
        if (start_a_new_run(services.rng, services.run_save, *tree) == engine::IoStatus::Ok) return;
        // The save problems have told the player; the title screen is the way on.
        engine::print_error("end of the run: the new run's save could not be written");
    }
    if (!tree->change_scene_to(TITLE_SCREEN_NAME))
        engine::print_error("end of the run: there is no title screen to go back to");
}

Card* EndOfRunScreen::chosen_card() const {
    // Looked up by id at each call, so the result is null once the card is gone and callers must
    // test it.
    return engine::object_from_id_as<Card>(chosen_);
}

std::vector<EventScene::ClickableThing> EndOfRunScreen::clickable_things() const {
    // Empty before the choices open and after one is taken, which is when _on_ChoiceCard_clicked
    // would ignore the click. The deck card is not listed below, as viewing the deck does not move
    // the screen on.
    if (!choices_open_ || !chosen_.is_null()) return {};
    return {{{try_again_card->card_name, card_click_point(*try_again_card)}, try_again_card},
            {{done_card->card_name, card_click_point(*done_card)}, done_card}};
}

}  // namespace game
