// The title menu as cards (with the hold-to-confirm New game card), the testing room, and the
// development re-deal of the reward offer.

#include "engine/core/features.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/choice_ui.h"
#include "game/run/choice_ui_assets.h"
#include "game/run/floor_land_cards.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"
#include "game/widgets/standard_button.h"
#include "game/widgets/unread_badge.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;

namespace {

// These two names also tell the cards apart later: choose_title_card() compares card_name with
// kContinue to decide whether the music fades.
constexpr std::string_view kContinue = "TITLE_CONTINUE";
constexpr std::string_view kNewGame = "TITLE_NEW_GAME";

// The chips of the title menu, in the order they are dealt.
struct TitleChip {
    std::string_view name;
    // The frame of the art store's title-card set.
    int frame;
    // The place on the canvas where the chip comes to rest; show_title_cards() reads it back from
    // the card as the end point of the deal.
    Vector2 position;
};
constexpr TitleChip kTitleChips[] = {
    {"TITLE_CREDITS", 3, {465, 17}},
    {"TITLE_SETTINGS", 1, {507, 32}},
    {"TITLE_COLLECTION", 2, {468, 50}},
    {"TITLE_EXIT", 0, {541, 56}},
};

// Gives null for a missing list and for a frame outside it, so a missing art store leaves a card
// without a picture instead of stopping the menu. A list of four holds frames 0 to 3; frames -1
// and 4 both give null.
engine::TextureRef frame_of(const std::vector<engine::TextureRef>* list, int frame) {
    if (list == nullptr || frame < 0 || static_cast<size_t>(frame) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(frame)];
}

}  // namespace

// --- the title menu ---

void ChoiceUI::show_title_cards(bool continue_offered, std::string_view save_game_floor) {
    // Builds the menu in a fixed order: Continue if offered, New game, then the chips. That order
    // is also the order of the deal. Continue and the chips use the common click handler, while
    // New game has its own press and release handlers for the hold.
    if (title_card_choice == nullptr) return;
    screen_ = Screen::TITLE;
    update_player_wait();
    // Kept beyond this call because the press and release handlers read it to choose between
    // confirming on press and confirming after a full hold.
    show_continue = continue_offered;
    const CardArt* store = services_.card_art();
    const std::vector<engine::TextureRef>* lands = store ? &store->land_card_art_array : nullptr;
    const std::vector<engine::TextureRef>* titles = store ? &store->title_card_art_array : nullptr;
    const engine::TextureRef land_highlight =
        card_widget_assets::load(card_widget_assets::LAND_CARD_HIGHLIGHT);

    std::vector<Card*> cards;
    Vector2 new_game_position = NEW_GAME_ALONE_POSITION;
    if (show_continue) {
        // An unknown floor name falls back to the tavern's picture. The "tavern" entry has to stay
        // in the table, since the fallback is dereferenced even when the saved floor is found.
        const FloorLandCard floor =
            floor_land_card(save_game_floor).value_or(*floor_land_card("tavern"));
        Card* card = make_custom_card(title_card_choice, kContinue, CONTINUE_POSITION,
                                      frame_of(lands, floor.frame), land_highlight, Shape::LAND);
        connect_click(*card);
        cards.push_back(card);
        new_game_position = NEW_GAME_BESIDE_CONTINUE_POSITION;
    }

    Card* new_game = make_custom_card(title_card_choice, kNewGame, new_game_position,
                                      frame_of(lands, floor_land_card("tavern")->frame),
                                      land_highlight, Shape::LAND);
    connect_card_click(*new_game, [this](Card* c) { _on_NewGameCard_released(c); });
    const engine::ObjectId new_game_id = new_game->get_instance_id();
    // The press handler keeps the card's id, not its pointer, so a press reported after the card
    // is gone finds null and does nothing.
    new_game->card_pressed.connect(
        [this, new_game_id] {
            if (Card* c = engine::object_from_id_as<Card>(new_game_id)) _on_Card_pressed(c);
        },
        this);
    new_game_card_ = new_game_id;
    cards.push_back(new_game);
    if (new_game_pressed_animated_sprite != nullptr) {
        // The sprite's origin lies one highlight margin up and left of the card's. With a margin
        // of 3, a card at (100, 50) would put the sprite at (97, 47).
        new_game_pressed_animated_sprite->set_position(
            new_game_position -
            Vector2(card_widget_assets::HIGHLIGHT_MARGIN, card_widget_assets::HIGHLIGHT_MARGIN));
        new_game_pressed_animated_sprite->add_to_group("do_not_delete");
    }

    const engine::TextureRef chip_highlight =
        choice_ui_assets::load(choice_ui_assets::TITLE_CHIP_HIGHLIGHT);
    for (const TitleChip& chip : kTitleChips) {
        Card* card = make_custom_card(title_card_choice, chip.name, chip.position,
                                      frame_of(titles, chip.frame), chip_highlight, Shape::CHIP);
        // Checked once while the menu is built, so the badge shows whether cards were unread at
        // that moment.
        if (chip.name == "TITLE_COLLECTION" && !services_.meta.get_unread_card_ids().empty())
            add_unread_badge(*card->lift_on_hover, COLLECTION_BADGE_POSITION);
        connect_click(*card);
        cards.push_back(card);
    }

    explanation_label->set_text("");
    title_card_choice->show();
    // Each card already stands at its final place; ends[i] is the target of cards[i], so the two
    // lists must keep the same order and length.
    std::vector<Vector2> ends;
    for (Card* card : cards)
        ends.push_back(card->get_position());
    deal_cards(cards, ends);
    show_only(title_card_choice);
}

// Sets ended_ first, which makes the New game handlers ignore further input while the cards are
// collected. The choice is announced only from the callback of collect_and_end(), and not at all
// if the card no longer exists by then.
void ChoiceUI::choose_title_card(Card& card) {
    ended_ = true;
    update_player_wait();
    stop_hold_animation();
    if (card.card_name == kContinue)
        if (MusicPlayer* music = services_.music()) music->fade_all_players_to_mute();
    const engine::ObjectId chosen = card.get_instance_id();
    collect_and_end(cards_of(title_card_choice), [this, chosen] {
        if (Card* c = engine::object_from_id_as<Card>(chosen)) title_card_chosen.emit(c);
    });
}

// Without a Continue card the press itself confirms. Otherwise it only starts the hold animation,
// and the decision falls on release.
void ChoiceUI::_on_Card_pressed(Card* card) {
    if (card == nullptr || ended_ || handling_) return;
    if (!show_continue) {
        confirm_new_game(card);
        return;
    }
    // Cleared before the animation starts, so a hold completed earlier cannot confirm this press.
    new_game_held = false;
    if (new_game_pressed_animated_sprite == nullptr) return;
    new_game_pressed_animated_sprite->show();
    new_game_pressed_animated_sprite->set_frame(0);
    new_game_pressed_animated_sprite->play();
}

// Confirms only if the animation ran to its end before the release; letting go sooner just rewinds
// it. After a press that confirmed at once, ended_ is set and this returns early.
void ChoiceUI::_on_NewGameCard_released(Card* card) {
    if (card == nullptr || ended_ || handling_) return;
    stop_hold_animation();
    if (show_continue && new_game_held) confirm_new_game(card);
    new_game_held = false;
}

// The length of the animation is therefore the length of the hold. Reaching the end confirms
// nothing until the card is released.
void ChoiceUI::_on_NewGamePressedAnimatedSprite_animation_finished() {
    new_game_held = true;
}

// Leaves new_game_held alone, because the release handler calls this before it reads the flag.
void ChoiceUI::stop_hold_animation() {
    if (new_game_pressed_animated_sprite == nullptr) return;
    new_game_pressed_animated_sprite->stop();
    new_game_pressed_animated_sprite->set_frame(0);
    new_game_pressed_animated_sprite->hide();
}

void ChoiceUI::confirm_new_game(Card* card) {
    // One choice per menu: a second press or click while this one is handled does nothing.
    if (ended_) return;
    ended_ = true;
    update_player_wait();
    request_state(States::NO_INTERACTION);
    hide_pointer_tooltip();
    // Unlike choose_title_card(), this does not collect the cards. The announcement is handed to
    // after_deal(), and the card is looked up again when that runs.
    const engine::ObjectId id = card->get_instance_id();
    after_deal([this, id] {
        if (Card* c = engine::object_from_id_as<Card>(id)) title_card_chosen.emit(c);
    });
}

// --- the testing room ---

void ChoiceUI::show_testing_room() {
    if (test_choice == nullptr) return;
    screen_ = Screen::TESTING_ROOM;
    update_player_wait();
    const auto& dictionary = services_.cards.card_dictionary();
    const double canvas_width = SystemParameters::BASE_RESOLUTION.x;
    // Spreads the whole dictionary over TEST_ROWS rows. For example, 600 units of usable width, 3
    // rows and 300 cards would give a step of 6, so neighbours overlap.
    const double step =
        (canvas_width - TEST_MARGIN) * TEST_ROWS / static_cast<double>(dictionary.size());
    double x = 0;
    double y = 0;
    for (const auto& [id, record] : dictionary) {
        Card* card = test_choice->make_child<Card>();
        card->set_card_id(id);
        // Starts a new row when less than one step is left. On a canvas 600 wide with a step of
        // 50, x = 550 still fits and x = 600 wraps.
        if (x > canvas_width - step) {
            y += TEST_ROW_HEIGHT;
            x = 0;
        }
        card->set_position({x, y});
        x += step;
        wire_card(*card, true);
    }
    test_finished_button->enable_button();
    test_choice->show();
    request_state(States::PLAYING);
}

// The signal goes out last, so its listeners find the room hidden, the button disabled and
// interaction off.
void ChoiceUI::_on_TestFinishedButton_button_pressed() {
    if (handling_ || ended_ || screen_ != Screen::TESTING_ROOM) return;
    ended_ = true;
    update_player_wait();
    test_finished_button->disable_button();
    test_choice->hide();
    request_state(States::NO_INTERACTION);
    test_room_finished.emit();
}

// --- development: a fresh reward offer ---

void ChoiceUI::cheat_reroll() {
    // Works in a debug build or in one with the "test_build" feature; either is enough.
    if (!engine::is_debug_build() && !engine::has_feature("test_build")) return;
    // An offer that is still being dealt, handled or already settled is left alone, so only a
    // resting, visible offer is replaced.
    if (screen_ != Screen::REWARDS || handling_ || ended_ || is_dealing()) return;
    if (reward_card_choice == nullptr || !reward_card_choice->is_visible()) return;
    request_state(States::NO_INTERACTION);
    present_rewards();
}

}  // namespace game
