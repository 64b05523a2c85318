/*
 * Deals cards onto a choice screen, waits for the player to click one, and passes the click to the
 * action that belongs to the container the card sits in. Containers are built hidden; showing one
 * frees the others, so member pointers to them can become null. Deals are counted, and a click
 * that arrives while cards are still travelling is queued until the last deal has ended. Two flags
 * guard the flow: handling_ while a click is being worked on and ended_ once the screen is
 * closing; the interaction state and the player wait follow them. Cards are remembered by object
 * id wherever a callback may outlive them.
 */
#include "game/run/choice_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/choice_ui_assets.h"
#include "game/run/floor_land_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/hover_controller.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_material.h"
#include "game/widgets/id_card.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;

namespace {

// Twenty corners stand 18 degrees apart, which sets how closely the hover polygon follows the
// round edge of a chip.
constexpr int kCircleSegments = 20;

// Walks once round the circle from its rightmost point. With centre (0, 0) and radius 10, i = 0
// gives (10, 0) and i = 5 gives about (0, 10). The first point is not repeated at the end, so the
// polygon's user has to close it.
std::vector<Vector2> disc(Vector2 centre, double radius) {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<Vector2> points;
    for (int i = 0; i < kCircleSegments; ++i) {
        const double a = 2 * kPi * i / kCircleSegments;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

}  // namespace

ChoiceUI::ChoiceUI() : ChoiceUI(Services::get()) {}

ChoiceUI::ChoiceUI(Services& services, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    for (const FloorLandCard& floor : FLOOR_LAND_CARDS)
        custom_card_sprite_frames_dictionary.emplace(std::string(floor.floor), floor.frame);
    mystery_card_reveal_price = EventParameters::MYSTERY_CARD_REWARD_REVEAL_PRICE;
    card_y = SystemParameters::ONE_CARD_CHOICE_START_POSITION.y;
    // The children are built here and not on entering the tree, so the owner can use the buttons
    // and containers as soon as the object exists. The services must be ready by then, as the
    // explanation label takes its font from them.
    build_children();
}

ChoiceUI::~ChoiceUI() {
    player_wait_.release();
}

// --- the layout ---

StandardButton* ChoiceUI::make_button(engine::Node* parent, std::string_view caption,
                                      std::string_view name) {
    auto* button = parent->make_child<StandardButton>(
        std::string(caption), StandardButton::GrowDirections::GROW_BEGIN, std::string(name));
    // Buttons start hidden, because the skip button lives among the generics, which stay visible
    // on every screen. Buttons inside a hidden container are shown again right after they are made
    // and then appear together with it.
    button->hide();
    return button;
}

// Builds the generics, which every screen shares, and one hidden container per kind of screen.
// Only the generics join "do_not_delete" here; a container joins when show_only picks it, and the
// ones not picked are freed. The names given to the containers matter, because handle_click
// chooses its action by them.
void ChoiceUI::build_children() {
    generics = make_child<engine::Node2D>("Generics");
    generics->add_to_group("do_not_delete");
    hover_panel =
        generics->make_child<HoverController>(TooltipServices::from_current(), "HoverPanel");
    explanation_label = generics->make_child<engine::RichLabel>("ExplanationLabel");
    explanation_label->set_font(services_.fonts.font_pixel_5_9);
    explanation_label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    explanation_label->set_position(EXPLANATION_LABEL_POSITION);
    explanation_label->set_size(EXPLANATION_LABEL_SIZE);
    skip_reward_button = make_button(generics, SKIP_REWARD_CAPTION, "SkipRewardButton");
    skip_reward_button->button_pressed.connect([this] { _on_SkipRewardButton_button_pressed(); },
                                               this);
    deck_confirm_button = generics->make_child<StandardButton>(
        std::string(CONFIRM_DECK_CAPTION), StandardButton::GrowDirections::GROW_BOTH,
        "DeckConfirmButton");
    deck_confirm_button->set_position(DECK_CONFIRM_BUTTON_POSITION);
    deck_confirm_button->hide();
    deck_confirm_button->button_pressed.connect([this] { _on_DeckConfirmButton_button_pressed(); },
                                                this);
    back_button = generics->make_child<SmallButton>("back", "BackButton");
    back_button->set_position(BACK_BUTTON_POSITION);
    back_button->hide();
    back_button->pressed.connect([this] { _on_BackButton_pressed(); }, this);

    shop = make_child<engine::Node2D>("Shop");
    shop->hide();
    shop_finished_button = make_button(shop, LEAVE_SHOP_CAPTION, "ShopFinishedButton");
    shop_finished_button->show();
    shop_finished_button->button_pressed.connect(
        [this] { _on_ShopFinishedButton_button_pressed(); }, this);
    shop_id_card = shop->make_child<IDCard>();
    shop_id_card->set_position(DEALER_ID_CARD_POSITION);
    shop_choice = shop->make_child<engine::Node2D>("ShopChoice");
    // The place table is read with the same index as the card array, so it needs at least as many
    // entries. Names count from one: index 0 becomes "ShopCard1".
    for (size_t i = 0; i < shop_cards.size(); ++i) {
        shop_cards[i] = shop_choice->make_child<Card>("ShopCard" + std::to_string(i + 1));
        shop_cards[i]->set_position(SHOP_PLACES[i]);
    }

    reward_card_choice = make_child<engine::Node2D>("RewardCardChoice");
    reward_card_choice->hide();
    for (size_t i = 0; i < reward_cards.size(); ++i) {
        reward_cards[i] = reward_card_choice->make_child<Card>("Reward" + std::to_string(i + 1));
        reward_cards[i]->set_position(REWARD_PLACES[i]);
    }

    starting_suit_choice = make_child<engine::Node2D>("StartingSuitChoice");
    starting_suit_choice->hide();
    animation_position_helper = make_child<engine::Node2D>("AnimationPositionHelper");
    animation_position_helper->hide();
    land_card_choice = make_child<engine::Node2D>("LandCardChoice");
    land_card_choice->hide();
    title_card_choice = make_child<engine::Node2D>("TitleCardChoice");
    title_card_choice->hide();

    new_game_pressed_animated_sprite =
        make_child<engine::AnimatedSprite>("NewGamePressedAnimatedSprite");
    new_game_pressed_animated_sprite->set_centered(false);
    new_game_pressed_animated_sprite->set_sprite_frames(choice_ui_assets::new_game_hold());
    new_game_pressed_animated_sprite->hide();
    new_game_pressed_animated_sprite->animation_finished.connect(
        [this] { _on_NewGamePressedAnimatedSprite_animation_finished(); }, this);

    test_choice = make_child<engine::Node2D>("TestChoice");
    test_choice->hide();
    test_finished_button =
        make_button(test_choice, LEAVE_TESTING_ROOM_CAPTION, "TestFinishedButton");
    test_finished_button->show();
    // Above the testing room's last row of cards.
    test_finished_button->set_z_index(2);
    test_finished_button->button_pressed.connect(
        [this] { _on_TestFinishedButton_button_pressed(); }, this);
}

// The parent is kept as a plain node, since this screen can also hang under an owner that is no
// run controller; run_controller makes the check when a run is needed.
void ChoiceUI::_enter_tree() {
    macro_controller = get_parent();
    // Nothing is picked before the screen's cards have arrived; each show operation asks for
    // PLAYING when they have.
    request_state(States::NO_INTERACTION);
    // The null test matters when the node enters a tree after remove_unshown_cards has run: the
    // shop and testing room buttons go with their containers and their pointers are then null.
    for (StandardButton* button : {shop_finished_button, skip_reward_button, test_finished_button})
        if (button != nullptr)
            button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
}

namespace {

// Gives the text that the player wait carries while a decision is open. NONE leaves the switch and
// gets the general text, though update_player_wait asks only while a screen is set.
const char* waited_for(ChoiceUI::Screen screen) {
    using Screen = ChoiceUI::Screen;
    switch (screen) {
        case Screen::STARTING_DECK:
            return "a starting deck to be picked";
        case Screen::REWARDS:
            return "a reward to be taken or skipped";
        case Screen::SHOP:
            return "a card to be bought or the shop left";
        case Screen::LAND_CARDS:
            return "the next floor to be chosen";
        case Screen::TITLE:
            return "a title card to be picked";
        case Screen::TESTING_ROOM:
            return "the testing room to be left";
        case Screen::NONE:
            break;
    }
    return "the choice screen's answer";
}

}  // namespace

void ChoiceUI::_exit_tree() {
    player_wait_.release();
}

// Brings the wait token into line with screen_, handling_ and ended_, so it has to be called after
// a change to one of them. A wait exists only while a screen is up and no click is being handled.
// A token that is already pending is kept, along with the text it was made with.
void ChoiceUI::update_player_wait() {
    const bool waiting = screen_ != Screen::NONE && !handling_ && !ended_;
    if (!waiting) {
        player_wait_.release();
    } else if (!player_wait_.is_pending()) {
        player_wait_ = engine::WaitToken(this, waited_for(screen_), engine::WaitKind::Decision);
    }
}

// --- reaching the services and the owner ---

MacroController* ChoiceUI::run_controller() const {
    // Gives null when the parent is of another type, for example a title screen, so callers have
    // to test the result.
    return dynamic_cast<MacroController*>(macro_controller);
}

// Reaches the run's state through the parent. Without a run controller it logs an error and
// returns null, and the caller must then leave the run's data alone.
RunState* ChoiceUI::run() const {
    MacroController* controller = run_controller();
    if (controller == nullptr) {
        engine::print_error(
            "choice screen: its parent is no run controller; the run is left as it is");
        return nullptr;
    }
    return &controller->run_state();
}

void ChoiceUI::request_state(States state) {
    if (InteractionState* interaction = services_.interaction_state())
        interaction->set_interaction_state(state);
}

double ChoiceUI::movement_time_short() const {
    return services_.system.MOVEMENT_TIME_SHORT;
}

double ChoiceUI::movement_time_medium() const {
    return services_.system.MOVEMENT_TIME_MEDIUM;
}

double ChoiceUI::movement_time_long() const {
    return services_.system.MOVEMENT_TIME_LONG_SWEEPING;
}

void ChoiceUI::play_movement_sound() {
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_movement_sound(services_.sounds.SHOVE, true);
}

void ChoiceUI::hide_pointer_tooltip() {
    if (Cursor* cursor = services_.cursor()) cursor->hide_hover_nodes();
}

// --- texts and containers ---

void ChoiceUI::set_explanation_label_text(std::string_view text) {
    // The text is translated before the centring tags go round it, so the translation lookup sees
    // the bare text.
    explanation_label->set_text("[center]" + Services::translate(text) + "[/center]");
}

// The container has to join the group before the clean-up, which would otherwise free it too. It
// stays in the group afterwards. Containers that were not shown are gone after this call and their
// pointers are null, so the argument must be one that still exists.
void ChoiceUI::show_only(engine::Node2D* container) {
    container->add_to_group("do_not_delete");
    remove_unshown_cards();
    container->show();
}

// Frees the direct children outside "do_not_delete", including loose cards such as difficulty
// chips. The member pointers are cleared before queue_free, and those to nodes inside a container
// go with it: dropping the shop also clears its ID card, its button and its card array. Code that
// runs later can thus test for null instead of meeting a freed node.
void ChoiceUI::remove_unshown_cards() {
    for (engine::Node* child : get_children()) {
        if (child->is_in_group("do_not_delete") || child->is_queued_for_deletion()) continue;
        if (child == shop) {
            shop = nullptr;
            shop_choice = nullptr;
            shop_id_card = nullptr;
            shop_finished_button = nullptr;
            shop_cards = {};
        } else if (child == reward_card_choice) {
            reward_card_choice = nullptr;
            reward_cards = {};
        } else if (child == starting_suit_choice) {
            starting_suit_choice = nullptr;
        } else if (child == animation_position_helper) {
            animation_position_helper = nullptr;
        } else if (child == land_card_choice) {
            land_card_choice = nullptr;
        } else if (child == title_card_choice) {
            title_card_choice = nullptr;
        } else if (child == new_game_pressed_animated_sprite) {
            new_game_pressed_animated_sprite = nullptr;
        } else if (child == test_choice) {
            test_choice = nullptr;
            test_finished_button = nullptr;
        }
        child->queue_free();
    }
}

// Collects the cards directly under the container, in child order. Nodes of other types and cards
// already queued for deletion are left out; a null container, as after the clean-up, gives an
// empty list.
std::vector<Card*> ChoiceUI::cards_of(const engine::Node* container) {
    std::vector<Card*> cards;
    if (container == nullptr) return cards;
    for (engine::Node* child : container->get_children())
        if (auto* card = dynamic_cast<Card*>(child);
            card != nullptr && !card->is_queued_for_deletion())
            cards.push_back(card);
    return cards;
}

// Turns remembered ids back into cards, keeping their order and dropping those that no longer
// exist. The result can be shorter than the input, so its indexes need not match those of the id
// list.
std::vector<Card*> ChoiceUI::alive(const std::vector<engine::ObjectId>& ids) {
    std::vector<Card*> cards;
    for (engine::ObjectId id : ids)
        if (Card* card = engine::object_from_id_as<Card>(id)) cards.push_back(card);
    return cards;
}

std::vector<Card*> ChoiceUI::starting_card_objects() const {
    return alive(starting_cards);
}

// Difficulty chips hang directly under this node and not in a container, so they are picked out by
// their group.
std::vector<Card*> ChoiceUI::difficulty_chips() const {
    std::vector<Card*> chips;
    for (engine::Node* child : get_children())
        if (auto* card = dynamic_cast<Card*>(child); card != nullptr &&
                                                     card->is_in_group("difficulty_chip") &&
                                                     !card->is_queued_for_deletion())
            chips.push_back(card);
    return chips;
}

// --- custom cards and wiring ---

Card* ChoiceUI::instance_a_custom_card(engine::Node* parent, std::string_view name, Vector2 pos,
                                       engine::TextureRef card_art,
                                       engine::TextureRef card_highlight_sprite, bool is_land,
                                       bool is_chip) {
    // Land wins if both flags are set. A difficulty chip cannot be asked for through these flags;
    // it needs make_custom_card with its own shape.
    const Shape shape = is_land ? Shape::LAND : is_chip ? Shape::CHIP : Shape::CARD;
    return make_custom_card(parent, name, pos, card_art, card_highlight_sprite, shape);
}

// Builds a card from given pictures. The hover bubble is connected here but no click handler is,
// so the caller has to add one if the card is to be picked.
Card* ChoiceUI::make_custom_card(engine::Node* parent, std::string_view name, Vector2 pos,
                                 const engine::TextureRef& art, const engine::TextureRef& highlight,
                                 Shape shape) {
    Card* card = parent->make_child<Card>();
    card->set_card_name(std::string(name));
    card->set_card_description("");
    card->show_value = false;
    card->input_glyph_position_offset = CUSTOM_CARD_GLYPH_OFFSET;

    // The picture on its own copy of the card shader, with the no-wear frames and the unburnt
    // frame: a custom card shows no wear.
    CardArtSprite* sprite = card->card_art_sprite;
    const CardArt* store = services_.card_art();
    // Setting parameters on the shared material would change the look of the other cards that use
    // it, hence the duplicate. Without a store, or without its material, a new shader material is
    // made; without a store the three wear textures are also left unset.
    auto material = store != nullptr && store->super_shader_material
                        ? store->super_shader_material->duplicate()
                        : make_card_super_shader();
    // An index outside the list, or an empty list, gives an empty texture reference instead of a
    // read past the end.
    auto frame = [](const std::vector<engine::TextureRef>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size()
                   ? list[static_cast<size_t>(index)]
                   : engine::TextureRef{};
    };
    if (store != nullptr) {
        material->set_param("distress_texture",
                            frame(store->card_distress_array, SystemParameters::NO_DISTRESS_FRAME));
        material->set_param("grime_texture",
                            frame(store->card_grime_array, SystemParameters::NO_GRIME_FRAME));
        material->set_param("burn_texture", frame(store->card_burn_array, 0));
    }
    sprite->set_material(material);
    sprite->set_texture(art);
    sprite->distress_frame = SystemParameters::NO_DISTRESS_FRAME;
    sprite->distress_flip_h = false;
    sprite->distress_flip_v = false;
    sprite->grime_frame = SystemParameters::NO_GRIME_FRAME;
    sprite->grime_flip_h = false;
    sprite->grime_flip_v = false;

    // An empty highlight leaves the card with the highlight picture it was built with.
    if (highlight) card->highlight_sprite->set_texture(highlight);
    // is_land does more than mark the look: deal_cards and collect_cards read it to choose between
    // the two dealer positions, so it must be set before the card is dealt.
    if (shape == Shape::LAND) {
        card->is_land = true;
        sprite->set_position(LAND_ART_CENTRE);
        card->lock_icon_sprite->lock_end_position.x = LAND_LOCK_END_X;
    } else if (shape == Shape::CHIP || shape == Shape::DIFFICULTY_CHIP) {
        card->highlight_sprite->set_position({0, 0});
    }
    set_hover_shape(*card, shape);

    hover_panel->connect_item(*card);
    card->add_to_group("choices");
    card->set_position(pos);
    return card;
}

// Replaces the hover area's shapes to fit the picture. An ordinary card returns before the
// clearing and keeps the shape it came with; for the others the old shapes go first, or the
// pointer would still hit the card's former outline.
void ChoiceUI::set_hover_shape(Card& card, Shape shape) const {
    if (shape == Shape::CARD) return;
    engine::HoverArea* area = card.hover_area;
    area->clear_shapes();
    switch (shape) {
        case Shape::LAND:
            // The rectangle is given by its corner, so half the size is taken off the centre:
            // centre (10, 20) with size (40, 60) starts at (-10, -10).
            area->add_rect({LAND_SHAPE_CENTRE - LAND_SHAPE_SIZE / 2.0, LAND_SHAPE_SIZE});
            break;
        case Shape::CHIP:
            area->add_polygon(disc(CHIP_SHAPE_CENTRE, CHIP_SHAPE_RADIUS));
            break;
        case Shape::DIFFICULTY_CHIP:
            area->add_polygon(disc(CHIP_SHAPE_CENTRE, DIFFICULTY_CHIP_SHAPE_RADIUS));
            break;
        case Shape::CARD:
            break;
    }
}

// Connects a card that already exists to the bubble and the "choices" group. Pass false for the
// flag when the card needs a click handler other than the common one.
void ChoiceUI::wire_card(Card& card, bool to_click_handler) {
    hover_panel->connect_item(card);
    card.add_to_group("choices");
    if (to_click_handler) connect_click(card);
}

void ChoiceUI::connect_click(Card& card) {
    connect_card_click(card, [this](Card* c) { _on_Card_clicked(c); });
}

// The closure holds the card's id and looks it up on each click, so a card that has been freed is
// never handed to the handler. Registering this object as the owner is what lets cut_links remove
// the connection later.
void ChoiceUI::connect_card_click(Card& card, std::function<void(Card*)> handler) {
    const engine::ObjectId id = card.get_instance_id();
    card.card_clicked.connect(
        [id, handler = std::move(handler)] {
            if (Card* c = engine::object_from_id_as<Card>(id)) handler(c);
        },
        this);
}

// The hover is ended first, while the card is still connected, so that no bubble stays open for a
// card that can no longer report the pointer leaving. disconnect_owner then removes the
// connections registered under this object, click handlers included.
void ChoiceUI::cut_links(Card& card) {
    hover_panel->_on_Card_hover_ended(&card);
    hover_panel->disconnect_item(card);
    card.card_clicked.disconnect_owner(this);
    card.card_pressed.disconnect_owner(this);
    card.card_hover_started.disconnect_owner(this);
    card.card_hover_ended.disconnect_owner(this);
}

// --- movements ---

uint64_t ChoiceUI::deal_cards(const std::vector<Card*>& cards,
                              const std::vector<Vector2>& end_positions,
                              std::function<void()> on_completed) {
    // Every card jumps to its dealer position first, even one that has no end position and will
    // not travel.
    for (Card* card : cards)
        card->set_position(card->is_land ? SystemParameters::LAND_CARD_DEALER_POSITION
                                         : SystemParameters::DEALER_POSITION);
    return run_sequence(cards, end_positions, true, std::move(on_completed));
}

// Moves cards from where they stand. It does not count as a deal, so its end neither asks for
// PLAYING nor releases queued work.
uint64_t ChoiceUI::move_cards(const std::vector<Card*>& cards,
                              const std::vector<Vector2>& end_positions,
                              std::function<void()> on_completed) {
    return run_sequence(cards, end_positions, false, std::move(on_completed));
}

uint64_t ChoiceUI::collect_cards(const std::vector<Card*>& cards,
                                 std::function<void()> on_completed) {
    std::vector<Vector2> ends;
    for (Card* card : cards)
        ends.push_back(card->is_land ? SystemParameters::LAND_CARD_DEALER_POSITION
                                     : SystemParameters::DEALER_POSITION);
    return move_cards(cards, ends, std::move(on_completed));
}

// Shared by deals and plain moves. Cards and positions are paired by index and the surplus of the
// longer list is ignored: five cards with three positions move three. With nothing to move, the
// completion runs before this returns, so the caller does not have the sequence id yet.
uint64_t ChoiceUI::run_sequence(const std::vector<Card*>& cards,
                                const std::vector<Vector2>& end_positions, bool deal,
                                std::function<void()> on_completed) {
    const uint64_t id = next_sequence_++;
    // Counted before the check for an empty list, because sequence_finished counts every deal down
    // again, the empty one too.
    if (deal) deal_started();
    const size_t n = std::min(cards.size(), end_positions.size());
    if (n == 0) {
        sequence_finished(deal, on_completed);
        return id;
    }
    auto tween = engine::create_tween(*this);
    const double duration = movement_time_short();
    for (size_t i = 0; i < n; ++i) {
        // One shove at the start of every move.
        tween->tween_callback([this] { play_movement_sound(); });
        add_card_move(*tween, *cards[i], end_positions[i], duration);
    }
    tween->finished.wait(
        [this, deal, done = std::move(on_completed)] { sequence_finished(deal, done); }, this,
        "choice screen: the cards of a deal or collection arrive");
    return id;
}

// Announces the arrival, runs the caller's completion and only then ends the deal, so work that
// the completion passes to after_deal still waits for its turn. A listener or the completion may
// destroy this object, hence the validity check by id after each of them, before a member is
// touched.
void ChoiceUI::sequence_finished(bool deal, const std::function<void()>& on_completed) {
    const engine::ObjectId self = get_instance_id();
    card_movement_complete.emit();
    if (!engine::is_instance_valid(self)) return;
    if (on_completed) on_completed();
    if (!engine::is_instance_valid(self)) return;
    if (deal) deal_finished(true);
}

// A count and not a flag, since a second deal can start before the first has arrived.
void ChoiceUI::deal_started() {
    ++deals_running_;
}

// Only the last running deal goes on: with two under way, the first to end lowers the count to 1
// and returns, the second reaches 0, may ask for PLAYING and runs the queued work. PLAYING is
// withheld while a click is being handled or the screen is closing, so a click taken during the
// deal keeps input shut.
void ChoiceUI::deal_finished(bool request_playing) {
    if (deals_running_ > 0) --deals_running_;
    if (deals_running_ > 0) return;
    // The queue is moved into a local list first, so a queued function can start a new deal and
    // queue more work without changing the list being walked.
    std::vector<std::function<void()>> waiting = std::move(after_deal_);
    after_deal_.clear();
    // The shop's start line holds input until the player clears it; the line's clearing gives
    // PLAYING there.
    if (request_playing && !handling_ && !ended_ && screen_ != Screen::SHOP)
        request_state(States::PLAYING);
    const engine::ObjectId self = get_instance_id();
    // A queued function may destroy this object; the rest are then dropped, as they can refer to
    // it.
    for (auto& fn : waiting) {
        fn();
        if (!engine::is_instance_valid(self)) return;
    }
}

// Runs the function at once when no deal is under way, otherwise after the last one, in the order
// of the calls. Callers must be ready for both, so what they need afterwards should be captured by
// id.
void ChoiceUI::after_deal(std::function<void()> fn) {
    if (deals_running_ == 0) {
        fn();
        return;
    }
    after_deal_.push_back(std::move(fn));
}

// Adds one move to a tween and returns its tweener, so the caller can still change the easing.
// Both closures look the card up by id: if it is freed on the way, the getter answers with the
// target and the setter does nothing, and the tween can run to its end.
engine::PropertyTweener<Vector2>& ChoiceUI::add_card_move(engine::Tween& tween, const Card& card,
                                                          Vector2 to, double seconds) {
    const engine::ObjectId id = card.get_instance_id();
    return tween
        .tween_property(
            [id, to] {
                Card* c = engine::object_from_id_as<Card>(id);
                return c != nullptr ? c->get_position() : to;
            },
            [id](Vector2 p) {
                if (Card* c = engine::object_from_id_as<Card>(id)) c->set_position(p);
            },
            to, seconds)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
}

// Moves a single card outside the sequences: no shove sound, no card_movement_complete and no deal
// count. The given transition and easing replace those set by add_card_move.
std::shared_ptr<engine::Tween> ChoiceUI::tween_card(Card& card, Vector2 to, double seconds,
                                                    engine::TransitionType transition,
                                                    engine::EaseType ease) {
    auto tween = engine::create_tween(*this);
    add_card_move(*tween, card, to, seconds).set_trans(transition).set_ease(ease);
    return tween;
}

// --- the click handler ---

void ChoiceUI::_on_Card_clicked(Card* card) {
    // One click is handled at a time, and none once the screen is ending. The flag is set before
    // the wait is updated, because update_player_wait reads it, and input is shut before the click
    // is queued behind a running deal.
    if (card == nullptr || handling_ || ended_) return;
    handling_ = true;
    update_player_wait();
    request_state(States::NO_INTERACTION);
    // The click may wait for cards to arrive, and its card can be freed meanwhile, so the id is
    // queued and not the pointer.
    const engine::ObjectId id = card->get_instance_id();
    after_deal([this, id] { handle_click(id); });
}

// Chooses the action by the name of the card's container. The testing room and unknown containers
// end the handling here; the other branches pass the card on with handling_ still set.
void ChoiceUI::handle_click(engine::ObjectId card_id) {
    Card* card = engine::object_from_id_as<Card>(card_id);
    engine::Node* container = card != nullptr ? card->get_parent() : nullptr;
    // A null container also covers a card that no longer exists, which is why the card can be used
    // in the second test. Handling must still be finished, or input would stay shut.
    if (container == nullptr || card->is_queued_for_deletion()) {
        finish_handling();
        return;
    }
    // Tested before the names, so a click on a shrouded reward uncovers it and does not take it.
    if (card->card_reward_shrouded && container == reward_card_choice) {
        reveal_mystery_card(*card);
        return;
    }
    const std::string& name = container->get_name();
    if (name == "RewardCardChoice") {
        take_reward_card(*card);
    } else if (name == "StartingSuitChoice") {
        pick_starting_deck(*card);
    } else if (name == "ShopChoice") {
        buy_shop_card(*card);
    } else if (name == "TestChoice") {
        // Without a run the card is not added, but the handling ends all the same and the room
        // stays usable.
        if (RunState* state = run()) state->deck.logically_add_card_to_deck(*card);
        finish_handling();
    } else if (name == "LandCardChoice") {
        choose_floor(*card);
    } else if (name == "TitleCardChoice") {
        choose_title_card(*card);
    } else {
        finish_handling();
    }
}

// Reopens the screen after a click that did not end it. The flag is cleared first, so that
// update_player_wait can set up a new wait.
void ChoiceUI::finish_handling() {
    handling_ = false;
    update_player_wait();
    request_state(States::PLAYING);
}

// Closes the screen: the cards go back to the dealer, then the ending runs. ended_ is set first,
// so that clicks during the collection are ignored. The tooltip is hidden before the ending, which
// comes last because it may replace the screen.
void ChoiceUI::collect_and_end(const std::vector<Card*>& cards, std::function<void()> ending) {
    ended_ = true;
    update_player_wait();
    auto finish = [this, ending = std::move(ending)] {
        hide_pointer_tooltip();
        ending();
    };
    // With no cards the ending runs at once, and card_movement_complete is not emitted; otherwise
    // the signal comes before the ending.
    if (cards.empty()) {
        finish();
        return;
    }
    collect_cards(cards, std::move(finish));
}

// Tells whether the player can afford the price; no chips are taken off here. An exact match is
// enough: 25 chips pass for a price of 25, while 24 show the error on the ID card and return
// false. Without a run the answer is false too.
bool ChoiceUI::pay(int price) {
    RunState* state = run();
    if (state == nullptr) return false;
    if (state->player_chips >= price) return true;
    if (MacroController* controller = run_controller(); controller->id_card != nullptr)
        controller->id_card->show_not_enough_chips_error();
    return false;
}

// --- raw input ---

void ChoiceUI::_input(const engine::InputEvent& event) {
    // Letting go of the click stops the hold animation wherever the pointer is. Mouse button
    // events end here, so the reroll action is only looked for in other kinds of input.
    if (event.kind() == engine::InputEvent::Kind::MouseButton) {
        if (engine::event_is_action_released(event, "click")) stop_hold_animation();
        return;
    }
    if (engine::event_is_action_released(event, "cheat_reroll")) cheat_reroll();
}

}  // namespace game
