/*
 * Runs a game of go fish as a chain of animated steps, each started when the one before ends.
 * Pairs of equal cards are laid out, gathered into a pile and dealt to the player, then to the
 * gambler; after that the player asks with one hand card at a time until leaving. Cards dealt move
 * from deck_cards into a hand, and what remains there is the pile to fish from. Clicks are
 * governed by dealt_, asking_ and leaving_: asking_ stays set from a request until its outcome is
 * settled, and leaving_ stops the deal at its next step.
 */
#include "game/events/event_go_fish.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/render/nine_patch.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/card_game_steps.h"
#include "game/events/event_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;

namespace {

void set_grid_mode(bool on) {
    if (Services* services = Services::current())
        if (NavigationController* nav = services->navigation()) nav->set_grid_mode(on);
}

double animation_speed() {
    Services* services = Services::current();
    const double speed = services != nullptr ? services->settings.animation_speed : 1.0;
    return speed > 0 ? speed : 1.0;
}

}  // namespace

EventGoFish::EventGoFish() : EventScene("EventGoFish") {
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    id_card = make_child<IDCard>();
    id_card->set_position(ID_CARD_POSITION);
    skip_reward_button = make_child<StandardButton>(
        std::string(LEAVE_KEY), StandardButton::GrowDirections::GROW_BEGIN, "SkipRewardButton");
    skip_reward_button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    skip_reward_button->button_pressed.connect([this] { _on_SkipRewardButton_button_pressed(); },
                                               this);
}

// Draws by rejection: uniform indices are taken until one names an id the hand lacks. For a pile
// of A, A, B and a hand holding A, indices 0 and 1 are drawn again and 2 is returned, so the count
// of numbers used from the stream varies.
std::optional<size_t> EventGoFish::draw_hand_card(engine::RandomNumberGenerator& events_rng,
                                                  const std::vector<std::string>& pile,
                                                  const std::vector<std::string>& hand) {
    const auto in_hand = [&](const std::string& id) {
        return std::find(hand.begin(), hand.end(), id) != hand.end();
    };
    // Without this test the loop would never end once the hand holds every id in the pile. An
    // empty pile also passes all_of, so randi_range is not asked for the range 0 to -1.
    if (std::all_of(pile.begin(), pile.end(), in_hand)) return std::nullopt;
    size_t index = 0;
    do {
        index =
            static_cast<size_t>(events_rng.randi_range(0, static_cast<int64_t>(pile.size()) - 1));
    } while (in_hand(pile[index]));
    return index;
}

void EventGoFish::_enter_tree() {
    // The game is set up only once, even if the scene enters the tree again.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventGoFish::set_up() {
    card_game::request_no_interaction();
    // With no dialogue box there is no start line to dismiss, so the flag is set here;
    // wait_for_start_line() relies on this when it uses the controller unchecked.
    if (MacroController* controller = run_controller();
        controller != nullptr && controller->dialogue_manager)
        controller->dialogue_manager->dialogue_cleared.connect(
            [this] { on_DialogueManager_dialogue_cleared(); }, this);
    else
        is_dialogue_cleared = true;
    id_card->set_name(GAMBLER_NAME);
    id_card->set_portrait_frame(PORTRAIT_FRAME);

    Services& services = Services::get();
    RunState* state = run();
    const std::vector<std::string> deck =
        state != nullptr ? state->deck.player_deck() : std::vector<std::string>{};
    for (int pair = 0; pair < num_pairs; ++pair) {
        const std::string id = services.cards.get_random_reward_card_id(true, deck);
        // Both copies share one id, which is what lets a card of the player's match one of the
        // gambler's.
        for (int copy = 0; copy < 2; ++copy) {
            auto* card = make_child<Card>("GoFishCard");
            card->set_card_id(id);
            card->add_to_group("choices");
            // Owned by this screen rather than the hover controller, so on_Card_clicked() removes
            // it together with the asking handler.
            card->card_clicked.connect([this] { hover_controller->_on_Card_clicked(); }, this);
            card->set_position(SystemParameters::DEALER_POSITION);
            deck_cards.push_back(card);
        }
    }
    // Places are fixed before any card moves. The third card, i = 2, goes to left_margin + 2 *
    // LAYOUT_STEP, give or take 2, and to LAYOUT_Y, give or take 5. The jitter uses
    // incidental_rng, so it takes no numbers from events_rng, which picks the cards dealt and
    // fished.
    auto& jitter = services.rng.incidental_rng;
    for (size_t i = 0; i < deck_cards.size(); ++i) {
        const double x = left_margin + static_cast<double>(i) * LAYOUT_STEP +
                         static_cast<double>(jitter.randi_range(-2, 2));
        const double y = LAYOUT_Y + static_cast<double>(jitter.randi_range(-5, 5));
        layout_.push_back({x, y});
    }
    lay_out(0);
}

void EventGoFish::lay_out(size_t index) {
    if (leaving_) return;
    if (index >= deck_cards.size()) {
        wait_for_start_line();
        return;
    }
    Card* card = deck_cards[index];
    card_game::move_card(*card, layout_[index], true,
                         {[this, card, index] {
                              // Hover handlers are added once the card has landed, with
                              // hover_controller as their owner so that gather() can remove them
                              // by owner.
                              card->card_hover_started.connect(
                                  [this](Card* c) { hover_controller->_on_Card_hover_started(c); },
                                  hover_controller);
                              card->card_hover_ended.connect(
                                  [this](Card* c) { hover_controller->_on_Card_hover_ended(c); },
                                  hover_controller);
                              lay_out(index + 1);
                          },
                          this, "go fish: a pair is laid out"});
}

void EventGoFish::wait_for_start_line() {
    const auto go_on = [this] {
        if (leaving_) return;
        set_grid_mode(true);
        card_game::request_no_interaction();
        gather(0);
    };
    if (is_dialogue_cleared) {
        get_tree()
            ->create_timer(SystemParameters::CONST_DELAY_TIME_MEDIUM)
            ->timeout.wait(go_on, this, "go fish: a look at the pairs");
        return;
    }
    // Input is opened so the player can dismiss the line; go_on closes it again before the cards
    // are gathered.
    card_game::request_playing();
    MacroController* controller = run_controller();
    controller->dialogue_manager->dialogue_cleared.wait(go_on, this,
                                                        "go fish: the start line is read");
}

void EventGoFish::gather(size_t index) {
    if (leaving_) return;
    if (index >= deck_cards.size()) {
        deal_hand(true, 0);
        return;
    }
    Card* card = deck_cards[index];
    // Ends any hover while the controller is still connected; after the disconnects below it would
    // not hear of it.
    card->card_hover_ended.emit(card);
    card->card_hover_started.disconnect_owner(hover_controller);
    card->card_hover_ended.disconnect_owner(hover_controller);
    card->remove_from_group("navigatable_node");
    // Integer division raises the pile by 1 for every four cards: indices 0 to 3 lie at
    // PILE_POSITION.y, 4 to 7 one unit above.
    const Vector2 place{PILE_POSITION.x, PILE_POSITION.y - static_cast<double>(index / 4)};
    card->flip_animation_player->set_speed_scale(animation_speed());
    card->flip_animation_player->play("card_hide_animation");
    card_game::move_card(
        *card, place, false,
        {[this, index] { gather(index + 1); }, this, "go fish: a card joins the pile"});
}

// Deals card n of one hand and goes on with n + 1 when it lands. The player's hand is finished
// first, then the gambler's, then after_hands() opens play. One hand never gets two cards of the
// same id, but each hand may hold one copy of a pair.
void EventGoFish::deal_hand(bool player, int n) {
    if (leaving_) return;
    std::vector<Card*>& hand = player ? player_cards : opponent_cards;
    std::vector<std::string> pile_ids, hand_ids;
    for (Card* c : deck_cards)
        pile_ids.push_back(c->card_id);
    for (Card* c : hand)
        hand_ids.push_back(c->card_id);
    // The hand size is tested first, so a full hand uses no random number. A hand also ends short
    // when the pile has no id new to it.
    const std::optional<size_t> index =
        n < hand_size ? draw_hand_card(Services::get().rng.events_rng, pile_ids, hand_ids)
                      : std::nullopt;
    if (!index) {
        if (player)
            deal_hand(false, 0);
        else
            after_hands();
        return;
    }
    Card* card = deck_cards[*index];
    // Taken out of the pile so that no later deal or fishing can pick it again.
    deck_cards.erase(deck_cards.begin() + static_cast<std::ptrdiff_t>(*index));
    hand.push_back(card);
    // Raised, and made the last child, so that it passes over the other cards; the z index returns
    // to 0 on landing.
    card->set_z_index(1);
    move_child(card, get_child_count() - 1);
    if (player) {
        card->flip_animation_player->play("card_flip_animation");
    } else {
        card->shroud_card();
    }
    const Vector2 start = player ? PLAYER_HAND_START : GAMBLER_HAND_START;
    const Vector2 place{start.x + (player ? player_hand_gap : hand_gap) * n, start.y};
    card_game::move_card(*card, place, false,
                         {[this, card, player, n] {
                              card->card_hover_started.connect(
                                  [this](Card* c) { hover_controller->_on_Card_hover_started(c); },
                                  hover_controller);
                              card->card_hover_ended.connect(
                                  [this](Card* c) { hover_controller->_on_Card_hover_ended(c); },
                                  hover_controller);
                              card->add_to_group("navigatable_node");
                              card->set_z_index(0);
                              deal_hand(player, n + 1);
                          },
                          this, "go fish: a hand card is dealt"});
}

void EventGoFish::after_hands() {
    if (leaving_) return;
    // Asking is connected only after both hands are dealt; until then a click reaches just the
    // hover controller.
    for (Card* card : player_cards)
        card->card_clicked.connect([this, card] { on_Card_clicked(card); }, this);
    dealt_ = true;
    // The wait for the player lasts over all requests and is released only by the leave button.
    await_player("go fish: the player asks for a card or leaves");
    card_game::request_playing();
}

void EventGoFish::say(std::string_view line) {
    MacroController* controller = run_controller();
    if (controller != nullptr && controller->dialogue_manager != nullptr)
        controller->dialogue_manager->set_dialogue_text(line);
}

void EventGoFish::on_Card_clicked(Card* card) {
    if (!dealt_ || asking_ || leaving_) return;
    // A hand card can be used to ask once. It stays in player_cards afterwards, so the slot
    // numbers of the others do not shift.
    if (std::find(player_cards.begin(), player_cards.end(), card) == player_cards.end() ||
        std::find(asked_.begin(), asked_.end(), card) != asked_.end())
        return;
    // Drops both click handlers this screen owns on the card: the hover one from set_up() and the
    // asking one from after_hands().
    card->card_clicked.disconnect_owner(this);
    asked_.push_back(card);
    asking_ = true;
    card_game::request_no_interaction();
    card_game::move_card(*card, ASK_POSITION, false,
                         {[this, card] { answer(card); }, this, "go fish: the card asked for"});
}

void EventGoFish::answer(Card* asked) {
    // The gambler's hand was dealt without repeated ids, so there is at most one match.
    const auto match = std::find_if(opponent_cards.begin(), opponent_cards.end(),
                                    [&](Card* c) { return c->card_id == asked->card_id; });
    if (match == opponent_cards.end()) {
        fish(asked);
        return;
    }
    // Read before the erase, which invalidates the iterator. Once erased, the card cannot answer
    // another request.
    Card* theirs = *match;
    opponent_cards.erase(match);
    say(MATCH_LINE);
    theirs->reveal_card();
    const double pause = Services::get().system.DELAY_TIME_SHORT;
    card_game::move_card(*theirs, ANSWER_POSITION, false,
                         {[this, asked, theirs, pause] {
                              get_tree()->create_timer(pause)->timeout.wait(
                                  [this, asked, theirs] {
                                      // The player gains the very card used to ask; the gambler's
                                      // copy is burned.
                                      card_game::burn_and_hide(*theirs, {});
                                      add_to_deck(asked);
                                  },
                                  this, "go fish: the gambler hands over his card");
                          },
                          this, "go fish: the gambler's card comes out"});
}

// The card used to ask is burned, and one from the pile goes to the run deck instead. Input stays
// closed through the pauses, until add_to_deck() finishes or the pile proves empty.
void EventGoFish::fish(Card* asked) {
    say(FISH_LINE);
    card_game::burn_and_hide(*asked, {});
    const double pause = Services::get().system.DELAY_TIME_SHORT;
    get_tree()->create_timer(pause)->timeout.wait(
        [this, pause] {
            // With an empty pile the turn ends with nothing gained. Input has to be reopened here
            // because add_to_deck() will not run.
            if (deck_cards.empty()) {
                asking_ = false;
                card_game::request_playing();
                return;
            }
            // Unlike the deal, this draw is not filtered: a card whose id is already in the
            // player's hand may come up. Three cards left give indices 0 to 2.
            const auto index = static_cast<size_t>(Services::get().rng.events_rng.randi_range(
                0, static_cast<int64_t>(deck_cards.size()) - 1));
            Card* fished = deck_cards[index];
            deck_cards.erase(deck_cards.begin() + static_cast<std::ptrdiff_t>(index));
            fished->set_z_index(1);
            move_child(fished, get_child_count() - 1);
            fished->flip_animation_player->play("card_flip_animation");
            card_game::move_card(*fished, ANSWER_POSITION, false,
                                 {[this, fished, pause] {
                                      fished->set_z_index(0);
                                      get_tree()->create_timer(pause)->timeout.wait(
                                          [this, fished] { add_to_deck(fished); }, this,
                                          "go fish: a look at the card fished");
                                  },
                                  this, "go fish: a card is fished from the pile"});
        },
        this, "go fish: go fish");
}

void EventGoFish::add_to_deck(Card* card) {
    MacroController* controller = run_controller();
    // Runs after the animation, so the run deck changes and input reopens only when the card has
    // arrived. The controller is looked up again at that point instead of being captured.
    const auto done = [this, card] {
        if (MacroController* c = run_controller())
            c->run_state().deck.logically_add_card_to_deck(*card);
        asking_ = false;
        card_game::request_playing();
    };
    if (controller == nullptr) {
        card->hide();
        done();
        return;
    }
    controller->animate_adding_cards_to_deck({card},
                                             {done, this, "go fish: the card joins the deck"});
}

void EventGoFish::_on_SkipRewardButton_button_pressed() {
    // A press during a request is ignored, because the steps still running would go on to use the
    // card and reopen input. A press during the deal is not refused: the leaving_ tests then end
    // the chain of steps.
    if (leaving_ || asking_) return;
    leaving_ = true;
    release_decision();
    set_grid_mode(false);
    skip_reward_button->disable_button();
    std::vector<Card*> on_table;
    // Hidden cards, such as burned ones, are left out. The list is reversed below so that later
    // children, drawn on top, go back first.
    for (engine::Node* child : get_children()) {
        auto* card = dynamic_cast<Card*>(child);
        if (card != nullptr && card->is_in_group("choices") && card->is_visible())
            on_table.push_back(card);
    }
    std::reverse(on_table.begin(), on_table.end());
    collect(std::move(on_table), 0);
}

void EventGoFish::collect(std::vector<Card*> cards, size_t index) {
    // Also reached at once when no card is left on the table, so the event completes either way.
    if (index >= cards.size()) {
        complete_event();
        return;
    }
    // Fetched before the lambda takes over the vector. The lambda is mutable so that it can pass
    // the list on by moving it instead of copying it.
    Card* card = cards[index];
    card_game::move_card(*card, SystemParameters::DEALER_POSITION, true,
                         {[this, cards = std::move(cards), index]() mutable {
                              collect(std::move(cards), index + 1);
                          },
                          this, "go fish: the cards go back to the dealer"});
}

Vector2 EventGoFish::leave_button_point() const {
    // Uses the centre of the visible frame; if the button has no such child, its own position
    // serves.
    if (const auto* frame =
            dynamic_cast<const engine::NinePatch*>(skip_reward_button->get_node("NineSlice")))
        return frame->get_global_position() + frame->get_size() / 2.0;
    return skip_reward_button->get_global_position();
}

std::vector<EventScene::ClickableThing> EventGoFish::clickable_things() const {
    // The same three flags make on_Card_clicked() refuse a card, so nothing is offered that a
    // click would not do.
    if (!dealt_ || asking_ || leaving_) return {};
    std::vector<ClickableThing> things;
    // Names follow the slot in player_cards: in a hand of three with card 1 already used, the list
    // is ask_0, ask_2 and leave.
    for (size_t n = 0; n < player_cards.size(); ++n) {
        const Card* card = player_cards[n];
        if (std::find(asked_.begin(), asked_.end(), card) != asked_.end()) continue;
        // The hand reaches below the canvas: a point on its visible top.
        things.push_back(
            {{"ask_" + std::to_string(n), card->get_global_position() + Vector2(28, 16)}, card});
    }
    things.push_back({{"leave", leave_button_point()}, skip_reward_button});
    return things;
}

}  // namespace game
