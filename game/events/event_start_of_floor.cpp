/*
 * Shows a floor's lore and a single card that leads into the floor. The constructor builds the
 * label and the card, and initialise_event fills them for the named floor, sees to the music,
 * sends the card gliding in and then waits for the player. A click starts two fades, and the room
 * completes only when the description is fully transparent and the card has finished its glide.
 * Either of these can come last, so both callbacks end in finish_when_still, with card_moving_ and
 * fading_ as the state they share.
 */
#include "game/events/event_start_of_floor.h"

#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/floors.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"

namespace game {

using engine::Vector2;

EventStartOfFloor::EventStartOfFloor() : EventScene("EventStartOfFloor") {
    // Only the translation key is stored here, and initialise_event translates it when the floor
    // is known. A floor called "abc" would map to "LORE_ABC_PARAGRAPH".
    for (std::string_view floor : FLOOR_NAMES) {
        std::string key = "LORE_" + engine::to_upper(floor) + "_PARAGRAPH";
        description_text_dict.emplace(std::string(floor), std::move(key));
    }
    hover_controller = make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    description_label = make_child<engine::RichLabel>("DescriptionLabel");
    if (Services* services = Services::current())
        description_label->set_font(services->fonts.font_pixel_5_9);
    description_label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    description_label->set_position(DESCRIPTION_POSITION);
    description_label->set_size(DESCRIPTION_SIZE);
    done_card = make_child<Card>("DoneCard");
    done_card->set_position(DONE_CARD_POSITION);
    done_card->card_clicked.connect([this] { _on_Card_card_clicked(); }, this);
}

void EventStartOfFloor::initialise_event(std::string_view event_name) {
    current_floor_name = std::string(event_name);
    auto lore = description_text_dict.find(current_floor_name);
    // An unknown name is reported but doesn't stop the room: the paragraph stays empty and the
    // card still appears, so the player can go on.
    if (lore == description_text_dict.end())
        engine::print_error("start of floor: \"" + current_floor_name + "\" is no floor");
    const std::string text =
        lore != description_text_dict.end() ? Services::translate(lore->second) : std::string();
    description_label->set_text("[center]" + text + "[/center]");

    const std::string floor_shown =
        Services::translate("FLOOR_NAME_" + engine::to_upper(current_floor_name));
    // This must come before set_up_done_card, which reads the description back from the card.
    done_card->set_card_description(
        engine::format_named(Services::translate(ENTER_DESCRIPTION), {{"floor_name", floor_shown}}));

    restart_music_if_needed();
    set_up_done_card();
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(InteractionState::States::PLAYING);
    await_player("the start of the floor: its card to enter");
}

void EventStartOfFloor::restart_music_if_needed() {
    Services* services = Services::current();
    MusicPlayer* music = services != nullptr ? services->music() : nullptr;
    // A name that is no floor leaves the playing music alone, as there are no tracks to load for
    // it.
    if (music == nullptr || !is_floor_name(current_floor_name)) return;
    using States = MusicPlayer::States;
    // The same floor's music plays on without a break, except in the FAIL and SUCCESS states, from
    // which it goes back to INTRO.
    if (music->current_floor_name == current_floor_name && music->current_state != States::FAIL &&
        music->current_state != States::SUCCESS)
        return;
    music->load_floor_tracks(current_floor_name);
    music->current_state = States::INTRO;
    music->set_players_to_default_active_tracks(current_floor_name);
    music->play_music_track();
}

void EventStartOfFloor::set_up_done_card() {
    // Takes a copy first, because set_up_action_card is handed the same card together with its new
    // text.
    const std::string description = done_card->card_description;
    set_up_action_card(*done_card, *hover_controller, Services::translate(ENTER_NAME), description);

    Vector2 target = DONE_CARD_POSITION;
    if (Services* services = Services::current()) {
        // The offset comes from incidental_rng, so it takes no draw from the other streams. With a
        // jitter of 5 around (292, 190) the card lands at x 287 to 297 and y 185 to 195.
        auto& rng = services->rng.incidental_rng;
        target.x += rng.randi_range(-DONE_CARD_JITTER, DONE_CARD_JITTER);
        target.y += rng.randi_range(-DONE_CARD_JITTER, DONE_CARD_JITTER);
    }
    done_card->set_position(SystemParameters::DEALER_POSITION);
    // Set before the move starts, so that the flag can't be left standing by a move that ends at
    // once.
    card_moving_ = true;
    done_card->movement_handler->move_card_to(
        target, false,
        [this](Card*) {
            card_moving_ = false;
            // The player may click while the card is still gliding. If the fade was over first,
            // finish_when_still turned back on card_moving_, and this second call is the one that
            // completes the room.
            if (fading_) finish_when_still();
        },
        this);
}

void EventStartOfFloor::_on_Card_card_clicked() {
    // Only the first click counts; a later one would start the fades again.
    if (fading_ || is_completed()) return;
    fading_ = true;
    release_decision();
    // Ends the hover by hand before the card is disconnected from the controller, so that whatever
    // listens for the hover's end still hears it.
    done_card->card_hover_ended.emit(done_card);
    hover_controller->disconnect_item(*done_card);
    done_card->card_clicked.disconnect_owner(this);
    // Only the description's fade carries a callback. The card fades over the same FADE_TIME and
    // needs none of its own.
    fade_to(*description_label, 0, FADE_TIME, 0,
            {[this] {
                 opacity_tween_done.emit();
                 finish_when_still();
             },
             this, "start of floor: the description fades out"});
    fade_to(*done_card, 0, FADE_TIME, 0);
}

void EventStartOfFloor::finish_when_still() {
    // The room is over once the description has faded and the card has stopped moving.
    if (card_moving_ || is_completed()) return;
    // An alpha above zero means that the fade is still running or hasn't begun, so a card that
    // stops early can't end the room.
    if (description_label->get_modulate().a > 0) return;
    complete_event();
}

std::vector<EventScene::ClickableThing> EventStartOfFloor::clickable_things() const {
    // Nothing is offered once the fade has begun, which matches the clicks that
    // _on_Card_card_clicked ignores.
    if (fading_ || is_completed() || done_card == nullptr) return {};
    return {{{done_card->card_name, card_click_point(*done_card)}, done_card}};
}

}  // namespace game
