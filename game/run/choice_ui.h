#pragma once

// The choice screen "ChoiceUI": the screen on which the player picks by clicking cards between
// rooms. One instance serves exactly one of its screens: the starting deck and difficulty chip,
// the reward offer, the plain shop, the next floor, the title menu or the testing room. Its owner
// (the run controller, or the title screen) adds it as a child, calls one show operation, and
// frees it when it reports its ending signal; the screen never frees itself.
//
// Children, looked up by these names:
//
//   Generics                       survives every show operation
//     HoverPanel                   tooltip bubble of the hovered card
//     ExplanationLabel             the screen's instruction (rich text)
//     SkipRewardButton, DeckConfirmButton (standard buttons), BackButton (small, back)
//   Shop                           ShopFinishedButton, IDCard (the dealer), ShopChoice (8 cards)
//   RewardCardChoice               Reward1 .. Reward4
//   StartingSuitChoice             the starting decks' cards
//   AnimationPositionHelper        the picked deck's fanned cards
//   LandCardChoice                 the land cards of the next floors
//   TitleCardChoice                the title menu's cards
//   NewGamePressedAnimatedSprite   the hold animation over the New game card
//   TestChoice                     the testing room's cards and its TestFinishedButton
//
// Every card reports its hover and click to HoverPanel, and its click to the one click handler
// `_on_Card_clicked`, which acts by the card's container. A click sets NO_INTERACTION until its
// handling ends; a second click meanwhile does nothing.
//
// Movements: `deal_cards`, `move_cards` and `collect_cards` move cards one after another, each
// over MOVEMENT_TIME_SHORT, as one sequence with its own completion; `card_movement_complete`
// follows every sequence for its other listeners. The screen requests PLAYING only once the cards
// of its screen have arrived, and a pick made during a deal (a keyboard "interact", which no gate
// stops) waits for the deal to end before anything moves, so the owner never frees the screen
// while its cards move.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "game/shell/interaction_state.h"

namespace engine {
class AnimatedSprite;
class InputEvent;
class RichLabel;
class Tween;
template <typename T>
class PropertyTweener;
}  // namespace engine

namespace game {

class Card;
class HoverController;
class IDCard;
class MacroController;
class Services;
class SmallButton;
class StandardButton;
struct RunState;

class ChoiceUI : public engine::Node2D {
  public:
    // Which of its screens the instance shows.
    enum class Screen { NONE, STARTING_DECK, REWARDS, SHOP, LAND_CARDS, TITLE, TESTING_ROOM };

    // --- hover shapes of the custom cards, in card coordinates ---
    // A land card takes the pointer over a 120 x 80 rectangle round (70, 40), so that the cards
    // of a path, which overlap by 20 pixels, never share a point.
    static constexpr engine::Vector2 LAND_SHAPE_CENTRE{70, 40};
    static constexpr engine::Vector2 LAND_SHAPE_SIZE{120, 80};
    // A chip takes it over a disc round (23, 33).
    static constexpr engine::Vector2 CHIP_SHAPE_CENTRE{23, 33};
    static constexpr double CHIP_SHAPE_RADIUS = 21;
    static constexpr double DIFFICULTY_CHIP_SHAPE_RADIUS = 22;
    static constexpr engine::Vector2 CUSTOM_CARD_GLYPH_OFFSET{4, -5};
    // Where a land card's art is centred, and where its lock icon ends.
    static constexpr engine::Vector2 LAND_ART_CENTRE{70, 44.5};
    static constexpr double LAND_LOCK_END_X = 70;

    // --- layout ---
    static constexpr engine::Vector2 EXPLANATION_LABEL_POSITION{20, 256};
    static constexpr engine::Vector2 EXPLANATION_LABEL_SIZE{600, 40};
    static constexpr std::array<engine::Vector2, 4> REWARD_PLACES = {
        {{188, 135}, {253, 135}, {318, 135}, {395, 135}}};
    // Two rows of four under the dealer, the shop's explanation below them.
    static constexpr std::array<engine::Vector2, 8> SHOP_PLACES = {{{190, 76},
                                                                    {255, 76},
                                                                    {320, 76},
                                                                    {385, 76},
                                                                    {190, 172},
                                                                    {255, 172},
                                                                    {320, 172},
                                                                    {385, 172}}};
    static constexpr double SHOP_LABEL_Y = 280;
    static constexpr engine::Vector2 DEALER_ID_CARD_POSITION{260, 12};
    static constexpr int DEALER_PORTRAIT_FRAME = 8;
    static constexpr engine::Vector2 DECK_CONFIRM_BUTTON_POSITION{320, 256};
    static constexpr engine::Vector2 BACK_BUTTON_POSITION{620, 331};
    static constexpr double CHOOSE_DIFFICULTY_LABEL_Y = 225;
    static constexpr double BACK_LABEL_Y = 256;
    static constexpr engine::Vector2 TAVERN_LABEL_POSITION{20, 130};
    static constexpr double TAVERN_LABEL_WIDTH = 130;

    // --- the starting decks ---
    static constexpr double DECK_ROW_LEFT = 100;
    static constexpr double DECK_ROW_WIDTH = 440;
    static constexpr int DECK_JITTER_X = 8;
    static constexpr int DECK_JITTER_Y = 13;
    static constexpr engine::Vector2 STICKER_POSITION{8, 81};
    static constexpr engine::Vector2 FAN_CARD_OFFSET{11, -2};
    static constexpr engine::Vector2 FAN_HELPER_OFFSET{0, -10};
    static constexpr engine::Vector2 DECK_DISPLAY_CARD_OFFSET{20, -10};
    static constexpr int FANNED_CARD_Z = 10;
    static constexpr std::string_view FIRST_RUN_RELIC = "005";
    static constexpr std::string_view ACTION_CARD_ART = "175";
    // The middle chip's place; the others stand DIFFICULTY_CHIP_SPACING apart.
    static constexpr double DIFFICULTY_CHIP_MIDDLE_X = 296;
    static constexpr double DIFFICULTY_CHIP_Y = 240;
    static constexpr double DIFFICULTY_CHIP_SPACING = 52.8;
    static constexpr int DIFFICULTY_CHIP_JITTER = 4;
    static constexpr double CHIP_SETTLE_TIME = 0.15;
    static constexpr double CHIP_RELIC_Y_OFFSET = -7;

    // --- the reward offer ---
    static constexpr engine::Vector2 MYSTERY_BADGE_POSITION{56, 2};
    // The slot of each of these floors' boss, after which the whole offer is foil.
    static constexpr int BOSS_SLOT = 8;
    // The tavern's first encounter, after which only special cards are offered.
    static constexpr int TAVERN_FIRST_ENCOUNTER_SLOT = 2;

    // --- the title menu ---
    static constexpr engine::Vector2 CONTINUE_POSITION{175, 135};
    static constexpr engine::Vector2 NEW_GAME_BESIDE_CONTINUE_POSITION{325, 135};
    static constexpr engine::Vector2 NEW_GAME_ALONE_POSITION{247, 135};
    static constexpr engine::Vector2 COLLECTION_BADGE_POSITION{6, 16};

    // --- the testing room ---
    static constexpr double TEST_ROW_HEIGHT = 90;
    static constexpr double TEST_MARGIN = 30;
    static constexpr int TEST_ROWS = 4;

    // --- texts ---
    static constexpr std::string_view SKIP_REWARD_CAPTION = "CHOICE_SKIP_REWARD_BUTTON";
    static constexpr std::string_view CONFIRM_DECK_CAPTION = "CHOICE_CONFIRM_DECK_BUTTON";
    static constexpr std::string_view LEAVE_SHOP_CAPTION = "CHOICE_LEAVE_SHOP_BUTTON";
    static constexpr std::string_view LEAVE_TESTING_ROOM_CAPTION =
        "CHOICE_LEAVE_TESTING_ROOM_BUTTON";

    // `services` must be attached to a tree.
    explicit ChoiceUI(Services& services, std::string name = "ChoiceUI");
    // With the current, attached Services.
    ChoiceUI();
    ~ChoiceUI() override;

    // --- members ---
    // The owner: the run controller, or the title screen; set when the screen enters the tree.
    engine::Node* macro_controller = nullptr;
    // The key of the starting deck picked last, "" before.
    std::string starting_deck_string;
    // The picked deck's fanned cards, in the order they join the run deck after a reversal.
    std::vector<engine::ObjectId> starting_cards;
    // The New game card's hold animation has run to its end since its last press.
    bool new_game_held = false;
    // Whether the title menu offers Continue (a continuable run exists).
    bool show_continue = false;
    double card_y = 135;
    double card_gap_y = 8;
    int mystery_card_reveal_price = 21;
    int shop_card_price = 65;
    // Floor name to the frame of its land-card picture.
    std::map<std::string, int, std::less<>> custom_card_sprite_frames_dictionary;

    // --- children ---
    engine::Node2D* generics = nullptr;
    HoverController* hover_panel = nullptr;
    engine::RichLabel* explanation_label = nullptr;
    StandardButton* skip_reward_button = nullptr;
    StandardButton* deck_confirm_button = nullptr;
    SmallButton* back_button = nullptr;
    engine::Node2D* shop = nullptr;
    StandardButton* shop_finished_button = nullptr;
    IDCard* shop_id_card = nullptr;
    engine::Node2D* shop_choice = nullptr;
    std::array<Card*, 8> shop_cards{};
    engine::Node2D* reward_card_choice = nullptr;
    std::array<Card*, 4> reward_cards{};
    engine::Node2D* starting_suit_choice = nullptr;
    engine::Node2D* animation_position_helper = nullptr;
    engine::Node2D* land_card_choice = nullptr;
    engine::Node2D* title_card_choice = nullptr;
    engine::AnimatedSprite* new_game_pressed_animated_sprite = nullptr;
    engine::Node2D* test_choice = nullptr;
    StandardButton* test_finished_button = nullptr;

    // --- signals ---
    // The starting deck (and the difficulty chip, when offered) is taken and has flown into the
    // deck display.
    engine::Signal<> starting_suit_chosen;
    // A reward card was taken or the reward skipped, and the other cards are collected.
    engine::Signal<> reward_card_chosen;
    // The player left the plain shop.
    engine::Signal<> shop_card_chosen;
    // The testing room was left.
    engine::Signal<> test_room_finished;
    // A next floor was chosen and its card has left the table.
    engine::Signal<> land_card_chosen;
    // A title card was chosen; its `card_name` says which.
    engine::Signal<Card*> title_card_chosen;
    // The last card of a deal or a collection has arrived.
    engine::Signal<> card_movement_complete;
    // The chosen land card has reached the land dealer position.
    engine::Signal<> land_card_movement_complete;

    // --- show operations, one per instance, right after it was added ---
    void present_starting_suit_choices();
    void present_rewards();
    void show_shop();
    void show_land_cards();
    void show_title_cards(bool show_continue, std::string_view save_game_floor);
    void show_testing_room();

    // --- shared operations ---
    // "[center]" + the translated text + "[/center]".
    void set_explanation_label_text(std::string_view text);
    // A card that shows a picture instead of a catalogue card (a land card, a title card): its
    // name key, no description or value, no wear; hover and click reported to HoverPanel; in
    // "choices" at `pos`. The caller connects the click.
    Card* instance_a_custom_card(engine::Node* parent, std::string_view name, engine::Vector2 pos,
                                 engine::TextureRef card_art,
                                 engine::TextureRef card_highlight_sprite = nullptr,
                                 bool is_land = false, bool is_chip = false);
    // Puts every card at the dealer position, then moves them (land cards from the land dealer
    // position). Returns the sequence's id.
    uint64_t deal_cards(const std::vector<Card*>& cards,
                        const std::vector<engine::Vector2>& end_positions,
                        std::function<void()> on_completed = {});
    // Moves the cards to their end positions one after another; then `on_completed`, after
    // card_movement_complete.
    uint64_t move_cards(const std::vector<Card*>& cards,
                        const std::vector<engine::Vector2>& end_positions,
                        std::function<void()> on_completed = {});
    // Moves every land card to the land dealer position and every other card to the dealer
    // position, as move_cards.
    uint64_t collect_cards(const std::vector<Card*>& cards,
                           std::function<void()> on_completed = {});
    // Frees, at the end of the frame, every direct child not in "do_not_delete".
    void remove_unshown_cards();
    // The one click handler of the cards.
    void _on_Card_clicked(Card* card);

    // --- the starting deck and the difficulty chips ---
    void on_DifficultyChip_card_clicked(Card* card, int n);
    void _on_DeckConfirmButton_button_pressed();
    void _on_BackButton_pressed();
    // Flies the fanned cards into the deck display; `on_completed` after the deck display has
    // slid out.
    void visually_add_cards_to_deck(std::function<void()> on_completed);

    // --- the reward offer and the shop ---
    void _on_SkipRewardButton_button_pressed();
    void _on_ShopFinishedButton_button_pressed();

    // --- the title menu and the testing room ---
    void _on_Card_pressed(Card* card);
    void _on_NewGameCard_released(Card* card);
    void _on_NewGamePressedAnimatedSprite_animation_finished();
    void _on_TestFinishedButton_button_pressed();

    // --- reading ---
    Screen current_screen() const { return screen_; }
    // A click or button is being handled.
    bool is_handling() const { return handling_; }
    // A deal of the screen's cards is under way.
    bool is_dealing() const { return deals_running_ > 0; }
    // The cards of a container, in child order.
    static std::vector<Card*> cards_of(const engine::Node* container);
    // The difficulty chips dealt with the picked deck (direct children of the screen).
    std::vector<Card*> difficulty_chips() const;
    std::vector<Card*> starting_card_objects() const;

    void _enter_tree() override;
    void _exit_tree() override;
    void _input(const engine::InputEvent& event) override;

  private:
    enum class Shape { CARD, LAND, CHIP, DIFFICULTY_CHIP };

    // --- the frame (choice_ui.cpp) ---
    void build_children();
    StandardButton* make_button(engine::Node* parent, std::string_view caption,
                                std::string_view name);
    Card* make_custom_card(engine::Node* parent, std::string_view name, engine::Vector2 pos,
                           const engine::TextureRef& art, const engine::TextureRef& highlight,
                           Shape shape);
    void set_hover_shape(Card& card, Shape shape) const;
    void wire_card(Card& card, bool to_click_handler);
    void cut_links(Card& card);
    void connect_click(Card& card);
    void connect_card_click(Card& card, std::function<void(Card*)> handler);
    uint64_t run_sequence(const std::vector<Card*>& cards,
                          const std::vector<engine::Vector2>& end_positions, bool deal,
                          std::function<void()> on_completed);
    void sequence_finished(bool deal, const std::function<void()>& on_completed);
    // A deal began or ended; the last end runs what waits for it, and then, unless a choice
    // is being handled, asks for PLAYING.
    void deal_started();
    void deal_finished(bool request_playing);
    // Runs `fn` at once when no deal runs, else when the last one has ended.
    void after_deal(std::function<void()> fn);
    void handle_click(engine::ObjectId card_id);
    void finish_handling();
    // The collection of the frame's steps 5 to 7, then `ending`.
    void collect_and_end(const std::vector<Card*>& cards, std::function<void()> ending);
    void hide_pointer_tooltip();
    void request_state(InteractionState::States state);
    // Takes or drops the player's wait by the screen's shown, handling and ended marks.
    void update_player_wait();
    bool pay(int price);
    void show_only(engine::Node2D* container);
    void play_movement_sound();
    MacroController* run_controller() const;
    RunState* run() const;
    double movement_time_short() const;
    double movement_time_medium() const;
    double movement_time_long() const;
    // Cards alive of a list of ids.
    static std::vector<Card*> alive(const std::vector<engine::ObjectId>& ids);
    // Adds a move of the card to `to` over `seconds` to the tween (back transition, in-out); a
    // card freed meanwhile is left alone.
    static engine::PropertyTweener<engine::Vector2>& add_card_move(engine::Tween& tween,
                                                                   const Card& card,
                                                                   engine::Vector2 to,
                                                                   double seconds);
    // Moves a card by a tween of the screen's own.
    std::shared_ptr<engine::Tween> tween_card(Card& card, engine::Vector2 to, double seconds,
                                              engine::TransitionType transition,
                                              engine::EaseType ease);

    // --- the starting deck (choice_ui_starting_deck.cpp) ---
    void deal_starting_decks();
    void pick_starting_deck(Card& card);
    void fan_out_picked_deck(engine::ObjectId picked, std::vector<std::string> ids,
                             engine::Vector2 step);
    void finish_pick(bool chips_open);
    void deal_difficulty_chips();
    void deal_next_difficulty_chip(size_t index, uint64_t generation,
                                   std::vector<engine::Vector2> places);
    void cancel_difficulty_chip_deal();
    void choose_difficulty_chip(engine::ObjectId chip_id, int n);
    void add_starting_cards_to_run();
    void fly_starting_cards_to_deck(size_t index, std::vector<engine::ObjectId> cards,
                                    std::function<void()> on_completed);
    void back_to_deck_choice();

    // --- the reward offer and the shop (choice_ui_rewards.cpp) ---
    void draw_offer();
    void reveal_mystery_card(Card& card);
    void take_reward_card(Card& card);
    void remember_unchosen(const std::vector<Card*>& cards);
    void buy_shop_card(Card& card);

    // --- the next floor (choice_ui_land_cards.cpp) ---
    void deal_land_cards();
    void choose_floor(Card& card);
    void close_with_land_card(engine::ObjectId chosen);

    // --- the title menu and the testing room (choice_ui_title.cpp) ---
    void choose_title_card(Card& card);
    void confirm_new_game(Card* card);
    void stop_hold_animation();
    void cheat_reroll();

    Services& services_;
    Screen screen_ = Screen::NONE;
    bool handling_ = false;
    // The screen has begun its ending: nothing acts any more.
    bool ended_ = false;
    int deals_running_ = 0;
    std::vector<std::function<void()>> after_deal_;
    uint64_t next_sequence_ = 1;
    // The difficulty chips' deal, cancelled by Back: its moves check the generation they were
    // started with.
    uint64_t chip_deal_generation_ = 0;
    bool chip_deal_running_ = false;
    // The last pick appended the first run's relic.
    bool pick_added_first_run_relic_ = false;
    bool rewards_wired_ = false;
    engine::ObjectId new_game_card_;
    // Held while the screen waits for the player: from its show until it ends, except while an
    // answer is handled (a decision point, so that a rest here is a rest at a decision).
    engine::WaitToken player_wait_;
};

}  // namespace game
