/*
 * Keeps track of the items under hover and gives one of them the focus: lifted, with its glyph and
 * its details in the bubble. A hover that starts or ends edits hovered_cards and then leads to
 * find_and_focus_top_card, or to a hidden bubble when nothing is left. Items are kept by id and
 * resolved through find_item, so a freed node reads as absent, and drop_dead_items runs before
 * code that counts on the ids resolving. Hovers the interaction state refuses wait in waiting_ and
 * are tried again when interaction_state_changed fires.
 */
#include "game/shell/hover_controller.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "game/catalogue/card_record.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller_view.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"

namespace game {

// A null record list counts as empty, so only the marks remain: null, foil, an empty origin and
// suit "x" give "{foil}", "{x}".
std::vector<std::string> card_tooltip_keywords(const std::vector<std::string>* record_keywords,
                                               bool is_foil, const std::string& origin_card_id,
                                               const std::string& suit) {
    std::vector<std::string> keywords;
    if (record_keywords) keywords = *record_keywords;
    if (is_foil) keywords.push_back("{foil}");
    if (!origin_card_id.empty()) keywords.push_back("{origin}");
    if (suit != "special") keywords.push_back("{" + suit + "}");
    return keywords;
}

HoverController::HoverController(TooltipServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    hover_bubble = make_child<HoverBubble>(services_);
    hover_bubble->set_z_index(BUBBLE_Z_INDEX);
    // Without an interaction state no hover is refused, and nothing prompts the waiting items
    // again.
    if (services_.interaction_state)
        services_.interaction_state->interaction_state_changed.connect(
            [this] { tell_waiting_items(); }, this);
}

HoverItem* HoverController::find_item(engine::ObjectId id) const {
    auto it = items_.find(id);
    if (it == items_.end() || !it->second->node()) return nullptr;
    return it->second.get();
}

bool HoverController::is_hovered(const engine::Node* item) const {
    if (!item) return false;
    return std::find(hovered_cards.begin(), hovered_cards.end(), item->get_instance_id()) !=
           hovered_cards.end();
}

// Leaves top_card, the highlight and the bubble as they are; to move the focus, call
// find_and_focus_top_card afterwards.
void HoverController::remove_hovered(const engine::Node* item) {
    if (!item) return;
    std::erase(hovered_cards, item->get_instance_id());
}

engine::Node2D* HoverController::get_top_card() const {
    HoverItem* item = find_item(top_card);
    return item ? item->node() : nullptr;
}

void HoverController::hover_started(HoverItem& item) {
    engine::Node2D* node = item.node();
    if (!node) return;
    if (services_.interaction_state && !services_.interaction_state->is_object_hoverable(node)) {
        // A refused hover waits only if the pointer is really over the area; one reported in
        // another way is dropped.
        if (engine::HoverArea* area = item.hover_area(); area && area->is_hovered())
            waiting_.insert(node->get_instance_id());
        return;
    }
    waiting_.erase(node->get_instance_id());
    hovered_cards.push_back(node->get_instance_id());
    find_and_focus_top_card();
}

void HoverController::hover_ended(HoverItem& item) {
    engine::Node2D* node = item.node();
    if (!node) return;
    const engine::ObjectId id = node->get_instance_id();
    waiting_.erase(id);
    // Takes out one entry, the counterpart of one hover_started: with A, B, A the end of A leaves
    // B, A. remove_hovered would take both.
    if (auto it = std::find(hovered_cards.begin(), hovered_cards.end(), id);
        it != hovered_cards.end())
        hovered_cards.erase(it);
    // Lowered even if another entry of the item remains; the refocus below lifts it again if it is
    // still on top.
    item.highlight_card(false);
    if (NavigationInterpreter* nav = item.navigation_interpreter())
        nav->hide_mouse_interact_glyph();
    if (!node->is_in_group("choices") && node->is_inside_tree()) refresh_score(*node);

    // Freed items must go before the empty check, or their ids would keep the bubble open with no
    // item left to show.
    drop_dead_items();
    if (hovered_cards.empty()) {
        hide_bubble();
        top_card = {};
    } else {
        find_and_focus_top_card();
    }
}

void HoverController::watch_hover_area(HoverItem& item) {
    engine::HoverArea* area = item.hover_area();
    if (!area) return;
    // Drops earlier connections first, so connecting an item twice does not make the handlers run
    // twice.
    unwatch_hover_area(item);
    // The handlers capture the id and not the adapter, because drop_dead_items may destroy the
    // adapter while a connection still exists. The node must be alive here.
    const engine::ObjectId id = item.node()->get_instance_id();
    area->mouse_entered.connect(
        [this, id] {
            if (HoverItem* i = find_item(id)) pointer_came(*i);
        },
        this);
    area->mouse_exited.connect([this, id] { waiting_.erase(id); }, this);
    // Already under the pointer: it came before this controller listened.
    if (area->is_hovered() && !is_hovered(item.node())) {
        // Inserted before the item is told: an accepted hover erases the id again in
        // hover_started, while a refused one leaves it waiting. The reverse order would leave a
        // running hover marked as waiting.
        waiting_.insert(id);
        item.pointer_entered();
    }
}

void HoverController::unwatch_hover_area(HoverItem& item) {
    if (engine::Node2D* node = item.node()) waiting_.erase(node->get_instance_id());
    if (engine::HoverArea* area = item.hover_area()) {
        area->mouse_entered.disconnect_owner(this);
        area->mouse_exited.disconnect_owner(this);
    }
}

void HoverController::pointer_came(HoverItem& item) {
    // The item's own handler ran first; a hover it began is not waiting.
    engine::Node2D* node = item.node();
    if (node && !is_hovered(node)) waiting_.insert(node->get_instance_id());
}

void HoverController::tell_waiting_items() {
    drop_dead_items();
    // The items' handlers may free, disconnect or add items: each is looked up again.
    const std::vector<engine::ObjectId> ids(waiting_.begin(), waiting_.end());
    for (engine::ObjectId id : ids) {
        HoverItem* item = find_item(id);
        // An item told earlier in this loop may have ended this one's wait or freed its node.
        if (!item || waiting_.count(id) == 0) continue;
        engine::HoverArea* area = item->hover_area();
        if (!area || !area->is_hovered() || is_hovered(item->node())) {
            waiting_.erase(id);
            continue;
        }
        // The id is not erased here: hover_started does that once the hover is accepted, and
        // otherwise the item waits for the next state change.
        item->pointer_entered();
    }
}

// hovered_cards and top_card stay, so the next refocus can show the bubble again without a new
// hover of the same item.
void HoverController::_on_Card_clicked() {
    hide_bubble();
}

void HoverController::hide_bubble() {
    hover_bubble->hide_and_clear();
}

// Destroys the adapters of freed nodes, so a HoverItem pointer to one must not be kept across this
// call. Adapters of living nodes keep their address.
void HoverController::drop_dead_items() {
    std::erase_if(hovered_cards, [this](engine::ObjectId id) { return !find_item(id); });
    std::erase_if(waiting_, [this](engine::ObjectId id) { return !find_item(id); });
    for (auto it = items_.begin(); it != items_.end();) {
        if (!it->second->node())
            it = items_.erase(it);
        else
            ++it;
    }
}

void HoverController::find_and_focus_top_card() {
    drop_dead_items();
    hover_bubble->show();
    if (hovered_cards.empty()) return;

    HoverItem* top = find_item(hovered_cards.front());
    if (hovered_cards.size() > 1) {
        // The highest index wins, and the strict comparison keeps the earlier arrival on a tie:
        // for indices 2, 5, 5 the first 5 is taken. Every item is lowered on the way, so only the
        // winner ends up lifted.
        int max_index = -1;
        for (engine::ObjectId id : hovered_cards) {
            HoverItem* item = find_item(id);
            item->highlight_card(false);
            if (NavigationInterpreter* nav = item->navigation_interpreter())
                nav->hide_mouse_interact_glyph();
            const int index = item->node()->get_index();
            if (index > max_index) {
                max_index = index;
                top = item;
            }
        }
    }
    top_card = top->node()->get_instance_id();
    top->highlight_card(true);
    show_mouse_glyph(*top);

    Card* card = top->card();
    std::vector<std::string> keywords;
    bool is_foil = false;
    if (card) {
        const CardRecord* record = card->record();
        // Both the record and its keyword list are optional; if either is absent, null is passed
        // on.
        const std::vector<std::string>* record_keywords =
            record && record->keywords ? &*record->keywords : nullptr;
        is_foil = card->is_foil;
        keywords =
            card_tooltip_keywords(record_keywords, is_foil, card->origin_card_id, card->card_suit);
    }
    engine::Node2D* node = top->node();
    hover_bubble->update_bubble_properties(
        top->get_card_name(), top->get_card_description(), top->card_value(), top->card_suit(),
        top->card_shrouded(), top->card_reward_shrouded(), node->get_position(),
        std::move(keywords), top->origin_card_id(), is_foil, top->show_value());

    // Comes after top_card is set, so the score callback can already read the new focus through
    // get_top_card.
    if (!node->is_in_group("choices") && !node->is_in_group("sleeve_cards") &&
        !top->card_shrouded() && node->is_inside_tree())
        refresh_score(*node);
}

void HoverController::show_mouse_glyph(HoverItem& item) {
    // A missing navigation service counts as mouse mode.
    if (services_.navigation &&
        services_.navigation->current_navigation_mode != NavigationModes::MOUSE)
        return;
    Card* card = item.card();
    if (!card) return;
    // The cast also gives null for a card without a parent, so only a card directly under a deck
    // controller goes on.
    auto* side = dynamic_cast<DeckControllerView*>(card->get_parent());
    if (!side || !side->is_in_group("deck_controller")) return;
    NavigationInterpreter* nav = item.navigation_interpreter();
    if (!nav) return;
    auto holds = [card](const std::vector<Card*>& pile) {
        return std::find(pile.begin(), pile.end(), card) != pile.end();
    };
    const CardEffect* effect = card->card_effect_resource.get();
    // A card in the play pile gets the glyph only if its effect both lists "clicked_effect" and
    // can be clicked now; without that it falls through to the sleeve check.
    if (holds(side->play_pile) && effect && effect->lists_kind("clicked_effect") &&
        effect->can_be_clicked) {
        nav->show_mouse_exploit_glyph();
    } else if (holds(side->sleeve_pile)) {
        nav->show_mouse_play_from_hand_glyph();
    }
}

// The score card is looked up as a sibling of the item, so an item whose parent has no "ScoreCard"
// child changes nothing.
void HoverController::refresh_score(engine::Node& item) {
    if (!update_score_visuals_only) return;
    engine::Node* parent = item.get_parent();
    if (!parent) return;
    if (engine::Node* score_card = parent->get_node_or_null("ScoreCard"))
        update_score_visuals_only(*score_card);
}

}  // namespace game
