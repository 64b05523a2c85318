/*
 * Runs a dice game: the player stakes chips on symbols, rolls one die and wins a prize if the
 * rolled symbol was staked. Small rule functions turn the rolled name and the stakes into a prize,
 * a sprite frame or a text key. The symbols handle hovering and selection and report to the screen
 * by signals; the screen takes the chips, rolls and pays out. A round runs from stake to roll,
 * result line and prize, then through reset_the_event back to staking. Stakes, rolled face and win
 * flag must survive until that reset, because later steps read them again.
 */
#include "game/events/event_crown_anchor.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_button.h"
#include "game/events/event_cards.h"
#include "game/events/event_games_assets.h"
#include "game/events/event_games_common.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/movement_handler.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;
namespace a = event_games_assets;

// --- the rules ---

namespace crown_anchor {

// The stake is tested first, so an unstaked symbol loses whatever it is. With hearts and clubs
// staked, a roll of clubs gives AddClubsCard and a roll of spades gives Lose. A staked name
// without a prize of its own also loses.
Prize prize_for(std::string_view rolled, const std::vector<std::string>& staked) {
    if (std::find(staked.begin(), staked.end(), rolled) == staked.end()) return Prize::Lose;
    if (rolled == "hearts") return Prize::Heal;
    if (rolled == "diamonds") return Prize::Chips;
    if (rolled == "crowns") return Prize::AddFaceCard;
    if (rolled == "spades") return Prize::AddSpadesCard;
    if (rolled == "clubs") return Prize::AddClubsCard;
    if (rolled == "anchors") return Prize::RemoveCard;
    return Prize::Lose;
}

// The sheet holds two frames per symbol, at rest and hovered, so the order of this array must
// match the picture. Crowns have index 2 and rest at frame 4; show_frame adds 1 for the hovered
// frame 5. An unknown name falls back to frame 0, the one for hearts.
int rest_frame(std::string_view symbol) {
    static constexpr std::array<std::string_view, 6> sheet = {"hearts", "diamonds", "crowns",
                                                              "spades", "clubs",    "anchors"};
    for (size_t i = 0; i < sheet.size(); ++i)
        if (sheet[i] == symbol) return static_cast<int>(i) * 2;
    return 0;
}

// Builds a translation key, not the text: a win on hearts gives "EVENT_CROWN_ANCHOR_HEARTS_WIN". A
// win on anchors with an empty deck has its own key, as there is no card to take away.
std::string result_line(std::string_view rolled, bool won, bool deck_empty) {
    if (!won) return "EVENT_CROWN_ANCHOR_LOSE";
    if (rolled == "anchors" && deck_empty) return "EVENT_CROWN_ANCHOR_ANCHORS_NOTHING_TO_REMOVE";
    return "EVENT_CROWN_ANCHOR_" + engine::to_upper(rolled) + "_WIN";
}

}  // namespace crown_anchor

// --- a symbol ---

EventCrownandAnchorSymbol::EventCrownandAnchorSymbol(std::string type)
    : engine::Node2D("EventCrownandAnchorSymbol"), symbol_type(std::move(type)) {
    add_to_group("symbols");
    add_to_group("navigatable_node");
    picture_ = make_child<engine::AnimatedSprite>("Symbol");
    picture_->set_centered(false);
    picture_->set_sprite_frames(
        a::load_animations(a::SYMBOL_SET, {{"default", 1, false}}, a::SYMBOL_SIZE, a::SYMBOL_SIZE));
    show_frame(false);
    chips_ = make_child<engine::AnimatedSprite>("StakeChips");
    chips_->set_centered(false);
    chips_->set_sprite_frames(a::load_animations(a::STAKE_CHIPS_SET, {{"default", 12, false}},
                                                 a::STAKE_CHIPS_SIZE, a::STAKE_CHIPS_SIZE));
    chips_->hide();
    cross_ = make_child<engine::Sprite>("Cross");
    cross_->set_centered(false);
    cross_->set_texture(engine::Texture::load_resource(a::WON_CROSS));
    cross_->hide();
    area_ = make_child<engine::HoverArea>("HoverArea");
    area_->add_rect(engine::Rect2(0, 0, a::SYMBOL_SIZE, a::SYMBOL_SIZE));
    // Mouse and navigation focus lead to the same two hover methods, so both ways of input give
    // the same frame and tooltip.
    area_->mouse_entered.connect([this] { hover_symbol(); }, this);
    area_->mouse_exited.connect([this] { unhover_symbol(); }, this);
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;
    input_glyph_position_offset = {-5, -5};
    nav->node_focused.connect([this] { hover_symbol(); }, this);
    nav->node_unfocused.connect([this] { unhover_symbol(); }, this);
    nav->node_interacted_with.connect(
        [this] {
            if (hoverable() && !selected) select_symbol();
        },
        this);
}

// Without services or an interaction state nothing can forbid the hover, so the answer is yes.
bool EventCrownandAnchorSymbol::hoverable() const {
    Services* services = Services::current();
    const InteractionState* gate = services != nullptr ? services->interaction_state() : nullptr;
    return gate == nullptr || gate->is_object_hoverable(this);
}

void EventCrownandAnchorSymbol::show_frame(bool hovered) {
    picture_->set_frame(crown_anchor::rest_frame(symbol_type) + (hovered ? 1 : 0));
}

// The symbol tests its own copy of the chips, which does not follow the run by itself. The screen
// renews it through update_chip_info after a stake is paid and at the end of a round.
void EventCrownandAnchorSymbol::set_chip_info(int new_price, int chips) {
    price = new_price;
    player_chips = chips;
}

void EventCrownandAnchorSymbol::set_prize_info(int healing, int chips) {
    healing_amount = healing;
    diamonds_winnings = chips;
}

void EventCrownandAnchorSymbol::hide_chips() {
    chips_->hide();
}

// select_symbol refuses the symbol from here on, and no code here clears already_won again, so a
// symbol can win just once in this event.
void EventCrownandAnchorSymbol::set_this_symbol_won() {
    already_won = true;
    selected = false;
    cross_->show();
}

// Both amounts are handed over for each symbol, whichever of them its text uses.
std::string EventCrownandAnchorSymbol::tooltip_text() const {
    if (already_won) return Services::translate("EVENT_CROWN_ANCHOR_ALREADY_WON_HOVER");
    return engine::format_named(
        Services::translate("EVENT_CROWN_ANCHOR_" + engine::to_upper(symbol_type) + "_HOVER"),
        {{"healing_amount", std::to_string(healing_amount)},
         {"chip_amount", std::to_string(diamonds_winnings)}});
}

void EventCrownandAnchorSymbol::hover_symbol() {
    if (!hoverable()) return;
    is_focused = true;
    show_frame(true);
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor())
            cursor->activate_hover_with_text(tooltip_text(),
                                             get_global_position() + TOOLTIP_OFFSET);
}

// Unlike hover_symbol this does not ask hoverable(): a highlight and tooltip shown before input
// closed must still go away afterwards.
void EventCrownandAnchorSymbol::unhover_symbol() {
    is_focused = false;
    show_frame(false);
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor()) cursor->hide_hover_nodes();
}

// Marks the symbol and shows its chips before telling the screen, which takes the payment. If that
// payment fails, the screen undoes both, so the signal has to stay the last step.
void EventCrownandAnchorSymbol::select_symbol() {
    if (selected || already_won) return;
    if (player_chips < price) {
        not_enough_chips.emit();
        return;
    }
    selected = true;
    show_frame(false);
    // The place of the chips is only for show. Drawing it from incidental_rng leaves events_rng,
    // which decides the die, untouched by how many symbols are staked.
    engine::RandomNumberGenerator& rng = Services::get().rng.incidental_rng;
    const double x = static_cast<double>(rng.randi_range(16, 32));
    const double y = static_cast<double>(rng.randi_range(6, 20));
    chips_->set_position({x, y});
    chips_->show();
    chips_->set_frame(0);
    chips_->play();
    symbol_selected.emit(symbol_type);
}

Vector2 EventCrownandAnchorSymbol::click_point() const {
    return get_global_position() + Vector2(a::SYMBOL_SIZE / 2.0, a::SYMBOL_SIZE / 2.0);
}

void EventCrownandAnchorSymbol::_input(const engine::InputEvent& event) {
    // The cast below relies on this test having let only left mouse button events through, so it
    // must stay first.
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (area_->has_point(mb.position) && hoverable()) select_symbol();
}

// --- the screen ---

namespace {

// Where each symbol lies, in die order: two rows of three.
constexpr std::array<Vector2, 6> kSymbolPlaces = {Vector2{236, 84},  Vector2{300, 84},
                                                  Vector2{364, 84},  Vector2{236, 148},
                                                  Vector2{300, 148}, Vector2{364, 148}};

// Does nothing when there are no services or no navigation controller.
void set_grid_navigation(bool on) {
    if (Services* services = Services::current())
        if (NavigationController* nav = services->navigation()) nav->set_grid_mode(on);
}

}  // namespace

EventCrownAnchor::EventCrownAnchor() : EventScene("EventCrownAnchor") {
    id_card = event_games::make_host_id_card(*this, DEALER_PORTRAIT_FRAME, "EVENT_DEALER_NAME");
    event_description_label = event_games::make_description_label(*this);
    // Index i ties together the name in SYMBOLS, the place on the table and the entry in symbols,
    // so the three arrays must keep the same order and length.
    for (size_t i = 0; i < symbols.size(); ++i) {
        auto* s = make_child<EventCrownandAnchorSymbol>(std::string(crown_anchor::SYMBOLS[i]));
        s->set_position(kSymbolPlaces[i]);
        s->symbol_selected.connect(
            [this](const std::string& name) { _on_Symbol_symbol_selected(name); }, this);
        s->not_enough_chips.connect([this] { _on_Symbol_not_enough_chips(); }, this);
        symbols[i] = s;
    }
    std::vector<a::AnimationInfo> die_animations = {{"rolling", a::DIE_FPS, false}};
    // The names made here, such as "result_hearts", are the ones on_rolling_finished asks for.
    for (std::string_view name : crown_anchor::SYMBOLS)
        die_animations.push_back({"result_" + std::string(name), 1, false});
    die = make_child<engine::AnimatedSprite>("Die");
    die->set_centered(false);
    die->set_sprite_frames(
        a::load_animations(a::DIE_SET, die_animations, a::DIE_SIZE, a::DIE_SIZE));
    die->set_position(DIE_POSITION);
    die->hide();
    die->animation_finished.connect(
        [this] {
            // The result animations end on this same signal. Without the test, the end of
            // "result_hearts" would draw a new face and start the payout again.
            if (die->get_animation() == "rolling") on_rolling_finished();
        },
        this);
    roll_button = make_child<EventCrownAnchorRollButton>();
    roll_button->set_position(ROLL_BUTTON_POSITION);
    roll_button->add_to_group("navigatable_node");
    roll_button->button_pressed.connect([this] { _on_RollButton_button_pressed(); }, this);
    leave_button = event_games::make_leave_button(*this);
    leave_button->button_pressed.connect([this] { _on_LeaveButton_button_pressed(); }, this);
    // Stays hidden at the dealer's position; offer_cards_to_add hands it to the card pick as its
    // source card.
    template_card = make_child<Card>("TemplateCard");
    template_card->set_position(SystemParameters::DEALER_POSITION);
    template_card->hide();
    choice_controller =
        make_child<ChoiceController>(ChoiceControllerServices::from_current(), "ChoiceController");
}

EventCrownAnchor::~EventCrownAnchor() = default;

// Returns null for an unknown name, which callers test for.
EventCrownandAnchorSymbol* EventCrownAnchor::symbol(std::string_view name) const {
    for (EventCrownandAnchorSymbol* s : symbols)
        if (s->symbol_type == name) return s;
    return nullptr;
}

void EventCrownAnchor::_enter_tree() {
    // A node can enter the tree more than once. Setting up again would register a second wait for
    // the player and disable the roll button under a bet already paid.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventCrownAnchor::set_up() {
    set_grid_navigation(true);
    event_games::set_description(
        *event_description_label,
        engine::format_named(Services::translate("EVENT_CROWN_ANCHOR_DESCRIPTION"),
                             {{"chip_cost", std::to_string(crown_anchor::CHIP_COST)}}));
    roll_button->disable_button();
    for (EventCrownandAnchorSymbol* s : symbols)
        s->set_prize_info(crown_anchor::HEARTS_HEAL, crown_anchor::DIAMONDS_CHIPS);
    update_chip_info();
    template_card->set_card_id(std::string_view("073"));
    await_player("crown and anchor: stake or leave");
}

// Without a run the symbols are told the player has 0 chips.
void EventCrownAnchor::update_chip_info() {
    const RunState* state = run();
    const int chips = state != nullptr ? state->player_chips : 0;
    for (EventCrownandAnchorSymbol* s : symbols)
        s->set_chip_info(crown_anchor::CHIP_COST, chips);
}

// Each call pays for one symbol, so staking three symbols before a roll costs three times
// CHIP_COST. The selected flag keeps a symbol from entering staked twice in the same bet.
void EventCrownAnchor::_on_Symbol_symbol_selected(const std::string& name) {
    MacroController* run = run_controller();
    if (run == nullptr || rolling_ || leaving_) return;
    if (!event_rules::pay_chips(*run, crown_anchor::CHIP_COST)) {
        // The symbol tested the same chips; nothing is staked after all.
        if (EventCrownandAnchorSymbol* s = symbol(name)) {
            s->unselect_symbol();
            s->hide_chips();
        }
        return;
    }
    staked.push_back(name);
    // The payment changed the player's chips, so the other symbols need the new sum before the
    // next one is clicked.
    update_chip_info();
    roll_button->enable_button();
    // A bet is never left before its roll.
    leave_button->disable_button();
}

void EventCrownAnchor::_on_Symbol_not_enough_chips() {
    if (MacroController* run = run_controller())
        if (run->id_card != nullptr) run->id_card->show_not_enough_chips_error();
}

void EventCrownAnchor::_on_RollButton_button_pressed() {
    if (staked.empty() || rolling_) return;
    // Stays true past the roll itself, through the result line, the prize and a card pick, until
    // reset_the_event clears it. Meanwhile staking, rolling again and leaving are refused.
    rolling_ = true;
    release_decision();
    event_games::set_interaction_state(States::NO_INTERACTION);
    die->show();
    die->set_animation("rolling");
    die->set_speed_scale(event_games::animation_speed());
    die->play();
    event_games::play_sound(&SoundEffect::CROWN_ANCHOR_DIE_THROW);
}

// The face is drawn only now, after the rolling animation, and kept as an index into SYMBOLS for
// give_prize and reset_the_event. The prize is handed to show_line as what follows the line.
void EventCrownAnchor::on_rolling_finished() {
    rolled_face = static_cast<int>(Services::get().rng.events_rng.randi_range(0, 5));
    const std::string rolled(crown_anchor::SYMBOLS[static_cast<size_t>(rolled_face)]);
    die->set_animation("result_" + rolled);
    die->play();
    last_roll_won = crown_anchor::prize_for(rolled, staked) != crown_anchor::Prize::Lose;
    const RunState* state = run();
    // A missing run counts as an empty deck, so a win on anchors then gets the line about nothing
    // to remove.
    const bool deck_empty = state == nullptr || state->deck.empty();
    event_games::play_sound(last_roll_won ? &SoundEffect::LOOT_BOX_WIN : &SoundEffect::ERROR);
    event_games::show_line(run_controller(),
                           crown_anchor::result_line(rolled, last_roll_won, deck_empty), this,
                           [this] { give_prize(); });
}

// Works the prize out again from rolled_face and staked, so neither may change while the line is
// shown. Each path has to end in reset_the_event, at once or through a later callback; otherwise
// rolling_ stays true and the event can be neither played nor left.
void EventCrownAnchor::give_prize() {
    using crown_anchor::Prize;
    const std::string rolled(crown_anchor::SYMBOLS[static_cast<size_t>(rolled_face)]);
    const Prize prize = crown_anchor::prize_for(rolled, staked);
    MacroController* run = run_controller();
    if (prize != Prize::Lose) roll_button->disable_button();
    if (run == nullptr) {
        reset_the_event();
        return;
    }
    switch (prize) {
        case Prize::Lose:
            reset_the_event();
            return;
        case Prize::Heal:
            event_rules::heal(*run, crown_anchor::HEARTS_HEAL);
            reset_the_event();
            return;
        case Prize::Chips:
            event_rules::gain_chips(*run, crown_anchor::DIAMONDS_CHIPS);
            reset_the_event();
            return;
        // The card prizes need a pick first, so the reset is left to the callbacks of the two
        // offer methods.
        case Prize::AddFaceCard:
        case Prize::AddSpadesCard:
        case Prize::AddClubsCard:
            offer_cards_to_add(prize);
            return;
        case Prize::RemoveCard:
            offer_card_to_remove();
            return;
    }
}

// Draws ids until three different ones are found. A pool of two ids would use up the 1000 tries
// and offer two cards; an empty id ends the drawing at once. The ids are kept in a member because
// the pick's callback reads them long after this method has returned.
void EventCrownAnchor::offer_cards_to_add(crown_anchor::Prize prize) {
    using crown_anchor::Prize;
    CardList& cards = Services::get().cards;
    auto draw = [&]() {
        switch (prize) {
            case Prize::AddFaceCard:
                return cards.get_random_face_card_id(false);
            case Prize::AddSpadesCard:
                return cards.get_random_spades_card_id(false);
            default:
                return cards.get_random_clubs_card_id(false);
        }
    };
    offered_ids_.clear();
    // Three different ids; a pool of fewer than three would never give them, so the tries end.
    for (int tries = 0; offered_ids_.size() < 3 && tries < 1000; ++tries) {
        std::string id = draw();
        if (id.empty()) break;
        if (std::find(offered_ids_.begin(), offered_ids_.end(), id) == offered_ids_.end())
            offered_ids_.push_back(std::move(id));
    }
    ChoiceList items(offered_ids_.begin(), offered_ids_.end());
    release_decision();
    await_player("crown and anchor: pick a card to add");
    event_rules::open_card_pick(
        *choice_controller, template_card, std::move(items), "CHOICE_PERMANENTLY_ADD", this,
        [this](int index) {
            release_decision();
            // Input stays closed while the card travels to the deck; reset_the_event opens it
            // again.
            event_games::set_interaction_state_deferred(*this, States::NO_INTERACTION);
            if (index >= 0 && index < static_cast<int>(offered_ids_.size()))
                add_picked_card(offered_ids_[static_cast<size_t>(index)]);
            else
                reset_the_event();
        },
        [this] {
            release_decision();
            reset_the_event();
        });
}

// Shows the card in three steps: it moves to its place, rests for a moment, then joins the deck.
// The deck's data changes before the joining animation starts, and the round ends only when that
// animation is done.
void EventCrownAnchor::add_picked_card(const std::string& id) {
    Card* card = make_child<Card>("NewCard");
    card->set_card_id(std::string_view(id));
    card->set_position(SystemParameters::DEALER_POSITION);
    card->movement_handler->move_card_to(
        NEW_CARD_POSITION, false,
        [this](Card* arrived) {
            // Only the id is carried across the delay. The card could be gone when the timer ends,
            // and the lookup then gives null where a kept pointer would dangle.
            const engine::ObjectId card_id = arrived->get_instance_id();
            auto timer = get_tree()->create_timer(SystemParameters::CONST_DELAY_TIME_MEDIUM);
            timer->timeout.wait(
                [this, card_id] {
                    auto* card = engine::object_from_id_as<Card>(card_id);
                    MacroController* run = run_controller();
                    if (card == nullptr || run == nullptr) {
                        reset_the_event();
                        return;
                    }
                    run->run_state().deck.logically_add_card_to_deck(*card);
                    run->animate_adding_cards_to_deck(
                        {card}, {[this] { reset_the_event(); }, this,
                                 "crown and anchor: the card joins the deck"});
                },
                this, "crown and anchor: the new card is shown");
        },
        this);
}

// Expects a controller, which give_prize has already tested for. The whole deck is offered
// unfiltered and in the order get_instanced_deck gives, so the picked index is used directly as
// the deck index.
void EventCrownAnchor::offer_card_to_remove() {
    MacroController* run = run_controller();
    // The offered items hold plain pointers into this list, so it has to live as long as the pick
    // is open; both callbacks clear it.
    deck_cards_ = run->get_instanced_deck();
    ChoiceList items;
    for (const auto& card : deck_cards_)
        items.emplace_back(card.get());
    release_decision();
    await_player("crown and anchor: pick a card to remove");
    event_rules::open_card_pick(
        *choice_controller, run->id_card, std::move(items), "CHOICE_PERMANENTLY_REMOVE", this,
        [this](int index) {
            release_decision();
            deck_cards_.clear();
            event_games::set_interaction_state_deferred(*this, States::NO_INTERACTION);
            MacroController* controller = run_controller();
            // Tested again at the time of the pick, since controller and deck are looked up anew.
            if (controller == nullptr || !controller->run_state().deck.is_index(index)) {
                reset_the_event();
                return;
            }
            controller->remove_card_from_deck(index,
                                              {[this] { reset_the_event(); }, this,
                                               "crown and anchor: the card leaves the deck"});
        },
        [this] {
            // Nothing to remove (its line said so): the bet is over.
            release_decision();
            deck_cards_.clear();
            reset_the_event();
        });
}

// Ends a round, won or lost, and opens staking again. It is also reached when no decision is being
// awaited, for example after healing.
void EventCrownAnchor::reset_the_event() {
    staked.clear();
    for (EventCrownandAnchorSymbol* s : symbols) {
        s->hide_chips();
        s->unselect_symbol();
    }
    // Comes after the loop that unselects all symbols and before the flag is cleared. With hearts
    // and clubs staked and clubs rolled, both stakes are lifted, clubs gets the cross and hearts
    // can be staked again. After a loss no symbol is crossed.
    if (last_roll_won && rolled_face >= 0)
        if (EventCrownandAnchorSymbol* s =
                symbol(crown_anchor::SYMBOLS[static_cast<size_t>(rolled_face)]))
            s->set_this_symbol_won();
    last_roll_won = false;
    rolling_ = false;
    // Has to follow the prize, so that chips won with diamonds count for the next stake.
    update_chip_info();
    roll_button->disable_button();
    leave_button->enable_button();
    event_games::set_interaction_state(States::PLAYING);
    release_decision();
    await_player("crown and anchor: stake or leave");
}

void EventCrownAnchor::_on_LeaveButton_button_pressed() {
    if (!staked.empty() || rolling_ || leaving_) return;
    // Set before anything else, so that a second press while the event is closing does nothing.
    leaving_ = true;
    release_decision();
    // Takes back the grid mode that set_up switched on.
    set_grid_navigation(false);
    complete_event();
}

// Lists what can be clicked at this moment, each entry with a name, a point and its node. Nothing
// is listed once the player is leaving or the event is completed.
std::vector<EventScene::ClickableThing> EventCrownAnchor::clickable_things() const {
    std::vector<ClickableThing> things;
    if (leaving_ || is_completed()) return things;
    // Asked before rolling_, which is still true while a prize card is being picked; the other way
    // round the offered cards would never be listed.
    if (choice_controller->is_open()) {
        const std::vector<Card*> offered = choice_controller->offered_cards();
        for (size_t i = 0; i < offered.size(); ++i)
            things.push_back({{"pick_" + std::to_string(i),
                               ChoiceController::offered_card_click_point(*offered[i])},
                              offered[i]});
        return things;
    }
    if (rolling_) return things;
    // A staked bet rolls first; then the open symbols the chips can pay, then the way out.
    if (roll_button->can_be_pressed)
        things.push_back(
            {{"EVENT_CROWN_ANCHOR_ROLL_BUTTON", roll_button->click_point()}, roll_button});
    for (const EventCrownandAnchorSymbol* s : symbols)
        if (s->can_be_staked())
            things.push_back({{"stake_" + s->symbol_type, s->click_point()}, s});
    // Matches the rule in _on_LeaveButton_button_pressed, which ignores a press while a bet is on
    // the table.
    if (staked.empty())
        things.push_back(
            {{"EVENT_LEAVE_NAME", event_games::click_point(*leave_button)}, leave_button});
    return things;
}

}  // namespace game
