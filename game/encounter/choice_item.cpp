/*
 * Turns card pointers into choice entries that hold an instance id and look the card up again on
 * request.
 */
#include "game/encounter/choice_item.h"

#include "game/widgets/card.h"

namespace game {

ChoiceItem::ChoiceItem(const Card* card)
    : kind_(Kind::CardObject),
      card_(card != nullptr ? card->get_instance_id() : engine::ObjectId{}) {}

Card* ChoiceItem::card() const {
    return kind_ == Kind::CardObject ? engine::object_from_id_as<Card>(card_) : nullptr;
}

ChoiceList choice_list_of(const std::vector<Card*>& cards) {
    ChoiceList list;
    list.reserve(cards.size());
    // A null card still gets its entry, so indexes match the input.
    for (const Card* card : cards)
        list.emplace_back(card);
    return list;
}

}  // namespace game
