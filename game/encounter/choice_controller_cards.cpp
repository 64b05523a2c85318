// The choice overlay's offered cards: the new cards of card ids, the copies of card objects, the
// action cards with their labels, and the catalogue order of a hidden-order prompt.

#include <algorithm>
#include <limits>

#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

// Each action card is built on this one id, whatever the action; make_action_card then puts the
// label on it and, when the look has a name, the name and description too.
constexpr std::string_view kActionCardId = "175";

// What an action card shows: its label (a key or finished text, translated again by the card),
// and the name and description of its tooltip. Without a name the card keeps its record's.
struct ActionLook {
    std::string label;
    std::string name;
    NameFormat name_format;
    std::string description;
    // Values for the placeholders in the description. Keys and finished values both go in here:
    // suit_look stores the key "SUIT_SPADES", scratchcard_look the text "2".
    engine::VariantMap description_format;
};

// An action as text: "player_20" as it is, 2 as "2".
std::string action_word(const ChoiceItem& action) {
    return action.is_number() ? std::to_string(action.number()) : action.text();
}

// The action name written as text: "_" read as a space.
std::string plain_label(const ChoiceItem& action) {
    // For "player_20" this gives "player 20". It is the fallback label only; the look functions
    // match the unchanged word with its underscore.
    std::string text = action_word(action);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Gives no look for a word other than "keep" and "sell", so that action_look falls back to the
// plain label. The rules, scratchcard and suit looks follow the same convention.
std::optional<ActionLook> charred_lizard_look(const std::string& action) {
    const bool keep = action == "keep";
    if (!keep && action != "sell") return std::nullopt;
    const std::string name = keep ? "CARD_CHARRED_LIZARD_ACTION_CHOICE_ONE_NAME"
                                  : "CARD_CHARRED_LIZARD_ACTION_CHOICE_TWO_NAME";
    // The one key serves as label and as name, since it has no placeholder to fill in.
    ActionLook look{name,
                    name,
                    {},
                    keep ? "CARD_CHARRED_LIZARD_ACTION_CHOICE_ONE_DESCRIPTION"
                         : "CARD_CHARRED_LIZARD_ACTION_CHOICE_TWO_DESCRIPTION",
                    {}};
    look.description_format.set("card_charred_lizard_name", "CARD_CHARRED_LIZARD_NAME");
    // The sell value is passed only with the sell description; the keep look goes without it.
    if (!keep) look.description_format.set("sell_value", CardParameters::CHARRED_LIZARD_SELL_VALUE);
    return look;
}

// Tries the four words made of a side and a limit. "opponent_22" sets side to "OPPONENT" and limit
// to "22", which leads to the key CARD_RULES_ACTION_CHOICE_OPPONENT_NAME with 22 filled in.
std::optional<ActionLook> rules_look(const std::string& action, const CardServices& s) {
    std::string side;
    std::string limit;
    for (std::string_view who : {"player", "opponent"})
        for (std::string_view number : {"20", "22"})
            if (action == std::string(who) + "_" + std::string(number)) {
                side = who == "player" ? "PLAYER" : "OPPONENT";
                limit = number;
            }
    // Side and limit are set together, so an empty side means that none of the four words matched.
    if (side.empty()) return std::nullopt;
    const std::string name = "CARD_RULES_ACTION_CHOICE_" + side + "_NAME";
    // The label is translated and filled in here because add_action_choice_label is handed no
    // format values. The name stays a key, since set_card_name takes its format along with it.
    ActionLook look{engine::format_named(s.tr(name), {{"new_limit_number", limit}}),
                    name,
                    {{"new_limit_number", limit}},
                    "CARD_RULES_ACTION_CHOICE_" + side + "_DESCRIPTION",
                    {}};
    look.description_format.set("new_limit_number", limit);
    return look;
}

std::optional<ActionLook> scratchcard_look(const std::string& action, const CardServices& s) {
    // The comparison is on text, yet number items match as well: action_word has already turned 2
    // into "2".
    if (action != "1" && action != "2" && action != "3") return std::nullopt;
    constexpr std::string_view key = "CARD_SCRATCHCARD_ACTION_CHOICE_DESCRIPTION";
    // The label is the description sentence with the number filled in, while the tooltip's name is
    // the bare digit.
    ActionLook look{engine::format_named(s.tr(key), {{"number_to_reveal", action}}),
                    action,
                    {},
                    std::string(key),
                    {}};
    look.description_format.set("number_to_reveal", action);
    return look;
}

// Looks the word up in a fixed table: "hearts" yields the translated SUIT_HEARTS as label, and the
// key itself as name and as the description's suit_name.
std::optional<ActionLook> suit_look(const std::string& action, const CardServices& s) {
    static constexpr std::pair<std::string_view, std::string_view> kSuits[] = {
        {"spades", "SUIT_SPADES"},
        {"clubs", "SUIT_CLUBS"},
        {"diamonds", "SUIT_DIAMONDS"},
        {"hearts", "SUIT_HEARTS"}};
    for (const auto& [suit, key] : kSuits) {
        if (action != suit) continue;
        ActionLook look{
            s.tr(key), std::string(key), {}, "CARD_SUIT_YOURSELF_CHOICE_DESCRIPTION", {}};
        look.description_format.set("suit_name", std::string(key));
        return look;
    }
    return std::nullopt;
}

// The look of an action card for the origin's (resolved) id; the plain label for any other.
ActionLook action_look(const std::string& origin_id, const ChoiceItem& action,
                       const CardServices& s) {
    const std::string word = action_word(action);
    std::optional<ActionLook> look;
    // At most one of these tests holds, so no look overwrites another. The id is the resolved one:
    // a card that copies another gets the looks of the card it copies.
    if (origin_id == "153") look = charred_lizard_look(word);
    if (origin_id == "170") look = rules_look(word, s);
    if (origin_id == "171") look = scratchcard_look(word, s);
    if (origin_id == "266") look = suit_look(word, s);
    // The empty name in the fallback is a marker: make_action_card reads it and leaves the name
    // and description of the card's record alone.
    return look ? *look : ActionLook{plain_label(action), "", {}, "", {}};
}

// Copies only the frames and flips of the distress and the grime. Overlays drawn on the art are
// not part of the wear; make_copy_of carries them over separately.
void copy_wear(const CardArtSprite& from, CardArtSprite& to) {
    to.distress_frame = from.distress_frame;
    to.distress_flip_h = from.distress_flip_h;
    to.distress_flip_v = from.distress_flip_v;
    to.grime_frame = from.grime_frame;
    to.grime_flip_h = from.grime_flip_h;
    to.grime_flip_v = from.grime_flip_v;
}

// The catalogue order of a card id; ids without one go last.
int collection_order_of(const CardList* catalogue, std::string_view id) {
    // A missing catalogue, an unknown id and a record without an order all give the largest int.
    // The sort compares orders and never subtracts them, so this value cannot overflow there.
    const CardRecord* record = catalogue != nullptr ? catalogue->find_card(id) : nullptr;
    return record != nullptr && record->collection_order ? *record->collection_order
                                                         : std::numeric_limits<int>::max();
}

}  // namespace

// Works out each item's id and order once, sorts these entries and replaces `choices` with the
// same items in the new order. It has to run before the cards are made: a click reports a position
// in the offer, and that position must mean the same item in `choices`.
void ChoiceController::sort_by_collection_order() {
    struct Keyed {
        int order;
        std::string id;
        ChoiceItem item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(choices.size());
    for (const ChoiceItem& item : choices) {
        // An item whose card is null gets an empty id here instead of being dereferenced; it stays
        // in the list, so the number of items does not change.
        std::string id = item.is_card()     ? (item.card() ? item.card()->card_id : std::string())
                         : item.is_number() ? Card::format_card_id(item.number())
                                            : item.text();
        keyed.push_back({collection_order_of(services_.cards.card_list, id), id, item});
    }
    // Equal catalogue orders of different ids go in id order; equal ids keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Example: ids "040" with order 7, "012" with order 3 and "009" with order 3 come out as
        // "009", "012", "040".
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    ChoiceList sorted;
    sorted.reserve(keyed.size());
    for (Keyed& k : keyed)
        sorted.push_back(std::move(k.item));
    choices = std::move(sorted);
}

engine::Vector2 ChoiceController::origin_position() const {
    // The cast also yields null when the origin no longer exists, so cards then start from the
    // dealer's position. Both results are turned into the overlay's own coordinates, the ones that
    // card positions use.
    if (const auto* at = dynamic_cast<const engine::Node2D*>(origin()))
        return to_local(at->get_global_position());
    return to_local(SystemParameters::DEALER_POSITION);
}

// Makes the card for one item and fills two outputs: `start`, where the card begins its flight,
// and `record_start`, whether that place is to be kept as its home for a peek. The origin's
// position is the default start; only a card object that is in the tree replaces it with its own.
std::unique_ptr<Card> ChoiceController::make_offered_card(const ChoiceItem& item,
                                                          engine::Vector2& start,
                                                          bool& record_start) {
    start = origin_position();
    if (prompt_ == Prompt::ACTION_CHOICE) {
        record_start = true;
        return make_action_card(item);
    }
    if (!item.is_card()) {
        // A card id: the new card of a choice wears the origin card's wear.
        const std::string id = item.is_number() ? Card::format_card_id(item.number()) : item.text();
        record_start = true;
        return make_card_of_id(id);
    }
    // Copies of card objects get a recorded home only in a card choice. A preview has no use for
    // one, since the peek button does nothing there.
    record_start = prompt_ == Prompt::CARD_CHOICE;
    const Card* card = item.card();
    if (card == nullptr) return std::make_unique<Card>("Card", services_.cards);
    if (card->is_inside_tree()) start = to_local(card->get_global_position());
    return make_copy_of(*card);
}

std::unique_ptr<Card> ChoiceController::make_card_of_id(const std::string& id) const {
    auto card = std::make_unique<Card>("Card", services_.cards);
    const auto* origin_card = dynamic_cast<const Card*>(origin());
    // Only a card choice asked by a card passes on its wear. Ids shown in a preview, or asked for
    // by another kind of origin, keep the wear the new card came with.
    if (prompt_ == Prompt::CARD_CHOICE && origin_card != nullptr)
        copy_wear(*origin_card->card_art_sprite, *card->card_art_sprite);
    card->set_card_id(id);
    return card;
}

std::unique_ptr<Card> ChoiceController::make_copy_of(const Card& card) const {
    auto copy = std::make_unique<Card>("Card", services_.cards);
    copy_wear(*card.card_art_sprite, *copy->card_art_sprite);
    copy->x_value = card.x_value;
    copy->y_value = card.y_value;
    copy->is_foil = card.is_foil;
    // The id goes first and the name, suit, value and description follow, so that what the card
    // carries now takes the place of what its id's record gives.
    copy->set_card_id(card.card_id);
    copy->set_card_name(card.card_name, card.card_name_format);
    copy->set_card_suit(card.card_suit);
    copy->card_value = card.card_value;
    copy->set_card_description(card.card_description, card.card_description_format);
    if (!card.origin_card_id.empty()) copy->set_card_origin(card.origin_card_id);
    // What effects drew over the art (candles, stamps, scratched numbers) shows on the copy too.
    copy->remove_art_overlays();
    // The copy's own overlays were cleared just before, so it ends up with those of the card and
    // none twice. Each is added anew from texture and position; a node that is not a Sprite is
    // skipped.
    for (engine::Node* node : card.art_overlays())
        if (const auto* overlay = dynamic_cast<const engine::Sprite*>(node))
            copy->add_art_overlay(overlay->get_texture(), overlay->get_position());
    // The copy is never grey. A choice hides a face-down card; a preview shows every face.
    if (prompt_ == Prompt::CARD_CHOICE && card.card_shrouded) copy->shroud_card();
    return copy;
}

std::unique_ptr<Card> ChoiceController::make_action_card(const ChoiceItem& action) const {
    auto card = std::make_unique<Card>("Card", services_.cards);
    card->set_card_id(kActionCardId);
    // Example: for origin id "170" and the action "player_20", the look comes from rules_look, so
    // the label, name and description are all set. For an origin id without special looks only the
    // label "player 20" is.
    const ActionLook look = action_look(resolved_origin_id(origin()), action, services_.cards);
    card->add_action_choice_label(look.label);
    if (!look.name.empty()) {
        card->set_card_name(look.name, look.name_format);
        card->set_card_description(look.description, look.description_format);
    }
    return card;
}

}  // namespace game
