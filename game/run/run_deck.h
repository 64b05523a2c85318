#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/system_parameters.h"
#include "game/widgets/card_services.h"

namespace game {

class Card;
class CardList;
class MetaProgression;

// One card of the run deck: what the nine arrays hold at one deck index.
struct RunDeckCard {
    std::string card_id;
    int x_value = 0;
    bool foil = false;
    int distress_frame = SystemParameters::NO_DISTRESS_FRAME;
    bool distress_flip_h = false;
    bool distress_flip_v = false;
    int grime_frame = SystemParameters::NO_GRIME_FRAME;
    bool grime_flip_h = false;
    bool grime_flip_v = false;

    bool operator==(const RunDeckCard&) const = default;

    // A card object's values: its id, x value and foil flag and the wear of its art (a wear
    // value the art never drew counts as no wear).
    static RunDeckCard of(const Card& card);
    // A new card object outside any scene with these values: its art gets the six wear values,
    // then it is bound to the card id and given the x value and foil flag, and the card's
    // set-up effect runs once more on these. The caller owns it.
    std::unique_ptr<Card> instance(
        const CardServices& services = CardServices::from_current()) const;
};

// Who hears of the run deck's changes: in the game, the meta-progression (which marks cards
// collected and counts them taken or removed). Either function may be empty.
struct RunDeckProgress {
    std::function<void(std::string_view card_id, bool foil, bool part_of_starting_deck)>
        card_unlocked;
    std::function<void(std::string_view card_id)> card_removed;

    // Tells `meta` (`_on_CardUnlocked`, `_on_Card_removed_from_deck`); it must outlive the deck.
    static RunDeckProgress of(MetaProgression& meta);
};

// The run deck: nine parallel arrays, one entry per card in deck order, always of equal length
// (card id, x value, foil flag, distress frame and flips, grime frame and flips).
//
// The logical deck operations change all nine at once and tell the progress listener: a
// removal before the card leaves the arrays, an addition or a change of id after it is in them.
// They check what they are given (an index within the deck, a position from 0 to the length, a
// card id of the catalogue) and refuse anything else with one line on stderr, changing nothing,
// so that no operation can leave a deck that the run save would then refuse.
//
// Every card also carries a handle, unique within the deck and kept while the card stays in
// it, so that an operation that reads a card now and acts on it later (a removal shown by an
// animation) acts on that very card even when the deck changed in between. Handles are not
// saved.
class RunDeck {
  public:
    using CardHandle = uint64_t;

    // Without a catalogue, card ids are not checked; without a listener, nobody is told.
    explicit RunDeck(const CardList* cards = nullptr, RunDeckProgress progress = {});

    // The catalogue and listener of `other` are kept; only the cards are taken (a loaded deck
    // replaces the one in play without changing who hears of it).
    void assign_cards(const RunDeck& other);
    // Replaces every card, telling nobody (a load, a new run). Ids are checked as on an add.
    bool assign_cards(const std::vector<RunDeckCard>& cards);
    void set_progress(RunDeckProgress progress) { progress_ = std::move(progress); }

    int size() const { return static_cast<int>(player_deck_.size()); }
    bool empty() const { return player_deck_.empty(); }
    bool is_index(int index) const { return index >= 0 && index < size(); }

    // The nine arrays, read-only.
    const std::vector<std::string>& player_deck() const { return player_deck_; }
    const std::vector<int>& player_x_values() const { return player_x_values_; }
    const std::vector<bool>& player_foil_cards() const { return player_foil_cards_; }
    const std::vector<int>& player_distress_frames() const { return player_distress_frames_; }
    const std::vector<bool>& player_distress_flip_h() const { return player_distress_flip_h_; }
    const std::vector<bool>& player_distress_flip_v() const { return player_distress_flip_v_; }
    const std::vector<int>& player_grime_frames() const { return player_grime_frames_; }
    const std::vector<bool>& player_grime_flip_h() const { return player_grime_flip_h_; }
    const std::vector<bool>& player_grime_flip_v() const { return player_grime_flip_v_; }

    // The card at an index (an empty card id outside the deck).
    RunDeckCard card_at(int index) const;
    std::vector<RunDeckCard> cards() const;
    // The handle of the card at an index (0 outside the deck), and the index of a handle now
    // (nullopt when that card has left the deck).
    CardHandle handle_at(int index) const;
    std::optional<int> index_of(CardHandle handle) const;

    // --- the logical operations ---

    // Takes the card object's id, x value, foil flag and the six wear values of its art (a
    // wear value the art never drew counts as no wear) and inserts them at `position` (0 puts
    // the card first), or appends them without one; then tells `card_unlocked` (id, foil,
    // part of the starting deck). Returns the new card's handle, 0 when refused.
    CardHandle logically_add_card_to_deck(const Card& card,
                                          std::optional<int> position = std::nullopt,
                                          bool part_of_starting_deck = false);
    // The same with the values given directly.
    CardHandle logically_add_card_to_deck(const RunDeckCard& card,
                                          std::optional<int> position = std::nullopt,
                                          bool part_of_starting_deck = false);
    // Tells `card_removed` (the card id), then removes the card from all nine arrays.
    bool logically_remove_card_from_deck(int index);
    // Removes the card of a handle read earlier, wherever it is now; false (and nobody told)
    // when it has already left the deck.
    bool logically_remove_card_by_handle(CardHandle handle);
    // Replaces the card id at an index (x value, foil and wear stay), then tells
    // `card_unlocked` (new id, the foil flag at the index).
    bool logically_change_card_id_in_deck(int index, std::string_view new_card_id);

    // One new card object per deck index, in deck order, outside any scene (RunDeckCard::
    // instance). The caller owns the cards.
    std::vector<std::unique_ptr<Card>> get_instanced_deck(
        const CardServices& services = CardServices::from_current()) const;

  private:
    bool check_card_id(std::string_view card_id, std::string_view operation) const;
    bool check_index(int index, std::string_view operation) const;
    void insert_at(size_t at, const RunDeckCard& card, CardHandle handle);
    void erase_at(size_t at);
    void clear();

    const CardList* cards_ = nullptr;
    RunDeckProgress progress_;
    CardHandle next_handle_ = 1;

    std::vector<std::string> player_deck_;
    std::vector<int> player_x_values_;
    std::vector<bool> player_foil_cards_;
    std::vector<int> player_distress_frames_;
    std::vector<bool> player_distress_flip_h_;
    std::vector<bool> player_distress_flip_v_;
    std::vector<int> player_grime_frames_;
    std::vector<bool> player_grime_flip_h_;
    std::vector<bool> player_grime_flip_v_;
    std::vector<CardHandle> handles_;
};

}  // namespace game
