/*
 * Runs a table where the player buys loot boxes one after another and may leave whenever no box is
 * open. Paying draws the reward card at once, then a spin shows it while potions fly in; when the
 * spin completes, the card and the potions can be taken separately or skipped. Two counters decide
 * when a box is finished: number_rewards_left for rewards still on offer and animating_ for reward
 * animations still running. When both are zero the table is reset for the next box. await_player
 * marks each point where the player must decide, and release_decision ends it.
 */
#include "game/events/event_loot_box.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/sprite.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/events/event_games_assets.h"
#include "game/events/event_games_common.h"
#include "game/events/event_rules.h"
#include "game/events/spinning_card.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/id_card.h"
#include "game/widgets/movement_handler.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;
namespace a = event_games_assets;

namespace {

// Uncentred, so a picture's position is its top left corner. The hover rectangle, the heart's
// place and click_point all count from that corner.
engine::Sprite* make_picture(engine::Node& parent, std::string name, std::string_view path) {
    auto* sprite = parent.make_child<engine::Sprite>(std::move(name));
    sprite->set_centered(false);
    sprite->set_texture(engine::Texture::load_resource(path));
    return sprite;
}

// Tweens the item's opacity.
void fade_highlight(engine::Sprite& sprite, double alpha, double seconds) {
    // The tween's callbacks look the sprite up by id at each step, so a sprite freed during the
    // fade is skipped instead of being reached through a stale reference.
    const engine::ObjectId id = sprite.get_instance_id();
    auto tween = engine::create_tween(sprite);
    tween->tween_property(
        [id, alpha] {
            auto* s = engine::object_from_id_as<engine::Sprite>(id);
            // With the sprite gone, the target itself is returned, so there is nothing left to
            // animate.
            return s != nullptr ? s->get_modulate().a : alpha;
        },
        [id](double v) {
            if (auto* s = engine::object_from_id_as<engine::Sprite>(id)) {
                engine::Color c = s->get_modulate();
                c.a = v;
                s->set_modulate(c);
            }
        },
        alpha, seconds);
}

// Hides a card (after the input that hid it) and ends its hover, so that the card shown in its
// place takes the pointer.
void put_away(Card& card) {
    event_games::hide_after_this_input(card);
    card._on_HoverArea_mouse_exited();
}

}  // namespace

// --- a potion ---

HealPotion::HealPotion(std::string name) : engine::Node2D(std::move(name)) {
    flask_ = make_picture(*this, "Flask", a::POTION);
    highlight_ = make_picture(*this, "Highlight", a::POTION_HIGHLIGHT);
    // Starts fully transparent; fade_highlight changes the opacity alone and keeps the colour.
    highlight_->set_modulate(engine::Color(1, 1, 1, 0));
    heart_ = make_picture(*this, "Heart", a::POTION_HEART);
    heart_->set_position({(a::POTION_WIDTH - 11) / 2.0, a::POTION_HEIGHT - 17});
    area_ = make_child<engine::HoverArea>("HoverArea");
    area_->add_rect(engine::Rect2(0, 0, a::POTION_WIDTH, a::POTION_HEIGHT));
    // Pointer and navigation focus lead to the same two methods, so is_focused means the same for
    // both kinds of input and potion_interacted_with need not tell them apart.
    area_->mouse_entered.connect([this] { highlight_potion(); }, this);
    area_->mouse_exited.connect([this] { unhighlight_potion(); }, this);
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;
    nav->node_focused.connect([this] { highlight_potion(); }, this);
    nav->node_unfocused.connect([this] { unhighlight_potion(); }, this);
    nav->node_interacted_with.connect([this] { potion_interacted_with(); }, this);
}

void HealPotion::highlight_potion() {
    is_focused = true;
    fade_highlight(*highlight_, 1, HIGHLIGHT_TIME);
}

void HealPotion::unhighlight_potion() {
    is_focused = false;
    fade_highlight(*highlight_, 0, HIGHLIGHT_TIME);
}

void HealPotion::potion_interacted_with() {
    // Mouse releases reach this method wherever the pointer is, so is_focused is what ties a click
    // to this potion. is_clickable is false until the spin has completed and again after the
    // potion is drunk or forfeited.
    if (!is_focused || !is_clickable || !is_visible_in_tree()) return;
    // Behind a dialogue line, a spin or a card pick the potion waits like everything else.
    Services* services = Services::current();
    // With no services or no interaction state there is nothing to ask, and the click goes
    // through.
    const InteractionState* gate = services != nullptr ? services->interaction_state() : nullptr;
    if (gate != nullptr && !gate->is_object_clickable(this)) return;
    potion_clicked.emit();
}

Vector2 HealPotion::click_point() const {
    return get_global_position() + Vector2(a::POTION_WIDTH / 2.0, a::POTION_HEIGHT / 2.0);
}

// The release is passed on without a position test; potion_interacted_with rejects it unless the
// potion has focus.
void HealPotion::_input(const engine::InputEvent& event) {
    if (engine::is_left_button_release(event, this, "click")) potion_interacted_with();
}

// --- the screen ---

EventLootBox::EventLootBox() : EventScene("EventLootBox") {
    // Builds the whole table once. The same card, potions and buttons serve each box, so later
    // methods show, hide and move them instead of creating new ones.
    id_card = event_games::make_host_id_card(*this, DEALER_PORTRAIT_FRAME, "EVENT_DEALER_NAME");
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    for (size_t i = 0; i < potions.size(); ++i) {
        potions[i] = make_child<HealPotion>(i == 0 ? "HealPotion" : "HealPotion2");
        potions[i]->set_position(POTION_PLACES[i]);
        potions[i]->hide();
        // Copied into the lambda by value, so each potion reports its own index and one handler
        // can serve them all.
        const int which = static_cast<int>(i);
        potions[i]->potion_clicked.connect([this, which] { _on_HealPotion_potion_clicked(which); },
                                           this);
    }
    reward_card = make_child<Card>("RewardCard");
    reward_card->set_position(CARD_PLACE);
    reward_card->hide();
    open_card = make_child<Card>("OpenLootBoxCard");
    open_card->set_position(CARD_PLACE);
    leave_button = event_games::make_leave_button(*this, "SkipRewardButton");
    leave_button->button_pressed.connect([this] { _on_SkipRewardButton_pressed(); }, this);
    skip_rewards_button = make_child<StandardButton>("EVENT_LOOT_BOX_SKIP_REWARDS",
                                                     StandardButton::GrowDirections::GROW_BOTH,
                                                     "SkipRewardCardButton");
    skip_rewards_button->set_position(SKIP_REWARDS_POSITION);
    skip_rewards_button->hide();
    skip_rewards_button->button_pressed.connect([this] { _on_SkipRewardCardButton_pressed(); },
                                                this);
    // Last, so that its darkening lies over the table.
    spinning_card = make_child<SpinningCard>();
    spinning_card->set_position(CARD_PLACE);
    spinning_card->hide();
    spinning_card->spin_landing.connect([this] { on_spin_landing(); }, this);
    spinning_card->spin_animation_completed.connect([this] { on_spin_completed(); }, this);
}

void EventLootBox::_enter_tree() {
    // set_up connects signals, so it must run once even if the node enters the tree again; a
    // second run would connect the handlers twice.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventLootBox::set_up() {
    event_games::set_interaction_state(States::NO_INTERACTION);
    // The price in the hover text comes from the same LOOT_BOX_COST that is checked and charged on
    // a click.
    set_up_action_card(*open_card, *hover_controller, "EVENT_LOOT_BOX_HOVER_NAME",
                       engine::format_named(
                           Services::translate("EVENT_LOOT_BOX_HOVER_DESCRIPTION"),
                           {{"loot_box_cost", std::to_string(LOOT_BOX_COST)},
                            {"color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING)}}));
    tint_choice_card(*open_card, "green");
    open_card->card_clicked.connect([this] { _on_OpenLootBoxCard_clicked(); }, this);
    // The reward card is connected here for the whole visit, not per box; reward_card_takeable
    // decides whether a click on it counts.
    reward_card->add_to_group("choices");
    hover_controller->connect_item(*reward_card);
    reward_card->card_clicked.connect([this] { _on_RewardCard_clicked(); }, this);
    event_games::set_interaction_state(States::PLAYING);
    await_player("loot box: open a box or leave");
}

void EventLootBox::_on_OpenLootBoxCard_clicked() {
    // A box still open takes no second purchase, and says nothing about chips.
    if (box_open_ || leaving_) return;
    MacroController* run = run_controller();
    if (run == nullptr) return;
    // Holding exactly the cost is enough and leaves zero chips. A refusal changes nothing but the
    // error shown, so the card can be clicked again later.
    if (run->run_state().player_chips < LOOT_BOX_COST) {
        if (run->id_card != nullptr) run->id_card->show_not_enough_chips_error();
        return;
    }
    // Set before anything is charged or animated, so a second click on the card or on the leave
    // button is turned away while this box runs.
    box_open_ = true;
    ++count_loot_boxes_opened;
    release_decision();
    leave_button->hide();
    // One for the card and one for each potion. Each reward taken lowers it by one, and skipping
    // sets it straight to zero.
    number_rewards_left = 3;
    event_games::set_interaction_state(States::NO_INTERACTION);
    run->set_player_chips(run->run_state().player_chips - LOOT_BOX_COST);

    Services& services = Services::get();
    // The reward is settled here, before the spin starts, with the current deck as input. The spin
    // receives the same id, so it shows a result already drawn and has no influence on it.
    reward_card_id =
        services.cards.get_random_reward_card_id(true, run->run_state().deck.player_deck());
    // The widget was used for the previous box and may have been burnt there, so its surface is
    // restored before it gets a new id.
    reward_card->card_art_sprite->remove_distress_and_grime();
    reward_card->set_card_id(std::string_view(reward_card_id));

    put_away(*open_card);
    // The spinning card takes over the place of the card just put away, ten pixels higher.
    spinning_card->set_position(open_card->get_position() + Vector2(0, -10));
    spinning_card->start_spin_animation(reward_card_id, true);
    event_games::play_sound(&SoundEffect::LOOT_BOX_SPIN);
    for (size_t i = 0; i < potions.size(); ++i)
        fly_potion_in(*potions[i], POTION_PLACES[i]);
}

// Sends a potion from the common start to its place, darkened until on_spin_landing restores its
// colour. The heart is shown again because drinking the potion in an earlier box hid it.
void EventLootBox::fly_potion_in(HealPotion& potion, Vector2 place) {
    potion.set_position(POTION_START);
    potion.heart()->show();
    potion.set_modulate(engine::Color(0.2, 0.1, 0.1));
    potion.show();
    // Dividing by the speed shortens the flight: at speed 2 it takes half of POTION_FLIGHT_TIME.
    const double seconds = POTION_FLIGHT_TIME / event_games::animation_speed();
    const engine::ObjectId id = potion.get_instance_id();
    // Each axis has its own tween so the curves can differ: x overshoots its place and returns, y
    // moves evenly.
    auto axis = [&](bool x_axis, double to, engine::TransitionType trans) {
        auto tween = engine::create_tween(potion);
        tween
            ->tween_property(
                [id, x_axis, to] {
                    auto* p = engine::object_from_id_as<HealPotion>(id);
                    return p == nullptr ? to : (x_axis ? p->get_position().x : p->get_position().y);
                },
                [id, x_axis](double v) {
                    auto* p = engine::object_from_id_as<HealPotion>(id);
                    if (p == nullptr) return;
                    const Vector2 at = p->get_position();
                    // Writes one coordinate and keeps the current value of the other, so the two
                    // tweens do not undo each other: from (50, 80), an x step to 60 gives (60,
                    // 80).
                    p->set_position(x_axis ? Vector2(v, at.y) : Vector2(at.x, v));
                },
                to, seconds)
            .set_trans(trans)
            .set_ease(engine::EaseType::Out);
    };
    axis(true, place.x, engine::TransitionType::Back);
    axis(false, place.y, engine::TransitionType::Linear);
}

void EventLootBox::on_spin_landing() {
    for (HealPotion* potion : potions)
        potion->set_modulate(engine::Color(1, 1, 1));
}

void EventLootBox::on_spin_completed() {
    event_games::play_sound(&SoundEffect::LOOT_BOX_WIN);
    engine::RandomNumberGenerator& rng = Services::get().rng.rewards_rng;
    // Each potion gets a value from 1 to 4, both ends included, whether or not it will be drunk.
    // The number of draws per box therefore does not depend on what the player takes.
    for (HealPotion* potion : potions)
        potion->heal_value = static_cast<int>(rng.randi_range(1, 4));
    for (HealPotion* potion : potions)
        potion->is_clickable = true;
    // Until this point the rewards could not be clicked. The real reward card replaces the
    // spinning one at the same place, and the two flags below open it and the skip button to
    // clicks.
    event_games::set_interaction_state(States::PLAYING);
    skip_rewards_button->show();
    skip_rewards_button->enable_button();
    spinning_card->hide();
    reward_card->set_position(CARD_PLACE);
    reward_card->show();
    reward_card_takeable = true;
    rewards_offered_ = true;
    await_player("loot box: take the rewards or skip them");
}

void EventLootBox::_on_RewardCard_clicked() {
    if (!reward_card_takeable) return;
    MacroController* run = run_controller();
    if (run == nullptr) return;
    // Cleared before the animation starts, so a second click cannot add the card twice.
    reward_card_takeable = false;
    --number_rewards_left;
    // Counted up here and down in reward_animation_finished. Without it, taking the last reward
    // would let the table reset while this card is still flying.
    ++animating_;
    // The run deck changes at once; the flight that follows only shows it.
    run->run_state().deck.logically_add_card_to_deck(*reward_card);
    run->animate_adding_cards_to_deck({reward_card}, {[this] {
                                                          put_away(*reward_card);
                                                          reward_animation_finished();
                                                      },
                                                      this, "loot box: the card joins the deck"});
    if (number_rewards_left == 0) release_decision();
}

void EventLootBox::_on_HealPotion_potion_clicked(int which) {
    HealPotion* potion = potions[static_cast<size_t>(which)];
    MacroController* run = run_controller();
    if (!potion->is_clickable || run == nullptr) return;
    potion->is_clickable = false;
    --number_rewards_left;
    ++animating_;
    RunState& state = run->run_state();
    // Healing stops at the maximum: 18 hit points plus 4 with a maximum of 20 gives 20.
    const int healed =
        std::clamp(state.player_hitpoints + potion->heal_value, 0, state.player_max_hitpoints);
    // The run state is updated at once, while the ID card waits for the heart to arrive. With 10
    // hit points, potions of 2 and 3 drunk in quick succession carry 12 and then 15, so the later
    // heart shows the full sum.
    state.player_hitpoints = healed;
    if (number_rewards_left == 0) release_decision();

    engine::Sprite* heart = potion->heart();
    // The heart is a child of the potion, so the target is turned into the potion's coordinates: a
    // target at (20, 10) with the potion at (120, 100) gives (-100, -90).
    const Vector2 target = HEART_TARGET - potion->get_global_position();
    const engine::ObjectId heart_id = heart->get_instance_id();
    auto tween = engine::create_tween(*heart);
    tween
        ->tween_property(
            [heart_id, target] {
                auto* h = engine::object_from_id_as<engine::Sprite>(heart_id);
                return h != nullptr ? h->get_position() : target;
            },
            [heart_id](Vector2 p) {
                if (auto* h = engine::object_from_id_as<engine::Sprite>(heart_id))
                    h->set_position(p);
            },
            target, Services::get().system.MOVEMENT_TIME_LONG_SWEEPING)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::In);
    // Where the heart sits on the flask. It must be put back after the flight, because
    // reset_the_event moves the potions but not their hearts, and the next box would show it out
    // of place.
    const Vector2 heart_rest = heart->get_position();
    tween->finished.wait(
        [this, potion, heart, heart_rest, healed] {
            if (MacroController* controller = run_controller())
                if (controller->id_card != nullptr) controller->id_card->change_hitpoints(healed);
            heart->hide();
            heart->set_position(heart_rest);
            potion->hide();
            reward_animation_finished();
        },
        this, "loot box: a potion's heart reaches the hit points");
}

void EventLootBox::_on_SkipRewardCardButton_pressed() {
    // Skipping needs rewards on offer and at least one left. After the last one is taken, the box
    // closes through the running animations alone.
    if (!rewards_offered_ || number_rewards_left == 0) return;
    event_games::hide_after_this_input(*skip_rewards_button);
    // Forfeits what is left in one step. Rewards already taken are kept, and their animations
    // still count in animating_.
    number_rewards_left = 0;
    release_decision();
    for (HealPotion* potion : potions) {
        potion->is_clickable = false;
        potion->hide();
    }
    if (reward_card_takeable) {
        reward_card_takeable = false;
        // The burning card counts as one more running animation, so the box stays open until it
        // has burnt; its callback then closes the box, which is why this branch returns without
        // calling close_if_done.
        ++animating_;
        reward_card->burn_complete.wait(
            [this](Card* burnt) {
                put_away(*burnt);
                reward_animation_finished();
            },
            this, "loot box: the forfeited card burns");
        reward_card->start_burn_animation();
        return;
    }
    // With no card left to burn, this closes the box at once, unless a heart or the taken card is
    // still on its way; then the last animation to finish closes it.
    close_if_done();
}

void EventLootBox::reward_animation_finished() {
    if (animating_ > 0) --animating_;
    close_if_done();
}

void EventLootBox::close_if_done() {
    // After the last reward animation still running, whichever it is.
    if (number_rewards_left == 0 && animating_ == 0 && box_open_) reset_the_event();
}

void EventLootBox::reset_the_event() {
    // Clearing this flag makes the open card and the leave button count again.
    box_open_ = false;
    rewards_offered_ = false;
    ++boxes_closed;
    leave_button->show();
    leave_button->enable_button();
    skip_rewards_button->hide();
    reward_card->hide();
    reward_card->set_position(CARD_PLACE);
    for (size_t i = 0; i < potions.size(); ++i) {
        potions[i]->hide();
        potions[i]->set_position(POTION_PLACES[i]);
    }
    spinning_card->set_position(CARD_PLACE);
    // The open card is set down at the dealer and slid to its place, as if newly dealt. Nothing
    // waits for the slide, so its callback is empty.
    open_card->set_position(SystemParameters::DEALER_POSITION);
    open_card->show();
    move_cards_in_turn(*this, {open_card}, {CARD_PLACE},
                       {[] {}, this, "loot box: the next box is dealt"});
    await_player("loot box: open another box or leave");
}

void EventLootBox::_on_SkipRewardButton_pressed() {
    // The player cannot leave with a box open, so a paid box is taken or skipped first; leaving_
    // then blocks a second press and a new purchase.
    if (box_open_ || leaving_) return;
    leaving_ = true;
    leave_button->disable_button();
    release_decision();
    complete_event();
}

// Lists what a click would achieve now, using the same flags as the click handlers, so a new
// condition in a handler belongs here too.
std::vector<EventScene::ClickableThing> EventLootBox::clickable_things() const {
    std::vector<ClickableThing> things;
    if (leaving_ || is_completed()) return things;
    if (!box_open_) {
        const RunState* state = run();
        // The card is left out when the player cannot pay, since a click would only show the
        // error. Leaving is listed regardless, so a closed box offers at least one way on.
        if (state != nullptr && state->player_chips >= LOOT_BOX_COST && open_card->is_visible())
            things.push_back(
                {{"EVENT_LOOT_BOX_HOVER_NAME", card_click_point(*open_card)}, open_card});
        things.push_back(
            {{"EVENT_LEAVE_NAME", event_games::click_point(*leave_button)}, leave_button});
        return things;
    }
    // The list is empty while the spin runs and again while the last reward animations finish, as
    // nothing can be chosen then.
    if (!rewards_offered_ || number_rewards_left == 0) return things;
    if (reward_card_takeable)
        things.push_back({{"take_reward", card_click_point(*reward_card)}, reward_card});
    // Names count from one: index 0 becomes "potion_1". A potion already drunk is left out even
    // while its heart is still flying.
    for (size_t i = 0; i < potions.size(); ++i)
        if (potions[i]->is_clickable && potions[i]->is_visible())
            things.push_back(
                {{"potion_" + std::to_string(i + 1), potions[i]->click_point()}, potions[i]});
    things.push_back(
        {{"EVENT_LOOT_BOX_SKIP_REWARDS", event_games::click_point(*skip_rewards_button)},
         skip_rewards_button});
    return things;
}

}  // namespace game
