/*
 * Works out once, at construction, which starting decks are open, which are shown and what text
 * each carries, and answers later questions from that result or from the deck records. The
 * constructor turns each deck of the list into an offer, lets decide() settle its open state and
 * text, and sets the shown flags last. The offers are a snapshot: a record that changes later is
 * seen by is_won() and highest_open_difficulty_chip(), which read the records anew, but not by the
 * offers or difficulty_chips_open(). Drawing the random deck stands apart from all this and uses
 * only the card list.
 */
#include "game/run/starting_deck_rules.h"

#include <algorithm>
#include <array>

#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/meta_progression.h"

namespace game {

namespace {

// What opens the decks that are not opened by a won run of the one deck of their record's
// `unlocked_by`.
enum class Rule { ALWAYS, HEARTS_STARTED, ANY_SUIT_WON, BOTH_WON };

// `first` and `second` are read for BOTH_WON only; for the other rules decide() knows which decks
// to ask about.
struct SpecialRule {
    std::string_view key;
    Rule rule;
    std::string_view first;
    std::string_view second;
};

// A row here takes precedence over the deck's `unlocked_by`, which decide() then does not read.
// The rows build on each other: wins with clubs and spades open black, wins with hearts and
// diamonds open red, and wins with black and red open full.
constexpr std::array<SpecialRule, 8> kSpecialRules = {{
    {"hearts", Rule::ALWAYS, "", ""},
    {"clubs", Rule::HEARTS_STARTED, "", ""},
    {"spades", Rule::HEARTS_STARTED, "", ""},
    {"diamonds", Rule::HEARTS_STARTED, "", ""},
    {"nothings", Rule::ANY_SUIT_WON, "", ""},
    {"black", Rule::BOTH_WON, "clubs", "spades"},
    {"red", Rule::BOTH_WON, "hearts", "diamonds"},
    {"full", Rule::BOTH_WON, "black", "red"},
}};

constexpr std::array<std::string_view, 4> kSuitDecks = {"hearts", "clubs", "spades", "diamonds"};

const SpecialRule* special_rule(std::string_view key) {
    for (const SpecialRule& r : kSpecialRules)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace

StartingDeckRules::StartingDeckRules(const DeckList& decks, const MetaProgression& meta,
                                     bool unlock_all)
    : decks_(decks), meta_(meta), unlock_all_(unlock_all) {
    for (const auto& [key, deck] : decks_.starting_deck_dictionary()) {
        StartingDeckOffer offer;
        offer.key = key;
        offer.deck = &deck;
        offer.highest_difficulty_won_with = highest_difficulty_won_with(key);
        // decide() reads `key` and `deck`, so both must be set by now.
        decide(offer);
        offers_.push_back(std::move(offer));
    }
    // This needs a second pass, because one deck's open state decides whether the others are
    // shown. While glitched is locked, a locked deck at index 7 stays hidden and an open one there
    // is shown; index 5 is shown either way.
    const StartingDeckOffer* glitched = find("glitched");
    const bool all_shown = glitched != nullptr && glitched->open;
    for (size_t i = 0; i < offers_.size(); ++i)
        offers_[i].shown = static_cast<int>(i) < ALWAYS_SHOWN || offers_[i].open || all_shown;
}

// Gives `fallback` when the record is missing or no map, or when the field is missing or no
// number. With the callers' fallbacks of 0 and -1, such a record counts as a deck never played or
// won.
int StartingDeckRules::field(std::string_view key, std::string_view name, int fallback) const {
    const engine::Variant* record = meta_.starting_decks_dict.find(key);
    if (record == nullptr || !record->is_map()) return fallback;
    const engine::Variant* value = record->as_map().find(name);
    return value != nullptr && value->is_number() ? static_cast<int>(value->as_int(fallback))
                                                  : fallback;
}

int StartingDeckRules::runs_started(std::string_view key) const {
    return field(key, "runs_started", 0);
}

// The two win counters are added, so a single win under either is enough.
bool StartingDeckRules::is_won(std::string_view key) const {
    return field(key, "runs_won_up", 0) + field(key, "runs_won_down", 0) > 0;
}

int StartingDeckRules::highest_difficulty_won_with(std::string_view key) const {
    return field(key, "highest_difficulty_won_with", -1);
}

void StartingDeckRules::decide(StartingDeckOffer& offer) const {
    const SpecialRule* rule = special_rule(offer.key);
    std::string locked_key;
    bool open = false;
    if (rule == nullptr) {
        // A deck that has neither a special rule nor an `unlocked_by` cannot be opened by play;
        // only `unlock_all_` opens it.
        const std::string by = offer.deck->unlocked_by.value_or("");
        open = !by.empty() && is_won(by);
        locked_key = LOCKED_GENERIC;
        if (const StartingDeck* by_deck = decks_.find_deck(by))
            offer.description_format.set("deck_name", by_deck->name);
    } else {
        switch (rule->rule) {
            case Rule::ALWAYS:
                // No locked text is chosen here: with `open` true the function returns before
                // `locked_key` is used.
                open = true;
                break;
            case Rule::HEARTS_STARTED:
                open = runs_started("hearts") > 0;
                locked_key = LOCKED_THREE_SUITS;
                if (const StartingDeck* hearts = decks_.find_deck("hearts"))
                    offer.description_format.set("deck_name", hearts->name);
                break;
            case Rule::ANY_SUIT_WON:
                open = std::any_of(kSuitDecks.begin(), kSuitDecks.end(),
                                   [this](std::string_view k) { return is_won(k); });
                locked_key = LOCKED_NOTHINGS;
                break;
            case Rule::BOTH_WON:
                open = is_won(rule->first) && is_won(rule->second);
                locked_key = LOCKED_GENERIC_TWO;
                if (const StartingDeck* one = decks_.find_deck(rule->first))
                    offer.description_format.set("deck_one_name", one->name);
                if (const StartingDeck* two = decks_.find_deck(rule->second))
                    offer.description_format.set("deck_two_name", two->name);
                break;
        }
    }
    // `unlock_all_` changes only the offer; is_won() still answers from the record.
    offer.open = open || unlock_all_;
    if (offer.open) {
        offer.description = offer.deck->description;
        // Drops the deck names that the rule above may have filled in for the locked text.
        offer.description_format = {};
        return;
    }
    offer.description = locked_key;
    offer.description_format.set("color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING));
    offer.description_format.set("color_2",
                                 std::string(SystemParameters::TEXT_COLOUR_TRIGGER_STRING));
}

// The pointer leads into `offers_`, so the constructor calls this only after its filling loop,
// when no further push_back can move the elements.
const StartingDeckOffer* StartingDeckRules::find(std::string_view key) const {
    for (const StartingDeckOffer& offer : offers_)
        if (offer.key == key) return &offer;
    return nullptr;
}

int StartingDeckRules::open_count() const {
    return static_cast<int>(std::count_if(offers_.begin(), offers_.end(),
                                          [](const StartingDeckOffer& o) { return o.open; }));
}

bool StartingDeckRules::difficulty_chips_open() const {
    if (unlock_all_) return true;
    return std::any_of(offers_.begin(), offers_.end(), [](const StartingDeckOffer& o) {
        return o.highest_difficulty_won_with >= 0;
    });
}

// Records of -1 and 0 both give chip 1, so even a deck without a win has one chip open. A record
// of 1 gives 2, 3 gives 4, and 4 is raised to 5 and clamped back to 4.
int StartingDeckRules::highest_open_difficulty_chip(std::string_view deck_key) const {
    if (unlock_all_) return DIFFICULTY_CHIP_COUNT - 1;
    int best = highest_difficulty_won_with(deck_key);
    if (best >= 1) ++best;
    return std::clamp(best, 1, DIFFICULTY_CHIP_COUNT - 1);
}

std::vector<std::string> StartingDeckRules::draw_random_deck(CardList& cards) {
    constexpr int kStandardDraws = 9;
    constexpr int kNegativeLimit = 2;
    constexpr int kSpecialDraws = 3;
    // An id without a card record counts as neither negative nor an ace, so the redraw loop below
    // accepts it.
    auto negative = [&cards](const std::string& id) {
        const CardRecord* record = cards.find_card(id);
        return record != nullptr && record->value < 0;
    };
    auto ace = [&cards](const std::string& id) {
        const CardRecord* record = cards.find_card(id);
        return record != nullptr && record->has_attribute("ace");
    };

    std::vector<std::string> deck;
    deck.push_back(cards.get_random_ace_card_id(true));
    int negatives = 0;
    for (int i = 0; i < kStandardDraws; ++i) {
        std::string id = cards.get_random_standard_or_negative_standard_card_id(true);
        // Aces are turned away only once the limit is reached; one drawn earlier stays, beside the
        // ace at the front. Each redraw is one more random draw, so the total number of draws
        // varies, and the loop ends only when the card list yields a card that is neither negative
        // nor an ace.
        while (negatives >= kNegativeLimit && (negative(id) || ace(id)))
            id = cards.get_random_standard_or_negative_standard_card_id(true);
        if (negative(id)) ++negatives;
        deck.push_back(std::move(id));
    }
    // These bring the deck to 1 + 9 + 3 = 13 cards.
    for (int i = 0; i < kSpecialDraws; ++i)
        deck.push_back(cards.get_random_special_reward_card_id(true));
    return deck;
}

}  // namespace game
