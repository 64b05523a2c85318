#pragma once

// One entry that a prompt of the choice overlay offers: a card id, a card object, or an action
// (a name or a whole number). Which of them a text is follows from the prompt: a card choice or
// a preview reads a text as a card id, an action choice as an action name.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class Card;

class ChoiceItem {
  public:
    enum class Kind { Text, Number, CardObject };

    ChoiceItem(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    ChoiceItem(const char* text) : kind_(Kind::Text), text_(text) {}
    ChoiceItem(int number) : kind_(Kind::Number), number_(number) {}
    // Kept by id: a card freed meanwhile reads as nullptr.
    ChoiceItem(const Card* card);

    Kind kind() const { return kind_; }
    bool is_text() const { return kind_ == Kind::Text; }
    bool is_number() const { return kind_ == Kind::Number; }
    bool is_card() const { return kind_ == Kind::CardObject; }

    // A card id or an action name; empty for the other kinds.
    const std::string& text() const { return text_; }
    int number() const { return number_; }
    // The card while it exists; nullptr for the other kinds and for a freed card.
    Card* card() const;
    engine::ObjectId card_object_id() const { return card_; }

    bool operator==(const ChoiceItem& o) const {
        return kind_ == o.kind_ && text_ == o.text_ && number_ == o.number_ && card_ == o.card_;
    }

  private:
    Kind kind_;
    std::string text_;
    int number_ = 0;
    engine::ObjectId card_;
};

using ChoiceList = std::vector<ChoiceItem>;

// The list of the cards' items, in order.
ChoiceList choice_list_of(const std::vector<Card*>& cards);

}  // namespace game
