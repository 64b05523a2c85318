#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "game/catalogue/card_record.h"

namespace engine {
class Translation;
}

namespace game {

class SeededRNG;

// The card catalogue, its pools, the random card pickers and the card texts.
//
// Built once at start-up and never changed. The pickers draw from the stream the caller names:
// `is_reward` true draws from `rewards_rng`, false from `action_rng`, exactly one uniform index
// per pick, so saved stream states replay the same cards. The text operations build their
// result at the moment they are asked, in the current language of the translation tables.
class CardList {
  public:
    // Attribute strings of the records.
    static constexpr std::string_view UNOBTAINABLE = "unobtainable";
    static constexpr std::string_view REWARD = "reward";
    static constexpr std::string_view STANDARD = "standard";
    static constexpr std::string_view NEGATIVE_STANDARD = "negative_standard";
    static constexpr std::string_view TAROT = "tarot";
    static constexpr std::string_view ACE = "ace";
    static constexpr std::string_view JACK = "jack";
    static constexpr std::string_view QUEEN = "queen";
    static constexpr std::string_view KING = "king";
    static constexpr std::string_view FACE = "face";

    // Card id -> record, ascending by id ("001" ... "310").
    using CardDictionary = std::map<std::string, CardRecord, std::less<>>;
    using Pool = std::vector<std::string>;
    // Placeholder name -> text, in order.
    using TextFormat = std::vector<std::pair<std::string, std::string>>;

    // `rng` serves the pickers, `translation` the texts (and the action card's description,
    // which is translated once here); both must outlive the catalogue.
    CardList(SeededRNG& rng, const engine::Translation& translation);
    CardList(const CardList&) = delete;
    CardList& operator=(const CardList&) = delete;

    const CardDictionary& card_dictionary() const { return card_dictionary_; }
    // The record of an id, or nullptr for an id that is not in the catalogue.
    const CardRecord* find_card(std::string_view card_id) const;
    bool has_card(std::string_view card_id) const { return find_card(card_id) != nullptr; }

    // Pools: card ids in catalogue order unless noted.
    const Pool& all_obtainable() const { return all_obtainable_; }
    const Pool& reward_cards() const { return reward_cards_; }
    const Pool& tarot_cards() const { return tarot_cards_; }
    const Pool& standard_cards() const { return standard_cards_; }
    const Pool& spades() const { return spades_; }
    const Pool& clubs() const { return clubs_; }
    const Pool& diamonds() const { return diamonds_; }
    const Pool& hearts() const { return hearts_; }
    const Pool& negative_spades() const { return negative_spades_; }
    const Pool& negative_clubs() const { return negative_clubs_; }
    const Pool& negative_diamonds() const { return negative_diamonds_; }
    const Pool& negative_hearts() const { return negative_hearts_; }
    // The four negative pools joined in suit order spades, clubs, diamonds, hearts.
    const Pool& negative_standard_cards() const { return negative_standard_cards_; }
    // standard_cards followed by negative_standard_cards.
    const Pool& standard_and_negative_standard_cards() const {
        return standard_and_negative_standard_cards_;
    }
    // reward_cards less the standard and negative standard cards, in reward order.
    const Pool& special_reward_cards() const { return special_reward_cards_; }
    const Pool& aces() const { return aces_; }
    const Pool& jacks() const { return jacks_; }
    const Pool& queens() const { return queens_; }
    const Pool& kings() const { return kings_; }
    // One entry per jack, queen, king or face attribute.
    const Pool& faces() const { return faces_; }
    const Pool& burns() const { return burns_; }
    // Collectable cards in album order: ascending collection order, equal orders by id.
    const Pool& collectable_card_ids() const { return collectable_card_ids_; }

    // Pickers: one uniformly drawn id of the pool.
    std::string get_random_obtainable_card_id(bool is_reward);
    // A reward card; a suit's negative cards are offered only while `current_player_deck`
    // (the run deck's ids) holds a standard card of that suit.
    std::string get_random_reward_card_id(bool is_reward,
                                          const std::vector<std::string>& current_player_deck);
    std::string get_random_tarot_card_id(bool is_reward);
    std::string get_random_special_reward_card_id(bool is_reward);
    std::string get_random_standard_or_negative_standard_card_id(bool is_reward);
    std::string get_random_jack_card_id(bool is_reward);
    std::string get_random_queen_card_id(bool is_reward);
    std::string get_random_king_card_id(bool is_reward);
    std::string get_random_face_card_id(bool is_reward);
    std::string get_random_ace_card_id(bool is_reward);
    std::string get_random_spades_card_id(bool is_reward);
    std::string get_random_clubs_card_id(bool is_reward);
    std::string get_random_diamonds_card_id(bool is_reward);
    std::string get_random_hearts_card_id(bool is_reward);
    std::string get_random_burns_card_id(bool is_reward);
    // The reward picker's candidates for a run deck (what get_random_reward_card_id draws from).
    Pool reward_candidates(const std::vector<std::string>& current_player_deck) const;

    // Texts.
    // The card's translated name with its placeholders filled; an unknown id comes back as is.
    std::string get_loc_card_name(std::string_view card_id_string) const;
    // Coloured form: `current_description` is already translated; keyword, suit, trigger and
    // card-reference placeholders become coloured text ("{all_suits_at_once}" stays).
    // Plain form: `current_description` is a key; everything is filled uncoloured, triggers
    // vanish, "{keyword_foil}" stays unless `additional_format` fills it.
    std::string get_keyworded_description(std::string_view current_description,
                                          bool coloured = true,
                                          const TextFormat& additional_format = {}) const;
    // "[color=#950048]" + the translation + "[/color]".
    std::string get_coloured_string(std::string_view string) const;
    // One keyword bubble: the purple title, "\n" and the body, for a keyword token ("{burn}")
    // or a card reference ("{card_187}").
    std::string get_keyword_description_string(std::string_view keyword) const;

    // A record's description values as texts, each translated (empty when it has none).
    TextFormat get_translated_description_format(const CardRecord& record) const;

    // Title case: words split at spaces, underscores and where a lower-case letter meets an
    // upper-case one; each word capitalised, the rest lower case; joined by single spaces.
    static std::string title_case(std::string_view text);
    // Multiset difference: `a` without the first k occurrences of every entry that occurs k
    // times in `b`, in `a`'s order.
    static Pool difference(const Pool& a, const Pool& b);

  private:
    void build_pools();
    std::string pick(const Pool& pool, bool is_reward);
    std::string tr(std::string_view key) const;

    SeededRNG& rng_;
    const engine::Translation& translation_;
    CardDictionary card_dictionary_;

    Pool all_obtainable_, reward_cards_, tarot_cards_, standard_cards_;
    Pool spades_, clubs_, diamonds_, hearts_;
    Pool negative_spades_, negative_clubs_, negative_diamonds_, negative_hearts_;
    Pool negative_standard_cards_, standard_and_negative_standard_cards_, special_reward_cards_;
    Pool aces_, jacks_, queens_, kings_, faces_, burns_, collectable_card_ids_;
};

}  // namespace game
