/*
 * Offers the next room: cards for the rooms played, the rooms to come and the one or two options
 * fly in from the dealer's position, the player clicks an option, and every card flies back before
 * next_room_chosen is emitted. The steps form a chain of completions, in which each
 * move_cards_quickly call starts the next step when its last card lands. accepting_pick_ is set
 * from open_pick to the click, and picking_ from the click until the cards are collected. A next
 * room that leaves nothing to choose skips the chain and is reported at once.
 */
#include "game/run/room_choice_ui.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numbers>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/room_ids.h"
#include "game/run/room_list.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;

namespace {

// The start rooms after which the next slot (a fixed room) is entered without an offer; the
// landlord's office is not among them, so its fortune teller is offered as a single card.
constexpr std::array<std::string_view, 9> START_ROOMS_THAT_ENTER_NEXT = {
    TavernRooms::EVENT_START_OF_FLOOR,
    LoungeRooms::EVENT_START_OF_FLOOR,
    VipAreaRooms::EVENT_START_OF_FLOOR,
    HeadOfficeRooms::EVENT_START_OF_FLOOR,
    HopeRooms::EVENT_START_OF_FLOOR,
    BasementRooms::EVENT_START_OF_FLOOR,
    UndergroundCasinoRooms::EVENT_START_OF_FLOOR,
    DungeonRooms::EVENT_START_OF_FLOOR,
    DownwardRooms::EVENT_START_OF_FLOOR,
};

// In radians; encounter cards in the two rows lie on their side.
constexpr double QUARTER_TURN = std::numbers::pi / 2;

engine::Label* make_label(engine::Node2D& parent, std::string name, Vector2 position, Vector2 size,
                          const Fonts::FontRef& font, engine::HAlign align) {
    auto* label = parent.make_child<engine::Label>(std::move(name));
    label->set_font(font);
    label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    label->set_position(position);
    label->set_size(size);
    label->set_autowrap(true);
    label->set_align(align);
    // Labels start hidden and are shown as an offer is dealt, then hidden again once its cards are
    // collected.
    label->hide();
    return label;
}

}  // namespace

RoomChoiceUI::RoomChoiceUI(Services& services, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    hover_controller = make_child<HoverController>();
    const Fonts& fonts = services_.fonts;
    lore_label = make_label(*this, "LoreLabel", LORE_LABEL_POSITION, LORE_LABEL_SIZE,
                            fonts.font_pixel_5_9, engine::HAlign::Center);
    choice_label = make_label(*this, "ChoiceLabel", CHOICE_LABEL_POSITION, CHOICE_LABEL_SIZE,
                              fonts.font_pixel_5_9, engine::HAlign::Center);
    choice_label->set_text(Services::translate(CHOICE_CAPTION));
    history_label = make_label(*this, "HistoryLabel", HISTORY_LABEL_POSITION, ROW_LABEL_SIZE,
                               fonts.font_pixel_3_7, engine::HAlign::Left);
    history_label->set_text(Services::translate(HISTORY_CAPTION));
    future_label = make_label(*this, "FutureLabel", FUTURE_LABEL_POSITION, ROW_LABEL_SIZE,
                              fonts.font_pixel_3_7, engine::HAlign::Right);
    future_label->set_text(Services::translate(FUTURE_CAPTION));
    history_label->set_valign(engine::VAlign::Bottom);
    future_label->set_valign(engine::VAlign::Bottom);
}

RoomChoiceUI::~RoomChoiceUI() {
    // The screen can go while an offer is still open, and the decision wait must not outlast it.
    pick_wait_.release();
}

bool RoomChoiceUI::is_start_of_floor_that_enters_next(std::string_view room_id) {
    return std::find(START_ROOMS_THAT_ENTER_NEXT.begin(), START_ROOMS_THAT_ENTER_NEXT.end(),
                     room_id) != START_ROOMS_THAT_ENTER_NEXT.end();
}

void RoomChoiceUI::show_lore(std::string_view floor_name, int slot) {
    // Floor "vip_area" and slot 2 give the key "LORE_VIP_AREA_2". Only the text is set here; the
    // label becomes visible when an offer is dealt.
    lore_label->set_text(
        Services::translate("LORE_" + engine::to_upper(floor_name) + "_" + std::to_string(slot)));
}

// --- the offer ---

void RoomChoiceUI::present_possible_room_choices(const std::vector<std::string>& possible_rooms,
                                                 const FloorSlots& floor_rooms, int slot) {
    // Interaction stays off through the deal until open_pick turns it on; the early returns below
    // leave it off.
    request_playing(false);
    if (possible_rooms.empty()) {
        engine::print_error("room choice: no room to offer for slot " + std::to_string(slot) +
                            "; nothing is offered");
        return;
    }
    // The collection step gathers every card in the "choices" group, so cards of an earlier offer
    // must be gone before new ones are made.
    if (!choice_cards().empty() || picking_)
        engine::development_assertion("room choice: an offer began while the last one showed");

    const RoomList& rooms = services_.rooms;
    // Nothing to choose: answered at once, as the last thing this call does.
    if (possible_rooms.size() == 1 && rooms.is_history_excluded(possible_rooms.front())) {
        next_room_chosen.emit(possible_rooms.front());
        return;
    }
    // Slot 0 has no room before it. A slot equal to the number of slots is still accepted, because
    // only slot - 1 is read.
    if (slot > 0 && slot <= static_cast<int>(floor_rooms.size())) {
        const FloorSlot& before = floor_rooms[static_cast<size_t>(slot - 1)];
        if (before && is_start_of_floor_that_enters_next(*before)) {
            next_room_chosen.emit(possible_rooms.front());
            return;
        }
    }

    history_label->show();
    lore_label->show();
    Deal history;
    Deal future;
    Deal options;
    // All three sets are created before any card moves; until their turn comes they wait at the
    // dealer's position.
    build_history(floor_rooms, slot, history);
    build_future(floor_rooms, slot, future);
    // Drawn now: nothing else draws from the stream while the rows are dealt.
    build_options(possible_rooms, options);
    deal_rows_then_options(std::move(history), std::move(future), std::move(options));
}

void RoomChoiceUI::build_history(const FloorSlots& floor_rooms, int slot, Deal& deal) {
    const RoomList& rooms = services_.rooms;
    // Counts the cards placed, not the slots passed, so rooms left out of the history leave no gap
    // in the row.
    int k = 0;
    for (int i = 0; i < slot && i < static_cast<int>(floor_rooms.size()); ++i) {
        const FloorSlot& entry = floor_rooms[static_cast<size_t>(i)];
        if (!entry || rooms.is_history_excluded(*entry)) continue;
        const RoomRecord* record = rooms.find_room(*entry);
        if (record == nullptr) continue;
        // k / 2 is an integer division, so the row shifts by one unit in y after every second
        // card: k = 0 and 1 add 0, k = 2 and 3 add 1.
        const Vector2 place{HISTORY_ROW_START.x + ROW_STEP_X * k, HISTORY_ROW_START.y + k / 2};
        Vector2 position;
        deal.cards.push_back(make_row_card(record, true, place, position));
        deal.positions.push_back(position);
        ++k;
    }
}

void RoomChoiceUI::build_future(const FloorSlots& floor_rooms, int slot, Deal& deal) {
    const RoomList& rooms = services_.rooms;
    int k = 0;
    // Runs from the last slot down to the one after the current slot, so the floor's last room
    // gets the row's start place. With 10 slots and slot 6 it visits 9, 8 and 7.
    for (int i = static_cast<int>(floor_rooms.size()) - 1; i > slot; --i) {
        const FloorSlot& entry = floor_rooms[static_cast<size_t>(i)];
        if (entry && rooms.is_history_excluded(*entry)) continue;
        const Vector2 place{FUTURE_ROW_START.x - ROW_STEP_X * k, FUTURE_ROW_START.y + k / 2};
        Vector2 position = place;
        // A slot with no room decided yet still takes a place in the row, as an unknown card. It
        // keeps the plain place, while make_row_card may shift the position for an encounter.
        if (!entry) {
            deal.cards.push_back(make_unknown_card());
        } else if (const RoomRecord* record = rooms.find_room(*entry)) {
            deal.cards.push_back(make_row_card(record, false, place, position));
        } else {
            // An id that the room list does not know gets no card and no position, and k stays
            // put. Cards and positions must grow together, as they are matched by index.
            continue;
        }
        deal.positions.push_back(position);
        ++k;
    }
}

void RoomChoiceUI::build_options(const std::vector<std::string>& possible_rooms, Deal& deal) {
    const RoomList& rooms = services_.rooms;
    std::vector<std::pair<std::string, Vector2>> offered;
    if (possible_rooms.size() == 1) {
        offered.emplace_back(possible_rooms.front(), OFFER_CENTRE);
    } else {
        // The draws come from the events stream in a fixed order, first then second, and a
        // repeated index is drawn again, so the number of draws varies. With three rooms, draws of
        // 1, 1, 2 offer the rooms at 1 and 2. The loop can end only because there are at least two
        // rooms here: an empty list was turned away earlier and a single room takes the other
        // branch, which draws nothing.
        auto& rng = services_.rng.events_rng;
        const int last = static_cast<int>(possible_rooms.size()) - 1;
        const int first = static_cast<int>(rng.randi_range(0, last));
        int second = static_cast<int>(rng.randi_range(0, last));
        while (second == first)
            second = static_cast<int>(rng.randi_range(0, last));
        offered.emplace_back(possible_rooms[static_cast<size_t>(first)], OFFER_LEFT);
        offered.emplace_back(possible_rooms[static_cast<size_t>(second)], OFFER_RIGHT);
    }
    for (const auto& [room_id, place] : offered) {
        const RoomRecord* record = rooms.find_room(room_id);
        if (record == nullptr) {
            engine::print_error("room choice: \"" + room_id + "\" is no room; it is not offered");
            continue;
        }
        deal.cards.push_back(make_offer_card(room_id, *record));
        deal.positions.push_back(
            place + (record->is_encounter() ? ENCOUNTER_CARD_OFFSET : EVENT_CARD_OFFSET));
    }
}

void RoomChoiceUI::deal_rows_then_options(Deal history, Deal future, Deal options) {
    // The steps are written last to first, because each one captures the step that follows it.
    // They hold their deals by value, since they run long after this function has returned.
    auto deal_options = [this, options = std::move(options)] {
        choice_label->show();
        move_cards_quickly(options.cards, options.positions,
                           {[this] { open_pick(); }, this, "the room offer's cards arrive"});
    };
    auto deal_future = [this, future = std::move(future), deal_options = std::move(deal_options)] {
        // An empty row is passed over without showing its label, and the options follow directly.
        if (future.cards.empty()) {
            deal_options();
            return;
        }
        future_label->show();
        move_cards_quickly(future.cards, future.positions,
                           {deal_options, this, "the coming rooms arrive"});
    };
    if (history.cards.empty()) {
        deal_future();
        return;
    }
    move_cards_quickly(history.cards, history.positions,
                       {deal_future, this, "the rooms played arrive"});
}

void RoomChoiceUI::open_pick() {
    // Reached only when the last option card has landed; clicks made before that are ignored by
    // _on_Card_clicked.
    accepting_pick_ = true;
    pick_wait_.release();
    pick_wait_ = engine::WaitToken(this, "the room offer: the player picks the next room",
                                   engine::WaitKind::Decision);
    request_playing(true);
}

// --- the cards ---

void RoomChoiceUI::lay_out(engine::Node2D& card) {
    // The group is how choice_cards finds the cards again. Leaving "navigatable_node" is the
    // default for all cards here, and make_offer_card alone puts its cards back in.
    card.add_to_group("choices");
    card.remove_from_group("navigatable_node");
    card.set_position(SystemParameters::DEALER_POSITION);
}

engine::Node2D* RoomChoiceUI::make_row_card(const RoomRecord* record, bool history, Vector2 place,
                                            Vector2& position) {
    // Event cards keep this place; the encounter branch below replaces it with a shifted one.
    position = place;
    if (!record->is_encounter()) {
        engine::Node2D* card = make_event_card(record->event_room_choice_name.value_or(""));
        static_cast<Card*>(card)->make_card_grey(true);
        return card;
    }
    auto* card = make_child<RoomChoiceIDCard>();
    lay_out(*card);
    card->set_description(record->name);
    card->set_portrait_frame(record->sprite.value_or(0));
    // Row cards show no real hit points or chips, unlike the offer's cards, which take both from
    // the record.
    card->set_health(0);
    card->set_chips(0);
    card->hovering_allowed = false;
    card->set_grey_shader();
    // Played rooms turn one way and coming rooms the other, each with its own offset to go with
    // the turn.
    card->set_rotation(history ? -QUARTER_TURN : QUARTER_TURN);
    position = place + (history ? HISTORY_ENCOUNTER_OFFSET : FUTURE_ENCOUNTER_OFFSET);
    return card;
}

engine::Node2D* RoomChoiceUI::make_unknown_card() {
    engine::Node2D* card = make_event_card(UNKNOWN_NAME);
    auto* unknown = static_cast<Card*>(card);
    // Replaces the event name that make_event_card has just set; the description and the choice
    // label already carry the unknown name.
    unknown->set_card_name(std::string(UNKNOWN_NAME));
    unknown->make_card_grey(true);
    return card;
}

engine::Node2D* RoomChoiceUI::make_event_card(std::string_view choice_name) {
    // Shared by the rows and the offer, so no click or hover is connected here; make_offer_card
    // adds those to the cards that can be picked.
    auto* card = make_child<Card>();
    lay_out(*card);
    card->set_card_id(ACTION_CARD_ID);
    card->set_card_name(std::string(EVENT_NAME));
    card->set_card_description(std::string(choice_name));
    card->add_action_choice_label(choice_name);
    return card;
}

engine::Node2D* RoomChoiceUI::make_offer_card(const std::string& room_id,
                                              const RoomRecord& record) {
    if (!record.is_encounter()) {
        auto* card =
            static_cast<Card*>(make_event_card(record.event_room_choice_name.value_or("")));
        card->add_to_group("navigatable_node");
        hover_controller->connect_item(*card);
        // Connected with this screen as owner, which lets collect_all_then_report drop the link
        // through disconnect_owner.
        card->card_clicked.connect([this, card, room_id] { _on_Card_clicked(card, room_id); },
                                   this);
        return card;
    }
    auto* card = make_child<RoomChoiceIDCard>();
    lay_out(*card);
    card->add_to_group("navigatable_node");
    card->set_name(Services::translate(ENCOUNTER_NAME));
    card->set_description(record.name);
    card->set_portrait_frame(record.sprite.value_or(0));
    card->set_health(record.healthpoints.value_or(0));
    card->set_chips(record.chip_reward.value_or(0));
    hover_controller->connect_item(*card);
    card->card_clicked.connect([this, card, room_id] { _on_Card_clicked(card, room_id); }, this);
    return card;
}

std::vector<engine::Node2D*> RoomChoiceUI::choice_cards() const {
    std::vector<engine::Node2D*> cards;
    // Cards queued for deletion are left out. They may still be children when next_room_chosen is
    // emitted, and a listener that starts the next offer at that moment must not find them.
    for (engine::Node* child : get_children())
        if (child->is_in_group("choices") && !child->is_queued_for_deletion())
            if (auto* card = dynamic_cast<engine::Node2D*>(child)) cards.push_back(card);
    return cards;
}

// --- the quick deal ---

void RoomChoiceUI::move_cards_quickly(const std::vector<engine::Node2D*>& cards,
                                      const std::vector<Vector2>& end_positions,
                                      engine::Completion<> on_completed) {
    const size_t n = std::min(cards.size(), end_positions.size());
    // With nothing to move, the signal and the completion still fire, in the usual order but
    // before this call returns.
    if (n == 0) {
        card_movement_complete.emit();
        on_completed();
        return;
    }
    struct Arrivals {
        size_t remaining;
        engine::Completion<> done;
    };
    // One counter shared by the callbacks of all the cards; whichever card lands last finishes the
    // move.
    auto arrivals = std::make_shared<Arrivals>(Arrivals{n, std::move(on_completed)});
    const double time = movement_time_short();
    // Spreads the starts over less than two movement times, however many cards there are. With 3
    // cards the pause is half a movement time, so they start at 0.5, 1 and 1.5 times it and the
    // last lands at 2.5. A single card starts at once.
    const double pause = n > 1 ? time * 2 / static_cast<double>(n + 1) : 0.0;
    for (size_t i = 0; i < n; ++i) {
        engine::Node2D* card = cards[i];
        auto tween = engine::create_tween(*card);
        if (pause > 0) tween->tween_interval(pause * static_cast<double>(i + 1));
        tween
            ->tween_property([card] { return card->get_position(); },
                             [card](Vector2 v) { card->set_position(v); }, end_positions[i], time)
            .set_trans(engine::TransitionType::Back)
            .set_ease(engine::EaseType::InOut);
        // The tween is made on the card, so its callback looks the screen up by id instead of
        // holding a pointer to it. If the screen is gone, the callback stops without touching it.
        const engine::ObjectId self = get_instance_id();
        tween->tween_callback([self, arrivals] {
            auto* screen = engine::object_from_id_as<RoomChoiceUI>(self);
            if (screen == nullptr) return;
            screen->play_arrival_sound();
            if (--arrivals->remaining > 0) return;
            screen->card_movement_complete.emit();
            arrivals->done();
        });
    }
}

// --- the pick ---

void RoomChoiceUI::_on_Card_clicked(engine::Node2D* card, const std::string& room_id) {
    // Lets one click through per offer: the flags change before any card moves, so a second click
    // during the flight does nothing.
    if (!accepting_pick_ || picking_ || card == nullptr) return;
    accepting_pick_ = false;
    picking_ = true;
    pick_wait_.release();
    request_playing(false);
    // Ends the hover before the card starts to move. The two card classes are told apart because
    // each is passed on as its own type.
    if (auto* chosen = dynamic_cast<Card*>(card))
        hover_controller->_on_Card_hover_ended(chosen);
    else if (auto* chosen_id_card = dynamic_cast<RoomChoiceIDCard*>(card))
        hover_controller->_on_Card_hover_ended(chosen_id_card);
    // The picked card leaves alone, and the others follow only when it has arrived.
    move_cards_quickly({card}, {SystemParameters::DEALER_POSITION},
                       {[this, room_id] { collect_all_then_report(room_id); }, this,
                        "the picked room's card leaves"});
}

void RoomChoiceUI::collect_all_then_report(std::string room_id) {
    // This still includes the picked card, which already lies at the dealer's position; it takes
    // its turn in the move without changing place.
    std::vector<engine::Node2D*> cards = choice_cards();
    for (engine::Node2D* card : cards) {
        if (auto* c = dynamic_cast<Card*>(card)) {
            // Hover and click links go before the cards fly, so no card reacts on its way out.
            hover_controller->disconnect_item(*c);
            c->card_clicked.disconnect_owner(this);
        } else if (auto* id_card = dynamic_cast<RoomChoiceIDCard*>(card)) {
            hover_controller->disconnect_item(*id_card);
            id_card->card_clicked.disconnect_owner(this);
        }
    }
    // The cards go back in the opposite order to the child list.
    std::reverse(cards.begin(), cards.end());
    const std::vector<Vector2> dealer(cards.size(), SystemParameters::DEALER_POSITION);
    move_cards_quickly(
        cards, dealer,
        {[this, room_id = std::move(room_id)] {
             // The cards are looked up afresh, not captured, as time has passed since the list
             // above was made.
             for (engine::Node2D* card : choice_cards())
                 card->queue_free();
             for (engine::Label* label : {history_label, future_label, lore_label, choice_label})
                 label->hide();
             // Cleared before the signal, so that a listener may begin the next offer from inside
             // it.
             picking_ = false;
             next_room_chosen.emit(room_id);
         },
         this, "the room choice's cards are collected"});
}

// --- services ---

void RoomChoiceUI::request_playing(bool playing) {
    // Without an interaction state the request is dropped, and the offer still runs on its own two
    // flags.
    if (InteractionState* state = services_.interaction_state())
        state->set_interaction_state(playing ? States::PLAYING : States::NO_INTERACTION);
}

void RoomChoiceUI::play_arrival_sound() {
    // Called once for each card that lands; without a player the cards arrive silently.
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_movement_sound(services_.sounds.SHOVE, true);
}

double RoomChoiceUI::movement_time_short() const {
    return services_.system.MOVEMENT_TIME_SHORT;
}

}  // namespace game
