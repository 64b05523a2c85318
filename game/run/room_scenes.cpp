/*
 * Hands out event scenes through one process-wide maker and supplies the closed room to open when
 * none is made. The closed room takes its decision token in _ready() and holds it until its card
 * is clicked; choose() then releases it and emits event_completed.
 */
#include "game/run/room_scenes.h"

#include "engine/render/label.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"

namespace game {

namespace {

constexpr std::string_view ACTION_CARD_ID = "175";
// A point well inside a card from its top-left corner.
constexpr engine::Vector2 CARD_MIDDLE{28, 44};

EventSceneMaker& installed_maker() {
    // A function-local static is constructed on first use, so installing works even from another
    // file's static initialiser.
    static EventSceneMaker maker;
    return maker;
}

}  // namespace

void set_event_scene_maker(EventSceneMaker maker) {
    installed_maker() = std::move(maker);
}

std::optional<EventRoomScene> make_event_room_scene(std::string_view room_type) {
    const EventSceneMaker& maker = installed_maker();
    // Calling an empty std::function would throw std::bad_function_call.
    if (!maker) return std::nullopt;
    std::optional<EventRoomScene> made = maker(room_type);
    // A result without a scene or an end signal counts as no scene, since such a room could not be
    // shown or could not report its end; whatever it owned is destroyed on return.
    if (made && (!made->scene || made->event_completed == nullptr)) return std::nullopt;
    return made;
}

PlaceholderRoom::PlaceholderRoom(Services& services, std::string_view title, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    auto* title_label = make_child<engine::Label>("TitleLabel");
    title_label->set_font(services.fonts.font_pixel_5_9);
    title_label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    title_label->set_position(TITLE_POSITION);
    title_label->set_size(TITLE_SIZE);
    title_label->set_autowrap(true);
    title_label->set_align(engine::HAlign::Center);
    title_label->set_text(Services::translate(title) + "\n" + Services::translate(CLOSED_LINE));

    card_ = make_child<Card>();
    card_->set_card_id(ACTION_CARD_ID);
    card_->set_card_name(std::string(CONTINUE));
    card_->set_card_description(std::string(CONTINUE));
    card_->add_action_choice_label(CONTINUE);
    card_->add_to_group("choices");
    card_->set_position(CARD_CENTRE);
    card_->card_clicked.connect([this] { choose(); }, this);
    // No tooltip here; the card itself lifts under the pointer, which is what lets a click
    // through.
    card_->card_hover_started.connect([](Card* c) { c->highlight_card(true); }, this);
    card_->card_hover_ended.connect([](Card* c) { c->highlight_card(false); }, this);
}

PlaceholderRoom::~PlaceholderRoom() = default;

void PlaceholderRoom::_ready() {
    decision_ = engine::WaitToken(this, "a closed room waits for its card to be clicked",
                                  engine::WaitKind::Decision);
    if (InteractionState* state = services_.interaction_state())
        state->set_interaction_state(InteractionState::States::PLAYING);
}

std::vector<std::pair<std::string, engine::Vector2>> PlaceholderRoom::offered_choices() const {
    std::vector<std::pair<std::string, engine::Vector2>> choices;
    if (chosen_) return choices;
    // With the room at the canvas origin and the card at rest, {292, 135} + {28, 44} gives the
    // point {320, 179}.
    choices.emplace_back(card_->card_name, card_->get_global_position() + CARD_MIDDLE);
    return choices;
}

void PlaceholderRoom::choose() {
    // Later clicks do nothing, so event_completed is emitted at most once per room.
    if (chosen_) return;
    chosen_ = true;
    decision_.release();
    if (InteractionState* state = services_.interaction_state())
        state->set_interaction_state(InteractionState::States::NO_INTERACTION);
    // Emitted last, so listeners run with the token already released and the interaction state
    // already changed.
    event_completed.emit();
}

}  // namespace game
