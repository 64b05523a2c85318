#pragma once

// The card tooltip's controller: it collects the hover items that report a hover, picks the
// one drawn on top, lifts it, shows its mouse glyph and feeds the tooltip (its child
// "HoverBubble"). Screens add it as "HoverController" (or "HoverPanel") and connect every item
// they deal with connect_item.
//
// A hover item is any node with the card's hover protocol: the signals card_hover_started and
// card_hover_ended (with the item) and card_clicked; the fields card_value, card_suit,
// card_shrouded, card_reward_shrouded, origin_card_id and show_value; get_card_name(),
// get_card_description(), highlight_card(bool) and the Navigable adapter. Cards (class Card)
// also give keywords, the foil mark and table-side glyphs.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/hover_area.h"
#include "engine/render/node_2d.h"
#include "game/shell/hover_bubble.h"
#include "game/shell/navigable.h"

namespace game {

class Card;
class NavigationInterpreter;

// How the controller reaches one item, whatever its class.
class HoverItem {
  public:
    virtual ~HoverItem() = default;
    // The item while it exists, else nullptr.
    virtual engine::Node2D* node() const = 0;
    virtual std::string get_card_name() const = 0;
    virtual std::string get_card_description() const = 0;
    virtual int card_value() const = 0;
    virtual std::string card_suit() const = 0;
    virtual bool card_shrouded() const = 0;
    virtual bool card_reward_shrouded() const = 0;
    virtual std::string origin_card_id() const = 0;
    virtual bool show_value() const = 0;
    virtual void highlight_card(bool to_highlight) = 0;
    virtual NavigationInterpreter* navigation_interpreter() const = 0;
    // The card object, for an item that is one.
    virtual Card* card() const { return nullptr; }
    // The item's own hover area, if it has one.
    virtual engine::HoverArea* hover_area() const = 0;
    // Tells the item the pointer came over it, as its hover area does.
    virtual void pointer_entered() = 0;
};

// The adapter for a class with the hover protocol.
template <typename T>
class HoverItemOf final : public HoverItem {
  public:
    explicit HoverItemOf(T& item) : id_(item.get_instance_id()) {}
    engine::Node2D* node() const override { return get(); }
    std::string get_card_name() const override { return get()->get_card_name(); }
    std::string get_card_description() const override { return get()->get_card_description(); }
    int card_value() const override { return get()->card_value; }
    std::string card_suit() const override { return get()->card_suit; }
    bool card_shrouded() const override { return get()->card_shrouded; }
    bool card_reward_shrouded() const override { return get()->card_reward_shrouded; }
    std::string origin_card_id() const override { return get()->origin_card_id; }
    bool show_value() const override { return get()->show_value; }
    void highlight_card(bool to_highlight) override { get()->highlight_card(to_highlight); }
    NavigationInterpreter* navigation_interpreter() const override {
        return get()->navigation_interpreter;
    }
    Card* card() const override {
        if constexpr (std::is_base_of_v<Card, T>)
            return get();
        else
            return nullptr;
    }
    engine::HoverArea* hover_area() const override {
        if constexpr (requires(T & t) { t.hover_area->is_hovered(); })
            return get()->hover_area;
        else
            return nullptr;
    }
    void pointer_entered() override {
        if constexpr (requires(T & t) { t._on_HoverArea_mouse_entered(); })
            get()->_on_HoverArea_mouse_entered();
    }

  private:
    T* get() const { return engine::object_from_id_as<T>(id_); }
    engine::ObjectId id_;
};

// The keyword tokens of a card's tooltip, in order: the record's own keywords, "{foil}" when
// foil, "{origin}" when it has an origin, and its suit's token unless the suit is "special".
std::vector<std::string> card_tooltip_keywords(const std::vector<std::string>* record_keywords,
                                               bool is_foil, const std::string& origin_card_id,
                                               const std::string& suit);

class HoverController : public engine::Node2D {
  public:
    // The tooltip's draw order above the cards.
    static constexpr int BUBBLE_Z_INDEX = 5;

    explicit HoverController(TooltipServices services = TooltipServices::from_current(),
                             std::string name = "HoverController");

    // Items whose hover began and has not ended, in order of arrival; an item reported twice
    // stands in it twice.
    std::vector<engine::ObjectId> hovered_cards;
    // The item shown, or none.
    engine::ObjectId top_card;
    HoverBubble* hover_bubble = nullptr;

    // Redraws a table side's score with the focused card's pips marked: called with the side's
    // "ScoreCard" child. The encounter sets it; without it the score is not redrawn.
    std::function<void(engine::Node& score_card)> update_score_visuals_only;

    // Connects the item's three signals to the handlers below, and watches its hover area.
    template <typename T>
    void connect_item(T& item) {
        HoverItem* adapter = adapter_for(item);
        item.card_hover_started.connect([this](T* i) { _on_Card_hover_started(i); }, this);
        item.card_hover_ended.connect([this](T* i) { _on_Card_hover_ended(i); }, this);
        item.card_clicked.connect([this] { _on_Card_clicked(); }, this);
        watch_hover_area(*adapter);
    }
    template <typename T>
    void disconnect_item(T& item) {
        item.card_hover_started.disconnect_owner(this);
        item.card_hover_ended.disconnect_owner(this);
        item.card_clicked.disconnect_owner(this);
        unwatch_hover_area(*adapter_for(item));
    }

    // Hover begins: the item joins hovered_cards when the interaction state lets it hover.
    template <typename T>
    void _on_Card_hover_started(T* item) {
        if (item) hover_started(*adapter_for(*item));
    }
    // Hover ends (never gated); the table side calls it itself for a card it burns.
    template <typename T>
    void _on_Card_hover_ended(T* item) {
        if (item) hover_ended(*adapter_for(*item));
    }
    // A click hides the tooltip until a hover begins or ends again.
    void _on_Card_clicked();
    // Picks, lifts and shows the top item.
    void find_and_focus_top_card();

    // For the parts that edit hovered_cards from outside.
    bool is_hovered(const engine::Node* item) const;
    // Removes every entry of the item.
    void remove_hovered(const engine::Node* item);
    // The top item while it exists.
    engine::Node2D* get_top_card() const;

  private:
    template <typename T>
    HoverItem* adapter_for(T& item) {
        auto& slot = items_[item.get_instance_id()];
        if (!slot) slot = std::make_unique<HoverItemOf<T>>(item);
        return slot.get();
    }
    HoverItem* find_item(engine::ObjectId id) const;
    void hover_started(HoverItem& item);
    void hover_ended(HoverItem& item);
    void hide_bubble();
    void show_mouse_glyph(HoverItem& item);
    void refresh_score(engine::Node& item);
    void drop_dead_items();
    // A pointer at rest brings no new hover of its own. So an item the pointer came over whose
    // hover did not begin (the interaction state refused it, or the item was connected only
    // after the pointer came) waits; whenever the state changes, each waiting item still under
    // the pointer is told again that the pointer came. A hover that ends, or the pointer
    // leaving, ends the wait.
    void watch_hover_area(HoverItem& item);
    void unwatch_hover_area(HoverItem& item);
    void pointer_came(HoverItem& item);
    void tell_waiting_items();

    TooltipServices services_;
    std::map<engine::ObjectId, std::unique_ptr<HoverItem>> items_;
    std::set<engine::ObjectId> waiting_;
};

}  // namespace game
