/*
 * Runs the overlay in which the player picks a card or an action, or looks through a list of
 * cards. The prompt handlers lead to open(), which resets the overlay, sorts the list if asked,
 * sets the texts and adds one card per choice. A pick is reported through signals while
 * `reporting_pick_` is set, and afterwards the overlay closes unless a listener has reopened it. A
 * preview ends through the back button, a click outside the card zone or a dismissing action. The
 * origin and the offered cards are held as object ids, so one that has been freed is found as
 * null.
 */
#include "game/encounter/choice_controller.h"

#include <cstdio>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/game_controller.h"
#include "game/services.h"
#include "game/shell/fonts.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/small_button.h"

namespace game {

using States = InteractionState::States;

namespace {

// The actions whose release closes an open preview.
constexpr std::string_view kDismissingActions[] = {"dismiss",
                                                   "interact",
                                                   "hit",
                                                   "stand",
                                                   "view_my_deck",
                                                   "view_my_draw_pile",
                                                   "view_my_discard_pile",
                                                   "view_opponent_discard_pile",
                                                   "view_opponent_draw_pile"};

// Prompts opened by any overlay: when a listener of a pick opens one, on this overlay or
// another, the closing overlay asks for no state, so the new prompt's own request holds.
uint64_t prompts_opened = 0;

constexpr engine::Color kActionTextColour = SystemParameters::TEXT_COLOUR_WHITE;
constexpr engine::Color kOrderTextColour = SystemParameters::TEXT_COLOUR_ORANGE_WHITE;

}  // namespace

// Uses the attached interaction state, since the overlay holds that service as a reference and
// cannot do without it; navigation is a pointer and is tested for null before use.
ChoiceControllerServices ChoiceControllerServices::from_current() {
    Services& g = Services::get();
    return ChoiceControllerServices{Services::attached_interaction_state(), g.navigation(),
                                    CardServices::from_current(), TooltipServices::from_current()};
}

// Builds the child nodes once; later prompts only show, hide and refill them. The overlay starts
// hidden, and common_opening_steps() shows it.
ChoiceController::ChoiceController(ChoiceControllerServices services, std::string name)
    : ChoiceOverlay(std::move(name)), services_(std::move(services)) {
    set_z_index(OVERLAY_Z_INDEX);
    // Makes the z index absolute, so the parent's own index is not added to it.
    set_z_as_relative(false);

    backdrop = make_child<engine::Sprite>("Backdrop");
    backdrop->set_centered(false);
    backdrop->set_texture(engine::Texture::load_resource(choice_overlay_assets::BACKDROP));

    card_zone = make_child<engine::NinePatch>("CardZone");
    card_zone->set_texture(
        engine::Texture::load_resource(choice_overlay_assets::CARD_ZONE_9_SLICE));
    const int m = choice_overlay_assets::CARD_ZONE_PATCH_MARGIN;
    card_zone->set_patch_margins(m, m, m, m);
    card_zone->hide();

    caption_plate = make_child<engine::NinePatch>("CaptionPlate");
    caption_plate->set_texture(
        engine::Texture::load_resource(choice_overlay_assets::CAPTION_PLATE_9_SLICE));
    const int p = choice_overlay_assets::CAPTION_PLATE_PATCH_MARGIN;
    caption_plate->set_patch_margins(p, p, p, p);

    // The fonts may be missing, so each use below tests the pointer and otherwise leaves the
    // label's font as it is.
    const Fonts* fonts = services_.cards.fonts;
    auto make_label = [&](const char* label_name, engine::Color colour) {
        auto* label = make_child<engine::Label>(label_name);
        if (fonts != nullptr) label->set_font(fonts->font_pixel_5_9);
        label->set_font_color(colour);
        label->set_align(engine::HAlign::Center);
        label->set_autowrap(true);
        // The label is 560 wide and starts at x = 40, so it ends at x = 600 and its centred text
        // is centred on 320.
        label->set_size({2 * (320 - 40), 9});
        label->set_position({40, 0});
        return label;
    };
    action_label = make_label("ActionLabel", kActionTextColour);
    order_label = make_label("OrderLabel", kOrderTextColour);
    if (fonts != nullptr) order_label->set_font(fonts->theme_m3x6);

    hover_panel = make_child<HoverController>(services_.tooltip, "HoverPanel");

    button_layer = make_child<engine::Node2D>("ButtonZIndexNode2D");
    button_layer->set_z_index(2);
    count_label = button_layer->make_child<engine::Label>("CountLabel");
    if (fonts != nullptr) count_label->set_font(fonts->font_pixel_5_9);
    count_label->set_font_color(kActionTextColour);
    count_label->set_size({40, 9});
    count_label->hide();
    peek_button = button_layer->make_child<SmallButton>("peek", "PeekButton");
    peek_button->pressed.connect([this] { _on_PeekButton_pressed(); }, this);
    peek_button->hide();
    back_button = button_layer->make_child<SmallButton>("back", "BackButton");
    back_button->pressed.connect([this] { _on_BackButton_pressed(); }, this);
    back_button->hide();

    hide();
}

ChoiceController::~ChoiceController() = default;

// --- reading ---

engine::Node* ChoiceController::origin() const {
    return engine::object_from_id_as<engine::Node>(origin_);
}

// Cards freed in the meantime are left out. The result can therefore be shorter than `choices`,
// and a position in it need not be the index of the choice.
std::vector<Card*> ChoiceController::offered_cards() const {
    std::vector<Card*> out;
    for (engine::ObjectId id : offered_)
        if (Card* card = engine::object_from_id_as<Card>(id)) out.push_back(card);
    return out;
}

engine::Vector2 ChoiceController::offered_card_click_point(const Card& card) {
    return card.get_global_position() + engine::Vector2(3, 60);
}

// The id whose catalogue record supplies the prompt's text. A card "166" that has copied an effect
// answers with the copied card's id, and with its own if nothing was copied. A null origin, or one
// that is no card, answers "002".
std::string ChoiceController::resolved_origin_id(const engine::Node* origin) {
    const auto* card = dynamic_cast<const Card*>(origin);
    if (card == nullptr) return "002";
    if (card->card_id == "166" && card->card_effect_resource != nullptr)
        if (auto copied = card->card_effect_resource->get_copied_card_effect_id()) return *copied;
    return card->card_id;
}

// --- prompts ---

bool ChoiceController::_on_Player_card_choice_to_make(engine::Node* origin, ChoiceList choice_array,
                                                      bool hide_order) {
    return open(Prompt::CARD_CHOICE, origin, std::move(choice_array), hide_order);
}

bool ChoiceController::_on_Player_action_choice_to_make(engine::Node* origin,
                                                        ChoiceList choice_array) {
    return open(Prompt::ACTION_CHOICE, origin, std::move(choice_array), false);
}

bool ChoiceController::_on_Player_preview_to_view(engine::Node* origin, ChoiceList choice_array,
                                                  bool hide_order, bool /*unused_flag*/) {
    return open(Prompt::PREVIEW, origin, std::move(choice_array), hide_order);
}

void ChoiceController::_on_Player_preview_to_view(engine::Node* origin,
                                                  const std::vector<Card*>& cards, bool hide_order,
                                                  bool unused_flag) {
    _on_Player_preview_to_view(origin, choice_list_of(cards), hide_order, unused_flag);
}

// Returns whether the prompt was opened. An empty list is refused before anything changes, so a
// prompt that is already open stays untouched.
bool ChoiceController::open(Prompt prompt, engine::Node* origin, ChoiceList list, bool hide_order) {
    if (list.empty()) {
        std::fprintf(stderr, "choice overlay %s: a prompt with nothing to offer opens nothing\n",
                     get_name().c_str());
        return false;
    }
    // An open prompt gives way only while its own pick is being reported. The old cards must be
    // freed here, because the opening steps clear `offered_` without removing the cards from the
    // tree.
    if (is_open()) {
        if (!reporting_pick_) {
            std::fprintf(stderr, "choice overlay %s: a prompt is open already; refused\n",
                         get_name().c_str());
            return false;
        }
        // A listener of this overlay's pick asks again: the answered prompt gives way.
        free_offered_cards();
    }
    // Takes over the list, so from here on `choices` is read instead of the moved-from parameter.
    common_opening_steps(prompt, origin, std::move(list));
    // Sorting has to precede the loop that makes the cards: each card is made from `choices[i]`
    // and its id is appended to `offered_`, which keeps the two in the same order.
    const std::string order = prompt == Prompt::ACTION_CHOICE ? "" : order_key(hide_order, origin);
    if (hide_order && prompt != Prompt::ACTION_CHOICE) sort_by_collection_order();
    apply_texts(prompt, order);

    for (size_t i = 0; i < choices.size(); ++i) {
        engine::Vector2 start = origin_position();
        // make_offered_card() may change both the start position and this flag. Positions are
        // recorded only for the cards that ask for it, so that array can be shorter than
        // `choices`.
        bool record_start = false;
        std::unique_ptr<Card> card = make_offered_card(choices[i], start, record_start);
        card->add_to_group("choices");
        card->set_position(start);
        if (record_start) choices_original_position_array.push_back(start);
        // The id is read before the card is moved into add_child(), after which the local pointer
        // is null.
        offered_.push_back(card->get_instance_id());
        add_child(std::move(card));
    }
    place_cards();
    return true;
}

// Resets everything left from the previous prompt and sets up what the three kinds share. The
// cards are added later by open().
void ChoiceController::common_opening_steps(Prompt prompt, engine::Node* origin, ChoiceList list) {
    show();
    prompt_ = prompt;
    // pick() compares this number before and after its signals to see whether a listener has
    // reopened this overlay. `prompts_opened` does the same across all overlays.
    ++prompt_serial_;
    ++prompts_opened;
    origin_ = origin != nullptr ? origin->get_instance_id() : engine::ObjectId{};
    // The old token is released explicitly, since the assignment below builds the new one first
    // and both would otherwise be held for a moment.
    decision_.release();
    decision_ = engine::WaitToken(this,
                                  prompt == Prompt::PREVIEW ? "the player to close a preview"
                                  : prompt == Prompt::ACTION_CHOICE ? "the player to pick an action"
                                                                    : "the player to pick a card",
                                  engine::WaitKind::Decision);
    choices = std::move(list);
    offered_.clear();
    hover_linked_.clear();
    choices_original_position_array.clear();
    peeking = false;
    peek_requested_ = false;
    cards_moving_ = 0;
    // Stepped at each opening and closing, so a number noted during an earlier prompt no longer
    // matches.
    ++move_generation_;
    // _input() ignores events of this frame, which keeps the release that opened a preview from
    // closing it.
    if (engine::SceneTree* tree = get_tree()) opened_frame_ = tree->get_frame();

    const bool preview = prompt == Prompt::PREVIEW;
    services_.interaction_state.set_interaction_state(preview ? States::PREVIEWING
                                                              : States::CHOOSING);
    backdrop->show();
    caption_plate->show();
    action_label->show();
    order_label->show();
    // A pick prompt offers the peek button and a preview the back button, never both. Only the
    // button that is shown gets initialised.
    peek_button->set_visible(!preview);
    back_button->set_visible(preview);
    (preview ? back_button : peek_button)->initialise_button();
    card_zone->set_visible(preview);
    count_label->set_visible(preview);
    if (services_.navigation != nullptr &&
        services_.navigation->current_navigation_mode == NavigationModes::KEYBOARD)
        services_.navigation->set_current_navigation_mode(NavigationModes::MOUSE);
    refresh_scores_behind(origin);
    if (preview) count_label->set_text(std::to_string(choices.size()));
}

// Updates the scores only when the origin's parent is named "Player" or "Opponent" and that node's
// parent is a GameController. Any other origin, null included, leaves the scores alone.
void ChoiceController::refresh_scores_behind(engine::Node* origin) {
    engine::Node* side = origin != nullptr ? origin->get_parent() : nullptr;
    if (side == nullptr || (side->get_name() != "Player" && side->get_name() != "Opponent")) return;
    if (auto* encounter = dynamic_cast<GameController*>(side->get_parent()))
        encounter->update_scores();
}

// A hidden order wins over the origin: with `hide_order` set, even the "IDCard" gets the
// internal-id text.
std::string ChoiceController::order_key(bool hide_order, const engine::Node* origin) const {
    if (hide_order) return std::string(ORDER_INTERNAL_ID);
    if (origin != nullptr && origin->get_name() == "IDCard") return std::string(ORDER_ADDED);
    return std::string(ORDER_PILE);
}

// A preview has a fixed action text. For a pick, the `choice_text` of the origin's record comes
// first, then the `action_text` already standing, and for a card choice with neither, the dismiss
// text.
void ChoiceController::apply_texts(Prompt prompt, const std::string& order) {
    if (prompt == Prompt::PREVIEW) {
        action_text = std::string(PREVIEW_DISMISS);
        order_label->set_text(services_.cards.tr(order));
        action_label->set_text(services_.cards.tr(PREVIEW_DISMISS));
        return;
    }
    std::string key = action_text;
    const CardList* catalogue = services_.cards.card_list;
    if (const CardRecord* record =
            catalogue != nullptr ? catalogue->find_card(resolved_origin_id(origin())) : nullptr;
        record != nullptr && record->choice_text)
        key = *record->choice_text;
    if (prompt == Prompt::CARD_CHOICE && key.empty()) key = std::string(PREVIEW_DISMISS);
    set_explanation_text(order, key);
}

// Stores the action text as an untranslated key and translates it only for display. A
// `card_yellow_name` placeholder in the translated text is filled with that card name's own
// translation. The labels are laid out last, because their texts have just changed.
void ChoiceController::set_explanation_text(std::string_view order_label_text,
                                            std::string_view action_label_text) {
    action_text = std::string(action_label_text);
    order_label->set_text(services_.cards.tr(order_label_text));
    action_label->set_text(
        engine::format_named(services_.cards.tr(action_label_text),
                             {{"card_yellow_name", services_.cards.tr("CARD_YELLOW_NAME")}}));
    lay_out_labels();
}

// --- picking, back and closing ---

void ChoiceController::pick(int index) {
    // Previews have nothing to pick, and a closed overlay ignores the call.
    if (prompt_ != Prompt::CARD_CHOICE && prompt_ != Prompt::ACTION_CHOICE) return;
    // Blocks a second pick made by a listener while the first is still being reported.
    if (reporting_pick_) return;
    const Prompt prompt = prompt_;
    // The list, the origin and the counters are copied before any signal goes out. A listener may
    // open a new prompt here, which would replace the members in the middle of the report.
    const ChoiceList list = choices;
    engine::Node* asked_by = origin();
    const uint64_t serial = prompt_serial_;
    const uint64_t opened_before = prompts_opened;
    const engine::ObjectId self = get_instance_id();

    reporting_pick_ = true;
    state_after_pick_.reset();
    // The signal for the kind of prompt, with origin and list, goes out before the general one,
    // which carries the index alone. Listeners of the second can thus run after a new prompt has
    // been opened by the first.
    if (prompt == Prompt::CARD_CHOICE)
        choice_made_.emit(asked_by, list, index);
    else
        action_choice_made.emit(asked_by, list, index);
    choice_made.emit(index);
    // A listener may have freed the overlay, and then no member may be touched any more, not even
    // to reset the flag.
    if (!engine::is_instance_valid(self)) return;
    reporting_pick_ = false;
    // Takes the requested state and empties the field in one step, so it cannot carry over to a
    // later pick.
    const std::optional<States> asked = std::exchange(state_after_pick_, std::nullopt);

    // A listener reopened this overlay: its new prompt stays.
    if (prompt_serial_ != serial) return;
    // A listener opened another prompt: its state stays. Else the state the listener asked for,
    // or play, in the same input event as the pick, so a second click of the frame finds the
    // clicks closed already.
    const bool leave_state = prompts_opened == opened_before;
    // Closes without asking for play, since the state is decided by the next step. Passing true
    // here would override the state of a prompt that a listener opened on another overlay.
    close(false);
    if (leave_state)
        services_.interaction_state.set_interaction_state(asked.value_or(States::PLAYING));
}

void ChoiceController::_on_BackButton_pressed() {
    if (prompt_ != Prompt::PREVIEW) return;
    // Closing comes before the signal, so a listener that opens a new prompt finds the overlay
    // free and its prompt is not closed afterwards.
    close(true);
    preview_dismissed.emit();
}

// Returns the overlay to its resting state. The offered cards have to be freed while `offered_`
// still lists them, and `prompt_` becomes NONE, after which pick() and the back handler do
// nothing.
void ChoiceController::close(bool request_playing) {
    if (request_playing) services_.interaction_state.set_interaction_state(States::PLAYING);
    choices.clear();
    choices_original_position_array.clear();
    free_offered_cards();
    hover_panel->hover_bubble->hide_and_clear();
    peek_button->hide();
    back_button->hide();
    card_zone->hide();
    hide();
    prompt_ = Prompt::NONE;
    origin_ = {};
    decision_.release();
    peeking = false;
    peek_requested_ = false;
    cards_moving_ = 0;
    ++move_generation_;
}

// Drops the hover panel's references to each card before the card leaves the tree, so that the
// panel does not keep pointing at it.
void ChoiceController::free_offered_cards() {
    for (engine::ObjectId id : offered_) {
        Card* card = engine::object_from_id_as<Card>(id);
        if (card == nullptr) continue;
        hover_panel->remove_hovered(card);
        if (hover_panel->top_card == id) hover_panel->top_card = {};
        // Only a card that is still a child of this overlay is removed and freed. One that has
        // been moved to another parent belongs there and is merely forgotten here.
        if (card->get_parent() == this) engine::free_later(remove_child(card));
    }
    offered_.clear();
    hover_linked_.clear();
}

// During a pick's report the state is only noted, and the last request wins; pick() applies it
// after closing, unless a prompt was opened meanwhile. At other times it takes effect at once.
void ChoiceController::request_interaction_state_after_pick(States state) {
    if (reporting_pick_)
        state_after_pick_ = state;
    else
        services_.interaction_state.set_interaction_state(state);
}

// --- input ---

bool ChoiceController::click_outside_card_zone(engine::Vector2 point) const {
    // The left and top edges count as inside, the right and bottom ones as outside. For a zone at
    // x = 100 with width 50, x = 100 is inside and x = 150 is outside.
    const engine::Vector2 at = card_zone->get_global_position();
    const engine::Vector2 size = card_zone->get_size();
    return point.x < at.x || point.y < at.y || point.x >= at.x + size.x || point.y >= at.y + size.y;
}

void ChoiceController::_input(const engine::InputEvent& event) {
    // Only a visible preview reacts here; the pick prompts are not closed by these actions.
    if (prompt_ != Prompt::PREVIEW || !is_visible() || !card_zone->is_visible()) return;
    // The release that opened the preview does not also close it.
    if (engine::SceneTree* tree = get_tree(); tree != nullptr && tree->get_frame() == opened_frame_)
        return;
    if (event.kind() == engine::InputEvent::Kind::MouseButton) {
        const auto& button = static_cast<const engine::InputEventMouseButton&>(event);
        if (button.button == engine::MouseButton::Left &&
            engine::event_is_action_released(event, "click") &&
            click_outside_card_zone(button.position))
            _on_BackButton_pressed();
        // Mouse buttons end here whether they closed the preview or not. A click inside the card
        // zone therefore cannot reach the action list below, even if one of those actions is bound
        // to a mouse button.
        return;
    }
    // Returns at the first match, so a key bound to several of these actions closes the preview
    // once.
    for (std::string_view action : kDismissingActions) {
        if (engine::event_is_action_released(event, action)) {
            _on_BackButton_pressed();
            return;
        }
    }
}

}  // namespace game
