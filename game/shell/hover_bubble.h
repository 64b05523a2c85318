#pragma once

// The card tooltip node: it takes a record (name, description, value, suit, ...), waits a
// short delay, lays the texts out and, at the next frame step, places itself beside the item
// inside the canvas. Keyword bubbles hang under it.
//
//   HoverBubble
//     Background                nine-slice frame around the box
//     VBoxContainer             at BOX_OFFSET
//       ValueRow/NumberLabel    the value
//       ValueRow/SuitIcon       frame by suit
//       NameLabel               centred
//       DescriptionLabel
//     Divider                   between the name and the description, with the value row
//     DelayTimer
//     KeywordBubbleController

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/timer.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/node_2d.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/shell/keyword_bubble_controller.h"
#include "game/shell/tooltip_placement.h"

namespace engine {
class Translation;
}

namespace game {

class CardList;
class Fonts;
class InteractionState;
class NavigationController;
class PlayerSettings;
class SoundEffect;
class SoundEffectPlayer;

// The generated pictures of the card tooltip, relative to an asset root. The asset generator
// (tools/asset_gen/tooltip_widgets.cpp) writes exactly these.
namespace tooltip_assets {
inline constexpr std::string_view TOOLTIP_FRAME = "art/tooltip/card_tooltip_frame.png";
// Corners and edges of the frame; its bottom margin is the footer band under the text.
inline constexpr int TOOLTIP_FRAME_MARGIN = 3;
inline constexpr int TOOLTIP_FRAME_BOTTOM_MARGIN = 8;
inline constexpr std::string_view KEYWORD_BUBBLE_FRAME = "art/tooltip/keyword_bubble_frame.png";
inline constexpr int KEYWORD_BUBBLE_FRAME_MARGIN = 2;
inline constexpr std::string_view DIVIDER = "art/tooltip/divider.png";
inline constexpr int DIVIDER_WIDTH = 48;
inline constexpr int DIVIDER_HEIGHT = 3;
// The suit icons: SUIT_ICON_COLUMNS x SUIT_ICON_ROWS frames of SUIT_ICON_SIZE.
inline constexpr std::string_view SUIT_ICONS = "art/tooltip/suit_icons.png";
inline constexpr int SUIT_ICON_SIZE = 9;
inline constexpr int SUIT_ICON_COLUMNS = 8;
inline constexpr int SUIT_ICON_ROWS = 3;
inline constexpr int SUIT_FRAME_SPADES = 0;
inline constexpr int SUIT_FRAME_CLUBS = 1;
inline constexpr int SUIT_FRAME_DIAMONDS = 2;
inline constexpr int SUIT_FRAME_HEARTS = 3;
inline constexpr int SUIT_FRAME_SPECIAL = 17;
inline constexpr int SUIT_FRAME_ALL_SUITS = 21;

// A picture of the list above, loaded once and shared; nullptr (reported once) when missing.
engine::TextureRef load(std::string_view path);
}  // namespace tooltip_assets

// What the tooltip and its hover controller use of the global services. Every pointer may be
// null: texts then show their keys, no sound plays, labels draw nothing without fonts, every
// hover is allowed and the navigation mode counts as the mouse.
struct TooltipServices {
    const CardList* card_list = nullptr;
    const engine::Translation* translation = nullptr;
    const PlayerSettings* settings = nullptr;
    SoundEffectPlayer* sound_player = nullptr;
    const SoundEffect* sounds = nullptr;
    const Fonts* fonts = nullptr;
    InteractionState* interaction_state = nullptr;
    const NavigationController* navigation = nullptr;

    // What the current global Services hold; the tree services stay null until they are
    // attached to a tree.
    static TooltipServices from_current();

    std::string tr(std::string_view key) const;
    bool play_hover_clicks() const;
};

// One tooltip record, in the order the tooltip takes its values.
struct TooltipRecord {
    std::string name;
    std::string description;
    int value = 0;
    std::string suit;
    bool shrouded = false;
    bool reward_shrouded = false;
    engine::Vector2 position;
    bool show_value = false;
    std::vector<std::string> keywords;
    std::string origin_card_id;
    bool is_foil = false;

    bool operator==(const TooltipRecord&) const = default;
};

class HoverBubble : public engine::Node2D {
  public:
    // From a changed record to the tooltip: short enough to feel immediate, long enough that
    // sweeping the pointer over a row of cards does not flash every tooltip.
    static constexpr double HOVER_DELAY = 0.05;
    // The text box inside the frame.
    static constexpr engine::Vector2 BOX_OFFSET{3, 3};
    // Vertical gaps in the box: after the value row, and between the name and the description
    // (the divider sits in the middle of the latter).
    static constexpr double VALUE_ROW_SEPARATION = 1;
    static constexpr double NAME_SEPARATION = 5;
    static constexpr double NUMBER_REST_WIDTH = 5;
    static constexpr double SUIT_ICON_GAP = 2;
    // Minimum widths of the description by its length in characters.
    static constexpr double MIN_WIDTH_SHORT = 108;
    static constexpr double MIN_WIDTH_MEDIUM = 150;
    static constexpr double MIN_WIDTH_LONG = 200;
    static constexpr size_t MEDIUM_DESCRIPTION_LENGTH = 40;
    static constexpr size_t LONG_DESCRIPTION_LENGTH = 80;
    static constexpr std::string_view SHROUDED_TEXT = "???";
    // Where the tooltip waits while it lays out, and where it is parked when hidden.
    static constexpr engine::Vector2 LAYOUT_PARK{640, 360};
    static constexpr engine::Vector2 HIDDEN_PARK{650, 370};

    explicit HoverBubble(TooltipServices services = TooltipServices::from_current());

    // --- record ---
    // The record last accepted; empty at start and whenever the hover controller hides.
    std::optional<TooltipRecord> current_card_data;

    // Offers a new record; an unchanged one (compared field by field) changes nothing.
    void update_bubble_properties(std::string card_name, std::string card_desc, int card_value,
                                  std::string card_suit, bool shrouded, bool reward_shrouded,
                                  engine::Vector2 card_pos, std::vector<std::string> card_keywords,
                                  std::string origin_card_id, bool is_foil = false,
                                  bool show_value = false);
    void update_bubble_properties(TooltipRecord record);
    // When the delay ends: fills the texts and asks for the layout at the next frame step.
    void show_the_tooltip();
    // Hides and empties the record (the hover controller's hide).
    void hide_and_clear();

    // --- parts ---
    engine::NinePatch* background = nullptr;
    engine::Node2D* vbox = nullptr;
    engine::Node2D* value_row = nullptr;
    engine::Label* number_label = nullptr;
    engine::Sprite* suit_icon = nullptr;
    engine::RichLabel* name_label = nullptr;
    engine::RichLabel* description_label = nullptr;
    engine::Sprite* divider = nullptr;
    engine::Timer* delay_timer = nullptr;
    KeywordBubbleController* keyword_bubble_controller = nullptr;

    // --- layout ---
    // The description's minimum width (raised to the name's width), as step F set it and
    // widening changed it.
    double description_min_width() const { return description_min_width_; }
    // The box's size as laid out.
    engine::Vector2 box_size() const { return box_size_; }
    bool is_opaque() const { return get_modulate().a > 0.5f; }
    bool is_layout_pending() const { return layout_pending_; }
    int widening_passes() const { return widening_passes_; }

    // The minimum width for a description of that many letters (length_in_letters).
    static double min_width_for(double description_length);
    // The frame of the suit icon sheet for a suit; -1 for a suit that leaves it unchanged.
    static int suit_frame_for(std::string_view suit);

    const TooltipServices& services() const { return services_; }

  private:
    void lay_out_and_fit();
    void arrange_box();
    void request_layout();
    void set_transparent(bool transparent);
    std::string foil_word() const;

    TooltipServices services_;
    double description_min_width_ = MIN_WIDTH_SHORT;
    engine::Vector2 box_size_;
    bool layout_pending_ = false;
    // Bumped by every changed record, so a layout asked for an older one is dropped.
    uint64_t record_generation_ = 0;
    int widening_passes_ = 0;
};

}  // namespace game
