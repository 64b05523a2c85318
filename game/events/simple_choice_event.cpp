/*
 * Hosts one sub-event: deals a card for each choice it offers, passes clicks on to it and closes
 * the room when it reports completion. Control runs from initialise_event through start_sub_event
 * to the sub-event's click handler, and back through event_completed to end_current_event. Every
 * card movement passes through run_sequence and sequence_finished, whose counters hold the final
 * collection back while a deal is still running. Callbacks may destroy the host or the sub-event,
 * so both are checked or looked up again by object id after outside code has run.
 */
#include "game/events/simple_choice_event.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"

namespace game {

using engine::Vector2;

namespace {

// The room's sub-event does not exist: one card leaves the room, so the run goes on.
class MissingSubEvent : public SubEvent {
  public:
    explicit MissingSubEvent(std::string_view event_name) : SubEvent(std::string(event_name)) {
        event_description = std::string(SimpleChoiceEvent::MISSING_DESCRIPTION);
        ChoiceEntry leave;
        leave.name = std::string(SimpleChoiceEvent::LEAVE_NAME);
        leave.description = std::string(SimpleChoiceEvent::LEAVE_DESCRIPTION);
        choice_dictionary["1"] = std::move(leave);
    }
    void _on_Card_clicked(Card* /*card*/) override { complete_event(); }
};

// Indexed by the number of cards minus one; choice_positions takes its upper limit from the size
// of this array.
constexpr std::array<Vector2, 4> kStartPositions = {
    SystemParameters::ONE_CARD_CHOICE_START_POSITION,
    SystemParameters::TWO_CARD_CHOICE_START_POSITION,
    SystemParameters::THREE_CARD_CHOICE_START_POSITION,
    SystemParameters::FOUR_CARD_CHOICE_START_POSITION};

}  // namespace

// --- the sub-event ---

SimpleChoiceEvent* SubEvent::host() const {
    // Null until the host has added the sub-event as a child, so it cannot be used in a
    // sub-event's constructor.
    return dynamic_cast<SimpleChoiceEvent*>(get_parent());
}

// Looks exactly two levels up, so a sub-event has to be a direct child of a host that is itself a
// direct child of the controller. Callers must handle nullptr.
MacroController* SubEvent::run_controller() const {
    engine::Node* parent = get_parent();
    auto* controller =
        parent != nullptr ? dynamic_cast<MacroController*>(parent->get_parent()) : nullptr;
    if (controller == nullptr)
        engine::print_error(get_name() +
                            ": no run controller above its host; the run is left as it is");
    return controller;
}

RunState* SubEvent::run() const {
    MacroController* controller = run_controller();
    return controller != nullptr ? &controller->run_state() : nullptr;
}

void SubEvent::complete_event() {
    if (completed_) return;
    // Set before the signal goes out, so a handler that leads back here does not emit it a second
    // time.
    completed_ = true;
    event_completed.emit();
}

// --- the host ---

SimpleChoiceEvent::SimpleChoiceEvent() : EventScene("SimpleChoiceEvent") {
    // Has to exist before any card is made, because make_action_card dereferences it.
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    event_description_label = make_child<engine::RichLabel>("EventDescriptionLabel");
    if (Services* services = Services::current())
        event_description_label->set_font(services->fonts.font_pixel_5_9);
    event_description_label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    event_description_label->set_align(engine::HAlign::Center);
    event_description_label->set_position(DESCRIPTION_POSITION);
    event_description_label->set_size(DESCRIPTION_SIZE);
}

SimpleChoiceEvent::~SimpleChoiceEvent() = default;

std::vector<Vector2> SimpleChoiceEvent::choice_positions(int count) {
    std::vector<Vector2> places;
    // An empty result covers both no cards and more than four; start_sub_event tells the two apart
    // by its card list.
    if (count < 1 || count > static_cast<int>(kStartPositions.size())) return places;
    const Vector2 start = kStartPositions[static_cast<size_t>(count - 1)];
    // For three cards the places are start.x, start.x plus one spacing and start.x plus two
    // spacings, all at the same y.
    for (int i = 0; i < count; ++i)
        places.push_back({start.x + i * SystemParameters::STANDARD_CARD_CHOICE_SPACING, start.y});
    return places;
}

void SimpleChoiceEvent::initialise_event(std::string_view event_name) {
    std::unique_ptr<SubEvent> made = make_sub_event(event_name);
    // An unknown name still yields a sub-event, so start_sub_event never receives null from here.
    if (!made) {
        engine::print_error("plain-choice event: no sub-event \"" + std::string(event_name) +
                            "\"; the room offers only its way out");
        made = std::make_unique<MissingSubEvent>(event_name);
    }
    start_sub_event(std::move(made));
}

void SimpleChoiceEvent::start_sub_event(std::unique_ptr<SubEvent> made) {
    // Connected before the sub-event becomes a child, so a completion reported from then on is
    // heard.
    made->event_completed.connect([this] { end_current_event(); }, this);
    SubEvent* sub = add_child(std::move(made));
    // Kept as an id and resolved by sub_event() at each use, so callers test for null instead of
    // holding a pointer that may outlive its object.
    sub_event_ = sub->get_instance_id();

    event_description_label->set_text("[center]" + Services::translate(sub->event_description) +
                                      "[/center]");

    // The entries "1", "2", ... in that order, without the ones not offered now.
    std::vector<const ChoiceEntry*> entries;
    // Looks the keys up by number because the map sorts them as text, with "10" before "2". The
    // first missing key ends the list, so "1", "2", "4" gives two entries, whereas an entry not
    // offered is merely skipped.
    for (int i = 1;; ++i) {
        auto it = sub->choice_dictionary.find(std::to_string(i));
        if (it == sub->choice_dictionary.end()) break;
        if (it->second.offered && !it->second.offered()) continue;
        entries.push_back(&it->second);
    }

    std::vector<Card*> cards;
    std::vector<Vector2> ends;
    // One entry without a position sends all cards to the standard row, and the positions of the
    // others are ignored. The check for an empty list is needed because all_of is true over
    // nothing.
    const bool custom =
        !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                        [](auto* e) { return e->custom_position.has_value(); });
    for (const ChoiceEntry* entry : entries) {
        cards.push_back(make_action_card(*entry));
        if (custom) ends.push_back(*entry->custom_position);
    }
    if (!custom) {
        ends = choice_positions(static_cast<int>(cards.size()));
        // No cards also give no places, but that case needs neither the message nor the fallback
        // row.
        if (ends.empty() && !cards.empty()) {
            engine::print_line(
                "NO CARD CHOICE START POSITION DEFINED FOR THIS MANY OPTIONS!! Number of options "
                "was: " +
                std::to_string(cards.size()));
            // A row from the five-card start, so that every card still comes to the table.
            for (size_t i = 0; i < cards.size(); ++i)
                ends.push_back(
                    {SystemParameters::FIVE_CARD_CHOICE_START_POSITION.x +
                         static_cast<double>(i) * SystemParameters::STANDARD_CARD_CHOICE_SPACING,
                     SystemParameters::FIVE_CARD_CHOICE_START_POSITION.y});
        }
    }
    deal_cards(cards, ends);

    // Input opens while the cards are still travelling, so a choice can be made during the deal;
    // end_current_event allows for that. It comes before _on_event_initialised so that a sub-event
    // closing input there has the last word.
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(InteractionState::States::PLAYING);
    await_player("a choice of the plain-choice event");
    // Copied to a local because a handler of the signal may destroy this host, after which no
    // member may be read.
    const engine::ObjectId self = get_instance_id();
    event_initialised.emit();
    if (!engine::is_instance_valid(self)) return;
    // Looked up afresh, since the handlers may have removed the sub-event while leaving the host
    // alive.
    if (SubEvent* s = sub_event()) s->_on_event_initialised();
}

Card* SimpleChoiceEvent::make_action_card(const ChoiceEntry& entry) {
    Card* card = make_child<Card>();
    set_up_action_card(*card, *hover_controller, entry.name, entry.description);
    tint_choice_card(*card, entry.card_colour);
    // The handler captures the id and resolves it on each click, so it never relies on a stored
    // card pointer.
    const engine::ObjectId id = card->get_instance_id();
    card->card_clicked.connect(
        [this, id] {
            Card* clicked = engine::object_from_id_as<Card>(id);
            SubEvent* sub = sub_event();
            // Once the room is ending its cards are on their way out.
            if (clicked == nullptr || sub == nullptr || ending_) return;
            sub->_on_Card_clicked(clicked);
        },
        this);
    return card;
}

// --- movements ---

void SimpleChoiceEvent::deal_cards(const std::vector<Card*>& cards,
                                   const std::vector<Vector2>& ends,
                                   engine::Completion<> on_completed) {
    // All cards go to the dealer before the first one moves, since they travel one after another
    // and the later ones wait there for their turn.
    for (Card* card : cards)
        card->set_position(SystemParameters::DEALER_POSITION);
    run_sequence(cards, ends, true, std::move(on_completed));
}

void SimpleChoiceEvent::move_cards(const std::vector<Card*>& cards,
                                   const std::vector<Vector2>& ends,
                                   engine::Completion<> on_completed) {
    run_sequence(cards, ends, false, std::move(on_completed));
}

void SimpleChoiceEvent::collect_cards(const std::vector<Card*>& cards,
                                      engine::Completion<> on_completed) {
    // Builds one end per card, as move_cards pairs cards and ends by index.
    move_cards(cards, std::vector<Vector2>(cards.size(), SystemParameters::DEALER_POSITION),
               std::move(on_completed));
}

void SimpleChoiceEvent::run_sequence(const std::vector<Card*>& cards,
                                     const std::vector<Vector2>& ends, bool deal,
                                     engine::Completion<> on_completed) {
    // Both counters go up before the movement starts, so they balance even if it finishes within
    // the call. A deal counts in both, any other movement only in sequences_running_.
    if (deal) ++deals_running_;
    ++sequences_running_;
    move_cards_in_turn(
        *this, cards, ends,
        {[this, deal, done = std::move(on_completed)] { sequence_finished(deal, done); }, this,
         "plain-choice event: the cards of a deal or collection arrive"});
}

void SimpleChoiceEvent::sequence_finished(bool deal, const engine::Completion<>& on_completed) {
    // The counters drop before any callback, so is_dealing and is_moving already leave this
    // sequence out when on_completed runs.
    if (deal && deals_running_ > 0) --deals_running_;
    if (sequences_running_ > 0) --sequences_running_;
    const engine::ObjectId self = get_instance_id();
    on_completed();
    // The completion of the collection ends the room and may destroy this host, so its life is
    // checked after each outside call.
    if (!engine::is_instance_valid(self)) return;
    card_movement_complete.emit();
    if (!engine::is_instance_valid(self)) return;
    // With two deals running when the event ends, the first to finish leaves the count at 1 and
    // nothing happens; the second brings it to 0 and starts the collection.
    if (collect_after_deal_ && deals_running_ == 0) {
        // Cleared first because the collection is itself a sequence that ends in
        // sequence_finished, where a flag still set would start another collection.
        collect_after_deal_ = false;
        collect_and_complete();
    }
}

void SimpleChoiceEvent::end_current_event() {
    if (ending_) return;
    // Stays set for good: it stops a second ending, makes the cards ignore clicks and empties
    // clickable_things.
    ending_ = true;
    release_decision();
    // Only deals delay the end; a plain move_cards still under way does not.
    if (deals_running_ > 0) {
        collect_after_deal_ = true;
        return;
    }
    collect_and_complete();
}

void SimpleChoiceEvent::collect_and_complete() {
    // The list of cards is taken at this moment, so cards already queued for deletion are left
    // out.
    collect_cards(action_cards(), {[this] { complete_event(); }, this,
                                   "plain-choice event: its cards are collected"});
}

// --- reading ---

SubEvent* SimpleChoiceEvent::sub_event() const {
    return engine::object_from_id_as<SubEvent>(sub_event_);
}

// Returns a fresh list in child order. Table cards laid by the sub-event are not direct children
// and do not appear.
std::vector<Card*> SimpleChoiceEvent::action_cards() const {
    std::vector<Card*> cards;
    for (engine::Node* child : get_children())
        if (auto* card = dynamic_cast<Card*>(child);
            card != nullptr && card->is_in_group("choices") && !card->is_queued_for_deletion())
            cards.push_back(card);
    return cards;
}

// If two choices share a name, the first one dealt is returned; nullptr means there is no such
// card.
Card* SimpleChoiceEvent::action_card(std::string_view name) const {
    for (Card* card : action_cards())
        if (card->card_name == name) return card;
    return nullptr;
}

std::vector<EventScene::ClickableThing> SimpleChoiceEvent::clickable_things() const {
    std::vector<ClickableThing> things;
    // Once the event is ending nothing is offered, in step with the click handler, which ignores
    // clicks from then on.
    if (ending_ || is_completed()) return things;
    if (SubEvent* sub = sub_event()) things = sub->clickable_things();
    for (Card* card : action_cards())
        if (card->is_visible_in_tree())
            things.push_back({{card->card_name, card_click_point(*card)}, card});
    // Only direct children are searched for an open pick, which is where add_card_pick puts the
    // overlay.
    SubEvent* sub = sub_event();
    if (sub == nullptr) return things;
    // An open card pick of the sub-event's own: its cards, named by card id.
    for (engine::Node* child : sub->get_children())
        if (auto* pick = dynamic_cast<ChoiceController*>(child); pick != nullptr && pick->is_open())
            for (Card* card : pick->offered_cards())
                if (card->is_visible_in_tree())
                    things.push_back(
                        {{card->card_id, ChoiceController::offered_card_click_point(*card)}, card});
    for (const SubEvent::OwnClickable& own : sub->own_clickables())
        things.push_back({own.point, own.node});
    return things;
}

}  // namespace game
