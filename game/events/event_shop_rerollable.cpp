/*
 * Runs a slot-machine shop in which three reels stop from left to right on the cards for sale,
 * after which the player may spin again, buy the set or leave. SlotReels decides what follows each
 * step, SlotColumn moves one column's cards through a step and reports its end, and
 * EventShopRerollable repaints a row and starts the next step. A roll thus drives itself from
 * spin() until column 3 halts. The flag rolling_ covers that time and the flight of bought cards,
 * and blocks the three buttons. A later roll needs new_roll() first, since stale flags would keep
 * columns 2 and 3 from starting.
 */
#include "game/events/event_shop_rerollable.h"

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/render/color_rect.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/standard_button.h"

namespace game {

using States = InteractionState::States;
using Step = SlotReels::Step;
using Row = SlotReels::Row;
using engine::Vector2;

// --- the reels' rules ---

void SlotReels::clear_dialogue() {
    // The count is set afresh because column 1 keeps counting down, below zero, while the line is
    // open. The per-roll flags stay as they are: columns 2 and 3 may already be turning, and a
    // cleared column_2_started would make column 1 start column 2 over again in mid-turn.
    spin_count = FIRST_ROLL_TURNS;
    dialogue_cleared = true;
}

// Expects all three columns to have halted. dialogue_cleared keeps its value, so once the opening
// line is gone the count alone decides when column 1 may stop.
void SlotReels::new_roll() {
    spin_count = LATER_ROLL_TURNS;
    clear_roll_flags();
}

// These flags hand the start and the stop on from column to column. Column 1 slowing lets column 2
// show its art and slow, and that in turn lets column 3 do the same.
void SlotReels::clear_roll_flags() {
    column_2_started = column_3_started = false;
    column_1_slowing = column_2_slowing = false;
    column_2_art_shown = column_3_art_shown = false;
}

std::string_view SlotReels::name_of(Step step) {
    switch (step) {
        case Step::SPIN_0:
            return "spin_0";
        case Step::SPIN_1:
            return "spin_1";
        case Step::SPIN_2:
            return "spin_2";
        case Step::SPIN_3:
            return "spin_3";
        case Step::SPIN_END:
            return "spin_end";
    }
    return "";
}

// Besides returning the outcome this updates the count and the flags, so it must run exactly once
// per finished step. A normal turn goes through SPIN_0 to SPIN_3 and round again; the last turn
// branches off after SPIN_2 into SPIN_END.
SlotReels::Outcome SlotReels::end_of_step(int column, Step step) {
    Outcome out;
    // Read at the end of both SPIN_1 and SPIN_2. The count drops only after this line, at the end
    // of SPIN_2, so both steps of one turn agree and column 1 cannot halt without having shown its
    // true art.
    const bool column_1_may_stop = spin_count <= 0 && dialogue_cleared;
    switch (step) {
        case Step::SPIN_0:
            out.repaint = Row::BOTTOM;
            out.next = Step::SPIN_1;
            break;
        case Step::SPIN_1:
            out.repaint = Row::SHOP;
            if (column == 1) {
                out.true_art = column_1_may_stop;
            } else if (column == 2 && column_1_slowing) {
                // The flag is needed because column 1 may begin to slow between this column's
                // SPIN_1 and SPIN_2. Without it column 2 would then halt on a random picture; with
                // it the column makes one more turn and shows its art first.
                out.true_art = column_2_art_shown = true;
            } else if (column == 3 && column_2_slowing) {
                out.true_art = column_3_art_shown = true;
            }
            out.next = Step::SPIN_2;
            break;
        case Step::SPIN_2:
            out.repaint = Row::TOP;
            // The next column starts when this one has finished its first three steps, 3 x 0.05 =
            // 0.15 seconds at normal speed, which staggers the reels. The started flag keeps later
            // turns from starting it again.
            if (column == 1 && !column_2_started) {
                column_2_started = true;
                out.start_column = 2;
            } else if (column == 2 && !column_3_started) {
                column_3_started = true;
                out.start_column = 3;
            }
            if (column == 1) {
                if (column_1_may_stop) {
                    column_1_slowing = true;
                    out.next = Step::SPIN_END;
                } else {
                    // From 10, ten turns each take one off and the eleventh finds 0 and stops. Ten
                    // turns of four steps take about 10 x 4 x 0.05 = 2 seconds at normal speed.
                    --spin_count;
                    out.next = Step::SPIN_3;
                }
            } else if (column == 2) {
                if (column_1_slowing && column_2_art_shown) {
                    column_2_slowing = true;
                    out.next = Step::SPIN_END;
                } else {
                    out.next = Step::SPIN_3;
                }
            } else {
                // Column 3 sets no slowing flag, as no further column waits for it.
                out.next = column_2_slowing && column_3_art_shown ? Step::SPIN_END : Step::SPIN_3;
            }
            break;
        case Step::SPIN_3:
            out.next = Step::SPIN_0;
            break;
        case Step::SPIN_END:
            // The next step stays empty, so the column halts. Column 3 is the last to begin its
            // stop, and therefore its end closes the whole roll.
            out.roll_over = column == 3;
            break;
    }
    return out;
}

// --- one column ---

SlotColumn::SlotColumn(std::string name, std::array<Card*, 3> cards, double top_y)
    : engine::Node2D(std::move(name)), cards_(cards), top_y_(top_y) {
    place(0);
}

// Sets the height alone and keeps each card's x. With top_y_ at 150 - 92 = 58 and no offset, the
// rows lie at 58, 150 and 242; an offset of 23 moves them all down a quarter of a row. Empty slots
// are skipped.
void SlotColumn::place(double offset) {
    for (size_t row = 0; row < cards_.size(); ++row)
        if (cards_[row] != nullptr)
            cards_[row]->set_position({cards_[row]->get_position().x,
                                       top_y_ + static_cast<double>(row) * ROW_PITCH + offset});
}

// Starts a step from its beginning, even if another is still running.
void SlotColumn::play(Step step) {
    step_ = step;
    elapsed_ = 0;
    Services* services = Services::current();
    // A missing service or a speed of zero or less counts as normal speed, which keeps the
    // division below valid. At speed 2 a plain step lasts 0.025 seconds and the stop 0.15. The
    // length is fixed here, so a changed setting takes effect with the next step.
    const double speed = services != nullptr && services->settings.animation_speed > 0
                             ? services->settings.animation_speed
                             : 1.0;
    length_ = (step == Step::SPIN_END ? END_TIME : STEP_TIME) / speed;
    turning_ = true;
}

void SlotColumn::_process(double delta) {
    if (!turning_) return;
    elapsed_ += delta;
    // Time beyond the step's length is dropped and not carried over, so one long frame ends at
    // most one step.
    const double t = std::min(1.0, elapsed_ / length_);
    // Relies on the order of the enum: SPIN_0 to SPIN_3 have the values 0 to 3. Halfway through
    // SPIN_1 the offset is (1 + 0.5) x 92 / 4 = 34.5.
    const int quarter = step_ == Step::SPIN_END ? 2 : static_cast<int>(step_);
    double eased = t;
    // The stop overshoots a little and settles, as a reel catching its notch.
    if (step_ == Step::SPIN_END) eased = 1 + 2.2 * std::pow(t - 1, 3) + 1.2 * std::pow(t - 1, 2);
    double offset = (quarter + eased) * ROW_PITCH / 4;
    if (offset >= ROW_PITCH) offset -= ROW_PITCH;
    // The last frame of SPIN_3 and of SPIN_END puts the cards exactly on their rest position. The
    // next turn then starts from offset 0, and a halted column has its shop card at SHOP_ROW_Y.
    place(t >= 1 && (step_ == Step::SPIN_3 || step_ == Step::SPIN_END) ? 0 : offset);
    if (t < 1) return;
    // Must be cleared before the signal goes out: the listener usually calls play() on this same
    // column, which sets the flag again. Clearing it afterwards would freeze the reel after one
    // step.
    turning_ = false;
    step_finished.emit(step_);
}

// --- the shop ---

namespace {

// Does nothing where there are no services or no navigation controller.
void set_grid_mode(bool on) {
    if (Services* services = Services::current())
        if (NavigationController* navigation = services->navigation())
            navigation->set_grid_mode(on);
}

constexpr engine::Color kMachineBody = engine::Color::hex_rgb(0x5a1f2b);
constexpr engine::Color kMachineTrim = engine::Color::hex_rgb(0xd9a441);
constexpr engine::Color kReelGap = engine::Color::hex_rgb(0x2a0e14);
constexpr engine::Color kPlate = engine::Color::hex_rgb(0xefe0d7);
constexpr engine::Color kPlateText = engine::Color::hex_rgb(0x3a2a2e);

}  // namespace

// Builds the nodes and connects their signals. What depends on the run, such as the cards drawn
// and the wait for the dialogue, is left to set_up().
EventShopRerollable::EventShopRerollable() : EventScene("EventShopRerollable") {
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    card_mask = make_child<engine::Node2D>("CardMask");
    auto* top_row = card_mask->make_child<engine::Node2D>("TopRowCards");
    auto* shop_row = card_mask->make_child<engine::Node2D>("ShopCards");
    auto* bottom_row = card_mask->make_child<engine::Node2D>("BottomRowCards");
    for (size_t c = 0; c < 3; ++c) {
        const std::string n = std::to_string(c + 1);
        // The cards start at y 0; the SlotColumn that receives them below sets their real heights.
        top_cards[c] = top_row->make_child<Card>("TopCard" + n);
        shop_cards[c] = shop_row->make_child<Card>("ShopCard" + n);
        bottom_cards[c] = bottom_row->make_child<Card>("BottomCard" + n);
        for (Card* card : {top_cards[c], shop_cards[c], bottom_cards[c]})
            card->set_position({COLUMN_X[c], 0});
    }

    // The machine's body around its window: only the middle row shows whole.
    const double window_top = SHOP_ROW_Y - 24;
    // The window reaches from y 126 to 256 and from x 219 to 422 (357 + 57 + 8). The rectangles
    // below are all derived from these four edges, so moving SHOP_ROW_Y or COLUMN_X moves the
    // machine with the cards.
    const double window_bottom = SHOP_ROW_Y + 106;
    const double left = COLUMN_X[0] - 8;
    const double right = COLUMN_X[2] + 57 + 8;
    auto* frame = make_child<engine::Node2D>("MachineFrame");
    engine::add_color_rect(*frame, "Top", kMachineBody, {left - 8, SHOP_ROW_Y - 100},
                           {right - left + 16, window_top - (SHOP_ROW_Y - 100)});
    engine::add_color_rect(*frame, "Bottom", kMachineBody, {left - 8, window_bottom},
                           {right - left + 16, 360 - window_bottom});
    engine::add_color_rect(*frame, "Left", kMachineBody, {left - 8, window_top},
                           {8, window_bottom - window_top});
    engine::add_color_rect(*frame, "Right", kMachineBody, {right, window_top},
                           {8, window_bottom - window_top});
    // Two gaps for three columns. The first starts at 227 + 57 = 284 and is 292 - 227 - 57 = 8
    // wide.
    for (size_t c = 0; c + 1 < 3; ++c)
        engine::add_color_rect(*frame, "Gap" + std::to_string(c + 1), kReelGap,
                               {COLUMN_X[c] + 57, window_top},
                               {COLUMN_X[c + 1] - COLUMN_X[c] - 57, window_bottom - window_top});
    engine::add_color_rect(*frame, "TrimTop", kMachineTrim, {left, window_top - 2},
                           {right - left, 2});
    engine::add_color_rect(*frame, "TrimBottom", kMachineTrim, {left, window_bottom},
                           {right - left, 2});
    engine::add_color_rect(*frame, "PayLineLeft", kMachineTrim, {left - 6, SHOP_ROW_Y + 42},
                           {4, 4});
    engine::add_color_rect(*frame, "PayLineRight", kMachineTrim, {right + 2, SHOP_ROW_Y + 42},
                           {4, 4});
    // The paper plate on which the prices are written.
    engine::add_color_rect(*frame, "Plate", kPlate, DESCRIPTION_POSITION - Vector2(2, 2),
                           DESCRIPTION_SIZE + Vector2(4, 4));

    for (size_t c = 0; c < 3; ++c) {
        columns[c] = make_child<SlotColumn>(
            "Column" + std::to_string(c + 1) + "AnimationPlayer",
            std::array<Card*, 3>{top_cards[c], shop_cards[c], bottom_cards[c]},
            SHOP_ROW_Y - SlotColumn::ROW_PITCH);
        // SlotReels counts columns from 1 and the arrays from 0. The number is captured by value,
        // so each connection keeps its own.
        const int column = static_cast<int>(c) + 1;
        columns[c]->step_finished.connect(
            [this, column](Step step) { on_step_finished(column, step); }, this);
    }

    id_card = event_parts::make_character_card(*this, event_parts::DEALER_NAME,
                                               event_parts::DEALER_PORTRAIT_FRAME);
    event_description_label = make_child<engine::RichLabel>("EventDescriptionLabel");
    if (Services* services = Services::current())
        event_description_label->set_font(services->fonts.font_pixel_5_9);
    event_description_label->set_default_color(kPlateText);
    event_description_label->set_align(engine::HAlign::Center);
    event_description_label->set_position(DESCRIPTION_POSITION);
    event_description_label->set_size(DESCRIPTION_SIZE);
    // Stays hidden until a roll ends, as the leave button does.
    event_description_label->hide();

    // Both buttons are made with the bare text key; set_up() puts in the translated text with the
    // price.
    spin_button = event_parts::make_button(*this, SPIN_TEXT, "SpinButton", SPIN_BUTTON_POSITION);
    buy_button = event_parts::make_button(*this, BUY_TEXT, "BuyButton", BUY_BUTTON_POSITION);
    shop_finished_button = event_parts::make_leave_button(*this, event_parts::LEAVE_SHOP_CAPTION,
                                                          "ShopFinishedButton");
    shop_finished_button->hide();
    spin_button->button_pressed.connect([this] { _on_SpinButton_button_pressed(); }, this);
    buy_button->button_pressed.connect([this] { _on_BuyButton_button_pressed(); }, this);
    shop_finished_button->button_pressed.connect(
        [this] { _on_ShopFinishedButton_button_pressed(); }, this);

    sound_player = add_child(std::make_unique<event_parts::DecorativeSound>());
    // The end of one sound chooses the next, so this connection keeps the spinning noise going.
    sound_player->finished.connect([this] { on_sound_finished(); }, this);
}

EventShopRerollable::~EventShopRerollable() = default;

void EventShopRerollable::_enter_tree() {
    // Entering the tree again must not connect the signals twice or draw a new set.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventShopRerollable::set_up() {
    event_parts::request_state(States::NO_INTERACTION);
    // Switched off again when the player leaves the shop.
    set_grid_mode(true);
    spin_button->set_text(engine::format_named(Services::translate(SPIN_TEXT),
                                               {{"spin_cost", std::to_string(spin_price)}}));
    buy_button->set_text(engine::format_named(Services::translate(BUY_TEXT),
                                              {{"chip_cost", std::to_string(buy_price)}}));
    spin_button->disable_button();
    buy_button->disable_button();

    for (size_t c = 0; c < 3; ++c) {
        // The outer rows are scenery and leave the navigation group. Only the shop row joins the
        // choices and reacts to hovering.
        top_cards[c]->remove_from_group("navigatable_node");
        bottom_cards[c]->remove_from_group("navigatable_node");
        random_picture(*top_cards[c]);
        random_picture(*bottom_cards[c]);
    }
    for (Card* card : shop_cards) {
        card->add_to_group("choices");
        hover_controller->connect_item(*card);
    }

    MacroController* controller = run_controller();
    // Connected for one call only: a second one would set the count back to five in the middle of
    // a later roll.
    if (controller != nullptr && controller->dialogue_manager != nullptr) {
        controller->dialogue_manager->dialogue_cleared.connect([this] { on_dialogue_cleared(); },
                                                               this, engine::CONNECT_ONE_SHOT);
    } else {
        // No dialogue box to wait for: the opening line counts as read.
        reels.clear_dialogue();
    }
    // Comes last, because spin() reads dialogue_cleared, which the branch above may just have set.
    start_the_event();
}

// Changes only the art and leaves the card's id alone, so a shop card can flicker through pictures
// without becoming another card. Without a run the draw is made against an empty deck.
void EventShopRerollable::random_picture(Card& card) {
    card.card_art_sprite->make_card_glitched(false);
    RunState* state = run();
    static const std::vector<std::string> none;
    const std::string id = Services::get().cards.get_random_reward_card_id(
        false, state != nullptr ? state->deck.player_deck() : none);
    card.set_card_art(id);
}

// Fills shop_ids and touches no card. A column takes its id over when end_of_step() reports true
// art.
void EventShopRerollable::draw_shop_ids() {
    RunState* state = run();
    static const std::vector<std::string> none;
    for (std::string& id : shop_ids)
        id = Services::get().cards.get_random_reward_card_id(
            true, state != nullptr ? state->deck.player_deck() : none);
}

// Used for the first set and for the one after a purchase. The cards get their ids at once here,
// and the random pictures then cover them while the reels turn.
void EventShopRerollable::start_the_event() {
    draw_shop_ids();
    for (size_t c = 0; c < 3; ++c)
        shop_cards[c]->set_card_id(shop_ids[c]);
    spin();
}

// Starts column 1 alone; the others are started from on_step_finished(). rolling_ stays set until
// on_final_spin_animation_completed().
void EventShopRerollable::spin() {
    rolling_ = true;
    ++rolls_;
    set_decorative();
    columns[0]->play(Step::SPIN_0);
    play_sound(START_SOUND);
}

void EventShopRerollable::set_decorative() {
    // Before the opening line is read the machine only passes the time.
    for (SlotColumn* column : columns)
        column->decorative = !reels.dialogue_cleared;
}

// The reels are not restarted. The turn in progress goes on with a count of five, and from here
// the game counts as busy with it.
void EventShopRerollable::on_dialogue_cleared() {
    reels.clear_dialogue();
    set_decorative();
    event_parts::request_state(States::NO_INTERACTION);
}

// Carries out what SlotReels decided, in a fixed order: repaint, start the neighbour, continue
// this column, and close the roll last.
void EventShopRerollable::on_step_finished(int column, Step step) {
    const size_t c = static_cast<size_t>(column - 1);
    const SlotReels::Outcome out = reels.end_of_step(column, step);
    switch (out.repaint) {
        case Row::BOTTOM:
            random_picture(*bottom_cards[c]);
            break;
        case Row::TOP:
            random_picture(*top_cards[c]);
            break;
        case Row::SHOP:
            if (out.true_art) {
                shop_cards[c]->card_art_sprite->make_card_glitched(false);
                shop_cards[c]->set_card_id(shop_ids[c]);
            } else {
                random_picture(*shop_cards[c]);
            }
            shop_cards[c]->show();
            break;
        case Row::NONE:
            break;
    }
    if (out.start_column != 0)
        columns[static_cast<size_t>(out.start_column - 1)]->play(Step::SPIN_0);
    // Empty after SPIN_END, which is how a column comes to rest.
    if (out.next) columns[c]->play(*out.next);
    if (out.roll_over) on_final_spin_animation_completed();
}

// Opens the shop for the player. Without a run the chips count as 0, so only leaving is possible.
void EventShopRerollable::on_final_spin_animation_completed() {
    rolling_ = false;
    RunState* state = run();
    const int chips = state != nullptr ? state->player_chips : 0;
    const std::string colour(SystemParameters::TEXT_COLOUR_PURPLE_STRING);
    std::string text =
        engine::format_named(Services::translate(DESCRIPTION_ONE),
                             {{"chip_cost", std::to_string(buy_price)}, {"color", colour}});
    // Another roll is offered only if the set could still be bought afterwards, which takes 50 +
    // 115 = 165 chips. With 164 the player can buy or leave, and below 115 only leave.
    if (chips >= spin_price + buy_price) {
        text += " " + engine::format_named(
                          Services::translate(DESCRIPTION_TWO),
                          {{"spin_cost", std::to_string(spin_price)}, {"color", colour}});
        spin_button->enable_button();
    } else {
        spin_button->disable_button();
    }
    event_description_label->set_text("[center]" + text + "[/center]");
    event_description_label->show();
    if (chips >= buy_price)
        buy_button->enable_button();
    else
        buy_button->disable_button();
    // After a purchase the machine sells the next set: both buttons come back.
    spin_button->show();
    buy_button->show();
    shop_finished_button->show();
    play_sound(WIN_SOUND);
    event_parts::request_state(States::PLAYING);
    // Each paid spin or purchase gives this wait back through release_decision().
    await_player("slot machine: spin, buy or leave");
}

void EventShopRerollable::_on_SpinButton_button_pressed() {
    // Ignores a press that arrives during a roll, while bought cards fly, or after leaving.
    if (rolling_ || leaving_) return;
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // With too few chips the press ends after pay_chips() and no roll starts.
    if (controller->run_state().player_chips < spin_price) {
        event_rules::pay_chips(*controller, spin_price);
        return;
    }
    event_rules::pay_chips(*controller, spin_price);
    release_decision();
    event_description_label->hide();
    spin_button->disable_button();
    buy_button->disable_button();
    shop_finished_button->hide();
    // Resets the count and flags before spin() sets column 1 going.
    reels.new_roll();
    // The new cards are fixed now; each shows only when its column stops.
    draw_shop_ids();
    event_parts::request_state(States::NO_INTERACTION);
    spin();
}

void EventShopRerollable::_on_BuyButton_button_pressed() {
    if (rolling_ || leaving_) return;
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    if (controller->run_state().player_chips < buy_price) {
        event_rules::pay_chips(*controller, buy_price);
        return;
    }
    event_rules::pay_chips(*controller, buy_price);
    release_decision();
    // No reel turns yet, but the flag keeps the buttons dead while the cards fly. The next roll
    // takes it over and clears it at its end.
    rolling_ = true;
    event_parts::request_state(States::NO_INTERACTION);
    event_description_label->hide();
    spin_button->hide();
    buy_button->hide();
    shop_finished_button->hide();
    std::vector<Card*> bought(shop_cards.begin(), shop_cards.end());
    // The cards enter the deck before their flight, so the next set, drawn once they have landed,
    // is drawn against the deck that already holds them.
    for (Card* card : bought) {
        hover_controller->_on_Card_hover_ended(card);
        controller->run_state().deck.logically_add_card_to_deck(*card);
    }
    controller->animate_adding_cards_to_deck(
        bought,
        {[this] { restart_the_event(); }, this, "slot machine: the three cards fly into the deck"});
}

// The set after a purchase is rolled without a charge for the spin.
void EventShopRerollable::restart_the_event() {
    event_parts::request_state(States::NO_INTERACTION);
    reels.new_roll();
    start_the_event();
}

void EventShopRerollable::_on_ShopFinishedButton_button_pressed() {
    if (leaving_ || rolling_) return;
    // Set before complete_event(), so that a second press cannot complete the event twice.
    leaving_ = true;
    shop_finished_button->disable_button();
    set_grid_mode(false);
    complete_event();
}

void EventShopRerollable::play_sound(std::string_view path) {
    std::shared_ptr<engine::AudioStream> stream = engine::AudioStream::load_resource(path);
    // on_sound_finished() has only this name to tell which sound has ended.
    playing_sound_ = std::string(path);
    sound_player->play_at_sound_volume(std::move(stream));
}

// Plays the start sound, then the spinning sound over and over, then the end sound. The winning
// sound comes from the end of the roll, and after it or the end sound there is silence.
void EventShopRerollable::on_sound_finished() {
    if (playing_sound_ == START_SOUND) {
        play_sound(SPIN_SOUND);
    } else if (playing_sound_ == SPIN_SOUND) {
        // The spinning sound repeats while the opening line is open or more than four counted
        // turns remain. In a later roll the count falls from 10 to 4 after six turns, and the next
        // time the sound ends, the end sound follows.
        if (!reels.dialogue_cleared || reels.spin_count > 4)
            play_sound(SPIN_SOUND);
        else
            play_sound(END_SOUND);
    } else {
        sound_player->stop();
        playing_sound_.clear();
    }
}

// Offers nothing during a roll, a purchase or after leaving; otherwise those buttons that are
// usable at the moment.
std::vector<EventScene::ClickableThing> EventShopRerollable::clickable_things() const {
    std::vector<ClickableThing> things;
    if (rolling_ || leaving_ || is_completed()) return things;
    for (StandardButton* button : {shop_finished_button, buy_button, spin_button})
        if (event_parts::is_usable(*button))
            things.push_back(
                {{button->get_name(), event_parts::button_click_point(*button)}, button});
    return things;
}

}  // namespace game
