#pragma once

// The choice overlay: the one screen piece on which the player picks a card from a list, picks
// one of a few actions, or only looks at a list of cards. It fans copies of the offered cards out
// over the table, explains in two labels how they are ordered and what to do, lets the player
// peek at the table behind a choice, and reports the pick or the dismissal by signals. It
// decides nothing about what a pick means: the caller gets the chosen index and acts.
//
// Instances stand under the names the interaction gate knows, since the gate lets the offered
// cards (children of the overlay) through by their parent's name: "CardChoiceController",
// "ActionChoiceController" and "PreviewChoiceController" under the Player's table side,
// "ChoiceController" under each pile display and in event rooms, "IDCardChoiceController"
// under an ID card. Children:
//
//   Backdrop                  dims the table while cards are offered
//   CardZone                  frames a preview's cards; a click outside it closes the preview
//   CaptionPlate              the dark plate under the labels and buttons
//   ActionLabel, OrderLabel   what to do, and how the cards are ordered
//   HoverPanel                the offered cards' tooltip
//   ButtonZIndexNode2D        CountLabel, PeekButton ("peek"), BackButton ("back")
//   the offered cards         group "choices", made for the prompt and freed when it closes
//
// The overlay works in its own coordinates; its holders move it so that they are the table's
// (canvas) coordinates. It draws above the table.
//
// Prompts open at once and answer later by signal. Every prompt needs at least one item: one
// asked with an empty list opens nothing and returns false, so the caller takes its
// nothing-to-pick path. One prompt is open at a time per instance. While a prompt is open the
// overlay holds a decision point (engine/core/wait_registry.h): the game waits for the player.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/choice_overlay.h"
#include "game/shell/hover_bubble.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card_services.h"

namespace engine {
class InputEvent;
class Label;
class NinePatch;
class Sprite;
}  // namespace engine

namespace game {

class Card;
class HoverController;
class NavigationController;
class SmallButton;

// Where the overlay's pictures lie (resource paths); the asset generator writes them.
namespace choice_overlay_assets {
inline constexpr std::string_view BACKDROP = "art/choice_overlay/backdrop.png";
inline constexpr std::string_view CARD_ZONE_9_SLICE = "art/choice_overlay/card_zone_9_slice.png";
inline constexpr int CARD_ZONE_PATCH_MARGIN = 5;
inline constexpr std::string_view CAPTION_PLATE_9_SLICE =
    "art/choice_overlay/caption_plate_9_slice.png";
inline constexpr int CAPTION_PLATE_PATCH_MARGIN = 3;
}  // namespace choice_overlay_assets

// What the overlay uses besides the global services.
struct ChoiceControllerServices {
    InteractionState& interaction_state;
    // None: the navigation mode is left as it is.
    NavigationController* navigation = nullptr;
    // For the cards it makes, its sounds, fonts, texts and the cosmetic stream.
    CardServices cards;
    // For its hover panel.
    TooltipServices tooltip;

    // What the current global Services hold; they must be attached to a tree.
    static ChoiceControllerServices from_current();
};

class ChoiceController : public ChoiceOverlay {
  public:
    // --- layout, in canvas pixels ---
    static constexpr double choice_y_position = 38;
    static constexpr double choice_x_total_spread = 400;
    static constexpr double choice_y_total_spread = 18;
    static constexpr double preview_x_total_spread = 350;
    // The left edge of a card in the middle of the canvas: 320 less half a card, rounded down.
    static constexpr double MIDDLE_SLOT_X = 292;
    // Fans of more cards than this lie in two rows.
    static constexpr int ONE_ROW_MAX = 21;
    // Above this many cards, every card is put in place at once instead of flying.
    static constexpr int ANIMATED_PLACING_MAX = 100;
    // The cards of a preview sit lowest at this x; the curve rises to both sides.
    static constexpr double PREVIEW_CURVE_LOWEST_X = 195;
    static constexpr double PREVIEW_CURVE = 0.00037;
    // A preview of more than two cards is shifted this far to the right.
    static constexpr double PREVIEW_SHIFT = 52;
    // The draw order of the overlay, above the table and its flying swords and below the
    // pointer's tooltip.
    static constexpr int OVERLAY_Z_INDEX = 200;
    // How far the card zone reaches around the preview's cards, and the labels' gap below the
    // lowest card.
    static constexpr double CARD_ZONE_MARGIN = 6;
    static constexpr double LABEL_GAP = 6;
    static constexpr double CAPTION_PADDING = 4;

    // --- texts ---
    static constexpr std::string_view ORDER_INTERNAL_ID = "CHOICE_ORDER_INTERNAL_ID";
    static constexpr std::string_view ORDER_ADDED = "CHOICE_ORDER_ADDED";
    static constexpr std::string_view ORDER_PILE = "CHOICE_ORDER_PILE";
    static constexpr std::string_view PREVIEW_DISMISS = "CHOICE_PREVIEW_DISMISS";

    // The three kinds of prompt.
    enum class Prompt { NONE, CARD_CHOICE, ACTION_CHOICE, PREVIEW };

    explicit ChoiceController(
        ChoiceControllerServices services = ChoiceControllerServices::from_current(),
        std::string name = "ChoiceController");
    ~ChoiceController() override;

    // --- fields ---
    // The list on offer (after a hidden-order sort, the sorted list); empty when closed.
    ChoiceList choices;
    // Where each offered card started, in offer order; a peek flies the cards back there.
    std::vector<engine::Vector2> choices_original_position_array;
    // True while the offered cards are away for a peek.
    bool peeking = false;
    // The key of the action label. It survives closing: a caller may set it before opening a
    // card choice, and a prompt without its own text shows the last one.
    std::string action_text;

    // --- pieces ---
    engine::Sprite* backdrop = nullptr;
    engine::NinePatch* card_zone = nullptr;
    engine::NinePatch* caption_plate = nullptr;
    engine::Label* action_label = nullptr;
    engine::Label* order_label = nullptr;
    HoverController* hover_panel = nullptr;
    engine::Node2D* button_layer = nullptr;
    engine::Label* count_label = nullptr;
    SmallButton* peek_button = nullptr;
    SmallButton* back_button = nullptr;

    // --- signals ---
    // A card was picked in a card choice: (origin, list, index). The list is `choices`: the
    // caller's own when the order was shown, else the sorted list of the same items; the picked
    // item is always list[index].
    engine::Signal<engine::Node*, const ChoiceList&, int> choice_made_;
    // An action was picked: (origin, list, index).
    engine::Signal<engine::Node*, const ChoiceList&, int> action_choice_made;
    // choice_made (index) follows each of the two (declared with ChoiceOverlay).
    // A preview was closed by the back operation.
    engine::Signal<> preview_dismissed;

    // --- prompts; each returns false and opens nothing for an empty list ---
    // Pick one card. `origin` is a card, an ID card, a pile display or an event card, in the
    // tree; a list of card ids is asked by a card, whose wear the new cards take.
    bool _on_Player_card_choice_to_make(engine::Node* origin, ChoiceList choice_array,
                                        bool hide_order);
    // Pick one action.
    bool _on_Player_action_choice_to_make(engine::Node* origin, ChoiceList choice_array);
    // Look at cards (card ids or card objects); ends only by the back operation.
    bool _on_Player_preview_to_view(engine::Node* origin, ChoiceList choice_array, bool hide_order,
                                    bool unused_flag);
    void _on_Player_preview_to_view(engine::Node* origin, const std::vector<Card*>& cards,
                                    bool hide_order, bool unused_flag) override;

    // Sets `action_text` to the action key, the order label to the translated order key, and
    // the action label to the translated action key with {card_yellow_name} filled in. A caller
    // may call it right after opening a card choice to replace both texts.
    void set_explanation_text(std::string_view order_label_text,
                              std::string_view action_label_text);

    // The back operation: closes an open preview, then emits preview_dismissed. Also what the
    // back button, a click outside the card zone and the dismissing actions call. It never ends
    // a choice (a choice ends only with a pick).
    void _on_BackButton_pressed();
    // The peek button of a choice: sends the cards home to show the table, or brings them back.
    void _on_PeekButton_pressed();

    // For a listener of a pick that wants another interaction state than the one the overlay
    // leaves when it closes (an event that keeps input shut): the overlay asks for it instead of
    // PLAYING as it closes. Outside a pick it is asked for at once. A listener that opens another
    // prompt needs nothing: a prompt opened while a pick is being reported keeps its state.
    void request_interaction_state_after_pick(InteractionState::States state);

    // --- reading ---
    Prompt current_prompt() const { return prompt_; }
    bool is_open() const { return prompt_ != Prompt::NONE; }
    // The object that asked, while it exists.
    engine::Node* origin() const;
    // The offered cards in offer order (the overlay's copies), while they exist.
    std::vector<Card*> offered_cards() const;
    // Where a pointer picks an offered card: low on its left edge, which the next card of the
    // fan, drawn above it, leaves uncovered (its middle may lie under that card).
    static engine::Vector2 offered_card_click_point(const Card& card);
    // The card id of an origin, read through the Glitched card to the id it copies; "002" for
    // an origin that is not a card.
    static std::string resolved_origin_id(const engine::Node* origin);

    // --- fans ---
    // Where card i of n lands in a card or action choice, with the jitter (-3 to 3) drawn for it.
    static engine::Vector2 choice_fan_position(int n, int i, int jitter);
    // Where card i of n lands in a preview.
    static engine::Vector2 preview_fan_position(int n, int i);

    void _input(const engine::InputEvent& event) override;

  private:
    // --- opening (choice_controller.cpp) ---
    bool open(Prompt prompt, engine::Node* origin, ChoiceList list, bool hide_order);
    void common_opening_steps(Prompt prompt, engine::Node* origin, ChoiceList list);
    void refresh_scores_behind(engine::Node* origin);
    std::string order_key(bool hide_order, const engine::Node* origin) const;
    void apply_texts(Prompt prompt, const std::string& order);
    // --- the offered cards (choice_controller_cards.cpp) ---
    void sort_by_collection_order();
    std::unique_ptr<Card> make_offered_card(const ChoiceItem& item, engine::Vector2& start,
                                            bool& record_start);
    std::unique_ptr<Card> make_card_of_id(const std::string& id) const;
    std::unique_ptr<Card> make_copy_of(const Card& card) const;
    std::unique_ptr<Card> make_action_card(const ChoiceItem& action) const;
    engine::Vector2 origin_position() const;
    // --- placing and peeking (choice_controller_fan.cpp) ---
    void place_cards();
    engine::Vector2 fan_target(int n, int i);
    void lay_out_pieces(const std::vector<engine::Vector2>& targets);
    void lay_out_labels();
    void link_hover(Card& card);
    void send_cards_home();
    void bring_cards_back();
    // Flies the offered cards to the targets for a peek (home) or back from one.
    void fly_for_peek(bool home, const std::vector<engine::Vector2>& targets);
    void set_card_hidden(Card& card, bool hidden);
    // --- picking and closing (choice_controller.cpp) ---
    void pick(int index);
    void close(bool request_playing);
    void free_offered_cards();
    bool click_outside_card_zone(engine::Vector2 point) const;

    ChoiceControllerServices services_;
    Prompt prompt_ = Prompt::NONE;
    engine::ObjectId origin_;
    std::vector<engine::ObjectId> offered_;
    // The offered cards already linked to the hover panel.
    std::vector<engine::ObjectId> hover_linked_;
    // True while this overlay reports a pick to its listeners.
    bool reporting_pick_ = false;
    // What a listener of the pick being reported asked to leave instead of PLAYING.
    std::optional<InteractionState::States> state_after_pick_;
    // Where the labels start: under the lowest card.
    double labels_top_ = 0;
    // Counts the peek presses: odd while the cards are sent home or away.
    bool peek_requested_ = false;
    // Moves of an older peek press report too; only those of the latest one count.
    uint64_t move_generation_ = 0;
    int cards_moving_ = 0;
    // The frame the prompt opened in: the input that opened it does not also close it.
    uint64_t opened_frame_ = 0;
    // Counts the prompts opened on this instance.
    uint64_t prompt_serial_ = 0;
    // Pending while a prompt is open.
    engine::WaitToken decision_;
};

}  // namespace game
