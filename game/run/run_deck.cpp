/*
 * Keeps a run's cards in parallel arrays that grow, shrink and empty only through insert_at,
 * erase_at and clear, so that they stay in step. The single-card operations check their arguments
 * before touching anything and also call the listener, while both assign_cards forms replace the
 * whole deck without calling it. Handles come from a counter that only counts up, so index_of can
 * find a card again after other changes have shifted it.
 */
#include "game/run/run_deck.h"

#include <string>

#include "engine/core/log.h"
#include "game/catalogue/card_list.h"

namespace game {

// The catalogue is held by plain pointer and not owned, so it has to outlive the deck.
RunDeck::RunDeck(const CardList* cards, RunDeckProgress progress)
    : cards_(cards), progress_(std::move(progress)) {}

void RunDeck::assign_cards(const RunDeck& other) {
    // Without this test, clear() would empty the source too and the deck would lose its cards.
    if (&other == this) return;
    clear();
    // The counter is not reset, so the cards get fresh handles: after handles 1 to 3, a new deck
    // of two gets 4 and 5. A handle read before the change then finds nothing instead of a wrong
    // card.
    for (const RunDeckCard& card : other.cards())
        insert_at(player_deck_.size(), card, next_handle_++);
}

bool RunDeck::assign_cards(const std::vector<RunDeckCard>& cards) {
    // The whole list is checked before clear(), so one unknown id leaves the old deck and its
    // handles untouched. An empty list passes and empties the deck.
    for (const RunDeckCard& card : cards)
        if (!check_card_id(card.card_id, "assign_cards")) return false;
    clear();
    for (const RunDeckCard& card : cards)
        insert_at(player_deck_.size(), card, next_handle_++);
    return true;
}

RunDeckCard RunDeck::card_at(int index) const {
    if (!is_index(index)) return {};
    const auto i = static_cast<size_t>(index);
    // These values fill RunDeckCard by position, so their order must match its member
    // declarations; two swapped flips would still compile.
    return {player_deck_[i],
            player_x_values_[i],
            player_foil_cards_[i],
            player_distress_frames_[i],
            player_distress_flip_h_[i],
            player_distress_flip_v_[i],
            player_grime_frames_[i],
            player_grime_flip_h_[i],
            player_grime_flip_v_[i]};
}

std::vector<RunDeckCard> RunDeck::cards() const {
    std::vector<RunDeckCard> all;
    all.reserve(player_deck_.size());
    for (int i = 0; i < size(); ++i)
        all.push_back(card_at(i));
    return all;
}

RunDeck::CardHandle RunDeck::handle_at(int index) const {
    return is_index(index) ? handles_[static_cast<size_t>(index)] : 0;
}

std::optional<int> RunDeck::index_of(CardHandle handle) const {
    if (handle == 0) return std::nullopt;
    // Handles need not be in ascending order, hence the scan: with handles 1 and 2, an insert at
    // position 0 gives 3, 1, 2, and handle 1 is now at index 1.
    for (size_t i = 0; i < handles_.size(); ++i)
        if (handles_[i] == handle) return static_cast<int>(i);
    return std::nullopt;
}

RunDeck::CardHandle RunDeck::logically_add_card_to_deck(const RunDeckCard& card,
                                                        std::optional<int> position,
                                                        bool part_of_starting_deck) {
    if (!check_card_id(card.card_id, "logically_add_card_to_deck")) return 0;
    // The length itself is allowed and appends: a deck of 5 takes positions 0 to 5.
    if (position && (*position < 0 || *position > size())) {
        engine::print_error("run deck: logically_add_card_to_deck at position " +
                            std::to_string(*position) + " of a deck of " + std::to_string(size()) +
                            " cards; refused");
        return 0;
    }
    // Taken only after both checks, so a refused card uses up no handle.
    const CardHandle handle = next_handle_++;
    insert_at(position ? static_cast<size_t>(*position) : player_deck_.size(), card, handle);
    if (progress_.card_unlocked)
        progress_.card_unlocked(card.card_id, card.foil, part_of_starting_deck);
    return handle;
}

bool RunDeck::logically_remove_card_from_deck(int index) {
    if (!check_index(index, "logically_remove_card_from_deck")) return false;
    // The listener is told while the card is still in the deck.
    const std::string card_id = player_deck_[static_cast<size_t>(index)];
    if (progress_.card_removed) progress_.card_removed(card_id);
    erase_at(static_cast<size_t>(index));
    return true;
}

bool RunDeck::logically_remove_card_by_handle(CardHandle handle) {
    const std::optional<int> index = index_of(handle);
    // A stale handle ends here without a message, unlike a bad index, which check_index reports.
    if (!index) return false;
    return logically_remove_card_from_deck(*index);
}

bool RunDeck::logically_change_card_id_in_deck(int index, std::string_view new_card_id) {
    if (!check_index(index, "logically_change_card_id_in_deck") ||
        !check_card_id(new_card_id, "logically_change_card_id_in_deck"))
        return false;
    const auto i = static_cast<size_t>(index);
    player_deck_[i] = std::string(new_card_id);
    // The handle stays with the entry, so it now leads to the new id.
    if (progress_.card_unlocked) progress_.card_unlocked(new_card_id, player_foil_cards_[i], false);
    return true;
}

bool RunDeck::check_card_id(std::string_view card_id, std::string_view operation) const {
    if (!cards_ || cards_->has_card(card_id)) return true;
    engine::print_error("run deck: " + std::string(operation) + " with card id \"" +
                        std::string(card_id) + "\", which is no card; refused");
    return false;
}

bool RunDeck::check_index(int index, std::string_view operation) const {
    if (is_index(index)) return true;
    engine::print_error("run deck: " + std::string(operation) + " at index " +
                        std::to_string(index) + " of a deck of " + std::to_string(size()) +
                        " cards; refused");
    return false;
}

void RunDeck::insert_at(size_t at, const RunDeckCard& card, CardHandle handle) {
    // Computed anew for each list because an iterator belongs to one vector. `at` may equal the
    // length, which appends. An array added to the deck needs its line here, in erase_at and in
    // clear, or the indices drift apart.
    const auto pos = [at](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(at); };
    player_deck_.insert(pos(player_deck_), card.card_id);
    player_x_values_.insert(pos(player_x_values_), card.x_value);
    player_foil_cards_.insert(pos(player_foil_cards_), card.foil);
    player_distress_frames_.insert(pos(player_distress_frames_), card.distress_frame);
    player_distress_flip_h_.insert(pos(player_distress_flip_h_), card.distress_flip_h);
    player_distress_flip_v_.insert(pos(player_distress_flip_v_), card.distress_flip_v);
    player_grime_frames_.insert(pos(player_grime_frames_), card.grime_frame);
    player_grime_flip_h_.insert(pos(player_grime_flip_h_), card.grime_flip_h);
    player_grime_flip_v_.insert(pos(player_grime_flip_v_), card.grime_flip_v);
    handles_.insert(pos(handles_), handle);
}

void RunDeck::erase_at(size_t at) {
    // Here `at` must be below the length, since erasing at the end iterator is undefined;
    // logically_remove_card_from_deck checks the index before it calls.
    const auto pos = [at](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(at); };
    player_deck_.erase(pos(player_deck_));
    player_x_values_.erase(pos(player_x_values_));
    player_foil_cards_.erase(pos(player_foil_cards_));
    player_distress_frames_.erase(pos(player_distress_frames_));
    player_distress_flip_h_.erase(pos(player_distress_flip_h_));
    player_distress_flip_v_.erase(pos(player_distress_flip_v_));
    player_grime_frames_.erase(pos(player_grime_frames_));
    player_grime_flip_h_.erase(pos(player_grime_flip_h_));
    player_grime_flip_v_.erase(pos(player_grime_flip_v_));
    handles_.erase(pos(handles_));
}

void RunDeck::clear() {
    player_deck_.clear();
    player_x_values_.clear();
    player_foil_cards_.clear();
    player_distress_frames_.clear();
    player_distress_flip_h_.clear();
    player_distress_flip_v_.clear();
    player_grime_frames_.clear();
    player_grime_flip_h_.clear();
    player_grime_flip_v_.clear();
    handles_.clear();
}

}  // namespace game
