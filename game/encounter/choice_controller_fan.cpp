// The choice overlay's fans: where the offered cards land, how they get there, where the labels,
// buttons and card zone go around them, and the peek that sends them home and back.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/shell/hover_controller.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/small_button.h"

namespace game {

using States = InteractionState::States;
using engine::Vector2;

namespace {

constexpr double kSmallButtonSize = SmallButton::FRAME_SIZE;
// The label and button column is centred on the canvas.
constexpr double kCentreX = 320;

// Used for the curves of both fans: the offset from the middle enters squared, so cards to the
// left and right of it sink alike.
double square(double v) {
    return v * v;
}

}  // namespace

// --- positions ---

Vector2 ChoiceController::choice_fan_position(int n, int i, int jitter) {
    // Centres the row on MIDDLE_SLOT_X. For n = 5 the left edge starts at 292 - 2 * 80 = 132 and
    // the steps of 80 give 132, 212, 292, 372 and 452. n must be at least 1, as it is a divisor
    // here and below.
    const double leftmost = MIDDLE_SLOT_X - (n - 1) / 2.0 * choice_x_total_spread / n;
    // The curve's strength stays at 0.005 up to 40 cards and then falls as 0.2 / n, which keeps
    // wide fans from sagging too far. With 21 cards the first one, 10 places from the middle, lies
    // 0.005 * 100 * 18 = 9 pixels lower.
    const double strength = std::min(0.005, 0.2 / n);
    const int spread = static_cast<int>(choice_x_total_spread);
    // Multiplied before dividing, in whole numbers: for n = 21 and i = 1 this is 400 / 21 = 19.
    // Dividing first would lose the remainder anew at every card and shorten the fan.
    const int step = spread * i / n;
    auto sag = [&](int from_middle) {
        return std::floor(choice_y_position +
                          strength * square(from_middle) * choice_y_total_spread + jitter);
    };
    if (n <= ONE_ROW_MAX) return {leftmost + step, sag(i - n / 2)};
    const int half = n / 2;
    // Two rows use double steps. For n = 22 cards 0 to 10 form the upper row; card 11 has step
    // 200, and 2 * 200 - 400 + 5 puts it 5 pixels right of the row's start. An odd card goes to
    // the upper row. Before sag and jitter the rows lie 75 pixels apart.
    if (i < (n + 1) / 2) return {leftmost + 2 * step, sag(i - half / 2) - 5};
    return {leftmost + 2 * step - spread + 5, sag(i - half - half / 2) + 70};
}

Vector2 ChoiceController::preview_fan_position(int n, int i) {
    const double shift = n > 2 ? PREVIEW_SHIFT : 0;
    // Centred with the plain spread even when the one below is squeezed or stretched. For n = 3
    // the start is 344 - 116.67 = 227.33, and the squeezed spread of 280 puts the cards at about
    // 227, 321 and 414.
    const double leftmost = MIDDLE_SLOT_X + shift - (n - 1) / 2.0 * preview_x_total_spread / n;
    const double spread = n < 6    ? preview_x_total_spread * 0.8
                          : n > 12 ? preview_x_total_spread * 1.16
                                   : preview_x_total_spread;
    auto curve = [](double x) {
        return std::floor(choice_y_position + PREVIEW_CURVE * square(x - PREVIEW_CURVE_LOWEST_X));
    };
    // The equality test on doubles is exact here, since the middle case of `spread` is the
    // constant itself. For n = 8 and i = 1 the step is 350 / 8 = 43 in whole numbers.
    if (n <= ONE_ROW_MAX) {
        // The plain spread divides as whole numbers, the stretched and squeezed ones exactly.
        const double step = spread == preview_x_total_spread
                                ? static_cast<double>(i * static_cast<int>(spread) / n)
                                : i * spread / n;
        const double x = leftmost + step;
        return {x, curve(x)};
    }
    const double x = leftmost + 2 * i * spread / n;
    if (i < (n + 1) / 2) return {x, curve(x)};
    // One spread back from the doubled steps brings the lower row under the upper one. Its height
    // is read from the curve before the 5 pixels are added to x.
    const double lower_x = x - spread;
    return {lower_x + 5, curve(lower_x) + 65};
}

Vector2 ChoiceController::fan_target(int n, int i) {
    if (prompt_ == Prompt::PREVIEW) return preview_fan_position(n, i);
    // Drawn anew at each call, so a choice's cards land at slightly different heights after a
    // peek. A preview has returned by now and draws nothing from the stream.
    const int jitter = static_cast<int>(services_.cards.incidental_rng().randi_range(-3, 3));
    return choice_fan_position(n, i, jitter);
}

// --- placing ---

void ChoiceController::place_cards() {
    // All targets are worked out before a card moves, because the card zone and the labels are
    // laid out around the whole fan.
    const std::vector<Card*> cards = offered_cards();
    const int n = static_cast<int>(cards.size());
    std::vector<Vector2> targets;
    targets.reserve(cards.size());
    for (int i = 0; i < n; ++i)
        targets.push_back(fan_target(n, i));
    lay_out_pieces(targets);

    const bool at_once = n > ANIMATED_PLACING_MAX;
    for (int i = 0; i < n; ++i) {
        Card& card = *cards[static_cast<size_t>(i)];
        // Connected before the flight starts, so a card can be picked while it is still moving.
        // The index is captured, which relies on offered_cards() having the order of `choices`.
        if (prompt_ != Prompt::PREVIEW) card.card_clicked.connect([this, i] { pick(i); }, this);
        // Action cards take hover from the start, the others of a flying fan only once they
        // arrive.
        if (prompt_ == Prompt::ACTION_CHOICE) link_hover(card);
        if (at_once) {
            card.set_position(targets[static_cast<size_t>(i)]);
            const CardServices& s = services_.cards;
            if (prompt_ == Prompt::PREVIEW && s.sound_player != nullptr && s.sounds != nullptr)
                s.sound_player->play_card_movement_sound(s.sounds->SHOVE, true);
            link_hover(card);
        } else {
            card.movement_handler->move_card_to(
                targets[static_cast<size_t>(i)], false, [this](Card* c) { link_hover(*c); }, this);
        }
    }
}

void ChoiceController::link_hover(Card& card) {
    // Linked once: the first arrival links it, whichever move that was.
    const engine::ObjectId id = card.get_instance_id();
    // An action card comes here twice, from place_cards and again as it arrives; without this
    // check it would be connected to the hover panel twice.
    if (std::find(hover_linked_.begin(), hover_linked_.end(), id) != hover_linked_.end()) return;
    hover_linked_.push_back(id);
    hover_panel->connect_item(card);
}

void ChoiceController::lay_out_pieces(const std::vector<Vector2>& targets) {
    // Without targets the pieces are laid out around the space of one card at the centre.
    Vector2 low{kCentreX, choice_y_position};
    Vector2 high = low + SystemParameters::CARD_SIZE;
    if (!targets.empty()) {
        low = high = targets.front();
        for (Vector2 t : targets) {
            low = {std::min(low.x, t.x), std::min(low.y, t.y)};
            high = {std::max(high.x, t.x), std::max(high.y, t.y)};
        }
        // Targets are top left corners, so the card size is added once, after the extremes are
        // found, and only to the far corner.
        high = high + SystemParameters::CARD_SIZE;
    }
    const double m = CARD_ZONE_MARGIN;
    card_zone->set_position({std::floor(low.x - m), std::floor(low.y - m)});
    card_zone->set_size({std::ceil(high.x - low.x + 2 * m), std::ceil(high.y - low.y + 2 * m)});
    // A preview's labels start one margin lower, because its card zone reaches that far below the
    // cards.
    labels_top_ = std::ceil(high.y + (prompt_ == Prompt::PREVIEW ? m : 0) + LABEL_GAP);
    lay_out_labels();
}

// Works only from labels_top_ and the labels' present texts, so it can run again after a text
// change without a new fan. An empty label takes no height, and whatever follows moves up.
void ChoiceController::lay_out_labels() {
    double y = labels_top_;
    action_label->set_position({action_label->get_position().x, y});
    if (!action_label->get_text().empty()) y += action_label->get_size().y + 2;
    order_label->set_position({order_label->get_position().x, y});
    if (!order_label->get_text().empty()) y += order_label->get_size().y + 2;
    // The small buttons' pictures are centred on their position.
    const Vector2 button{kCentreX, std::ceil(y) + kSmallButtonSize / 2};
    peek_button->set_position(button);
    back_button->set_position(button);
    count_label->set_position({button.x + kSmallButtonSize / 2 + 3, button.y - 4});

    // The count stands only to the right of the button, but its width counts twice: the plate is
    // centred on the canvas and needs the same room on both sides.
    double width = kSmallButtonSize + 2 * (count_label->get_content_size().x + 3);
    for (const engine::Label* label : {action_label, order_label})
        width = std::max(width, label->get_content_size().x);
    const double pad = CAPTION_PADDING;
    width = std::ceil(width + 4 * pad);
    caption_plate->set_position({std::floor(kCentreX - width / 2), labels_top_ - pad});
    caption_plate->set_size({width, button.y + kSmallButtonSize / 2 + pad - (labels_top_ - pad)});
}

// --- peeking ---

void ChoiceController::_on_PeekButton_pressed() {
    if (prompt_ != Prompt::CARD_CHOICE && prompt_ != Prompt::ACTION_CHOICE) return;
    // Flips at the press, whereas `peeking` changes only when the last card lands. A press in
    // mid-flight therefore turns the cards round.
    peek_requested_ = !peek_requested_;
    if (peek_requested_)
        send_cards_home();
    else
        bring_cards_back();
}

void ChoiceController::send_cards_home() {
    const std::vector<Card*> cards = offered_cards();
    // Hover is ended before the cards leave, so that no tooltip stays on screen for a card that is
    // flying away.
    for (Card* card : cards)
        if (hover_panel->is_hovered(card)) hover_panel->_on_Card_hover_ended(card);
    hover_panel->hover_bubble->hide_and_clear();
    std::vector<Vector2> homes;
    for (size_t i = 0; i < cards.size(); ++i)
        homes.push_back(i < choices_original_position_array.size()
                            ? choices_original_position_array[i]
                            : origin_position());
    fly_for_peek(true, homes);
}

void ChoiceController::bring_cards_back() {
    // A fresh fan, counted over the recorded cards.
    const int n = static_cast<int>(choices_original_position_array.size());
    // Only the cards get new targets; the labels, plate and card zone keep the places they were
    // given at opening.
    std::vector<Vector2> fan;
    for (int i = 0; i < static_cast<int>(offered_.size()); ++i)
        fan.push_back(fan_target(n, i));
    fly_for_peek(false, fan);
}

void ChoiceController::fly_for_peek(bool home, const std::vector<Vector2>& targets) {
    services_.interaction_state.set_interaction_state(home ? States::PEEKING : States::CHOOSING);
    for (engine::CanvasItem* piece : std::initializer_list<engine::CanvasItem*>{
             action_label, order_label, caption_plate, backdrop})
        piece->set_visible(!home);
    const std::vector<Card*> cards = offered_cards();
    const uint64_t generation = ++move_generation_;
    // Set to the full count before the first move starts, and counted down by arrivals. `targets`
    // needs an entry for each card, or the count would not reach zero and `peeking` would keep its
    // old value.
    cards_moving_ = static_cast<int>(cards.size());
    for (size_t i = 0; i < cards.size() && i < targets.size(); ++i) {
        // Cards show as they leave for the fan, and hide as they arrive home.
        if (!home) set_card_hidden(*cards[i], false);
        cards[i]->movement_handler->move_card_to(
            targets[i], false,
            [this, generation, home](Card* c) {
                // Two quick presses leave moves of both in the air. A late report of the first
                // must not hide a card that is already on its way back, nor lower the count of the
                // second.
                if (generation != move_generation_) return;
                if (home) set_card_hidden(*c, true);
                if (--cards_moving_ == 0) peeking = home;
            },
            this);
    }
}

// A hidden card is not freed: the same card, with its click connection and hover link, comes back
// after the peek.
void ChoiceController::set_card_hidden(Card& card, bool hidden) {
    card.set_visible(!hidden);
    // A hidden card takes no hover; shown again, it takes the pointer where it lands.
    card.hover_area->set_enabled(!hidden);
}

}  // namespace game
