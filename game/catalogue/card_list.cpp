/*
 * Builds the card dictionary and sorted id pools once, then serves random ids from those pools and
 * translated texts for names, descriptions and keyword bubbles. The constructor fills the
 * dictionary first and derives each pool from it, so the pickers work on ready lists of ids. Every
 * random getter ends in one shared draw that chooses between two random streams; the reward getter
 * first narrows its pool by the player's deck. Texts start from translation keys held in the
 * records and have their placeholders filled in several passes, with card names resolved through
 * the same dictionary.
 */
#include "game/catalogue/card_list.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/text/translation.h"
#include "game/catalogue/card_table.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"

namespace game {

namespace {

// The keyword words; each has the placeholder "{keyword_<word>}" and the key KEYWORD_<WORD>.
constexpr std::array<std::string_view, 21> kKeywordWords = {
    "blackjack",    "burn",       "burn_upper",   "lock",          "lock_upper",
    "rounds_up",    "flexible",   "shred",        "handy",         "instant_blackjack",
    "foresight",    "create",     "create_upper", "shrouded",      "quick_damage",
    "instant_draw", "bust_limit", "exploit",      "exploit_upper", "quick_discard",
    "foil",
};

// Suit placeholders and the keys of their words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSuitWords = {{
    {"spades", "SUIT_SPADES"},
    {"clubs", "SUIT_CLUBS"},
    {"diamonds", "SUIT_DIAMONDS"},
    {"hearts", "SUIT_HEARTS"},
    {"special", "SUIT_NOTHINGS"},
    {"all_suits_at_once", "SUIT_ALL_AT_ONCE"},
}};

// Keyword bubble token word -> key of the bubble's body.
const std::unordered_map<std::string_view, std::string_view>& bubble_body_keys() {
    // Built on the first call and shared afterwards. Keys and values are views of string literals,
    // so they stay valid for the whole run. The "_upper" words share the body of their plain form,
    // and the suit words lead to card effect texts instead of keyword descriptions.
    static const std::unordered_map<std::string_view, std::string_view> keys = {
        {"foil", "KEYWORD_DESCRIPTION_FOIL"},
        {"blackjack", "KEYWORD_DESCRIPTION_BLACKJACK"},
        {"burn", "KEYWORD_DESCRIPTION_BURN"},
        {"burn_upper", "KEYWORD_DESCRIPTION_BURN"},
        {"lock", "KEYWORD_DESCRIPTION_LOCK"},
        {"lock_upper", "KEYWORD_DESCRIPTION_LOCK"},
        {"rounds_up", "KEYWORD_DESCRIPTION_ROUNDS_UP"},
        {"flexible", "KEYWORD_DESCRIPTION_FLEXIBLE"},
        {"shred", "KEYWORD_DESCRIPTION_SHRED"},
        {"handy", "KEYWORD_DESCRIPTION_HANDY"},
        {"instant_blackjack", "KEYWORD_DESCRIPTION_INSTANT_BLACKJACK"},
        {"foresight", "KEYWORD_DESCRIPTION_FORESIGHT"},
        {"create", "KEYWORD_DESCRIPTION_CREATE"},
        {"create_upper", "KEYWORD_DESCRIPTION_CREATE"},
        {"shrouded", "KEYWORD_DESCRIPTION_SHROUDED"},
        {"quick_damage", "KEYWORD_DESCRIPTION_QUICK_DAMAGE"},
        {"instant_draw", "KEYWORD_DESCRIPTION_INSTANT_DRAW"},
        {"bust_limit", "KEYWORD_DESCRIPTION_BUST_LIMIT"},
        {"exploit", "KEYWORD_DESCRIPTION_EXPLOIT"},
        {"exploit_upper", "KEYWORD_DESCRIPTION_EXPLOIT"},
        {"quick_discard", "KEYWORD_DESCRIPTION_QUICK_DISCARD"},
        {"spades", "CARD_EFFECT_STANDARD_SPADE"},
        {"clubs", "CARD_EFFECT_STANDARD_CLUB"},
        {"diamonds", "CARD_EFFECT_STANDARD_DIAMOND"},
        {"hearts", "CARD_EFFECT_STANDARD_HEART"},
        {"special", "CARD_EFFECT_NO_EFFECT"},
        {"all_suits_at_once", "CARD_EFFECT_STANDARD_ALL_AT_ONCE"},
    };
    return keys;
}

// The word is upper-cased whole, underscores included: "burn_upper" gives "KEYWORD_BURN_UPPER".
std::string keyword_key(std::string_view word) {
    return "KEYWORD_" + engine::to_upper(word);
}

std::string colour_open(std::string_view code) {
    return "[color=" + std::string(code) + "]";
}

constexpr std::string_view kColourClose = "[/color]";

// Strings pass through unchanged and integers become decimal digits, so 3 gives "3"; any other
// type falls back to its debug form.
std::string variant_text(const engine::Variant& value) {
    if (value.is_string()) return value.as_string();
    if (value.is_int()) return std::to_string(value.as_int());
    return value.to_debug_string();
}

// The length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t utf8_length(unsigned char lead) {
    // Continuation bytes (0x80 to 0xbf) and bytes from 0xf8 up count as one byte, so a caller
    // stepping by this length moves forward even on malformed text. For example, 0xc3 gives 2 and
    // 0xe2 gives 3.
    if (lead >= 0xf0 && lead < 0xf8) return 4;
    if (lead >= 0xe0) return lead < 0xf0 ? 3 : 1;
    if (lead >= 0xc0) return 2;
    return 1;
}

// A code point counts as upper case when lower-casing changes it. Digits, punctuation and scripts
// without case are neither upper nor lower, so they never mark a word boundary in title_case.
bool is_upper_letter(const std::string& cp) {
    return engine::to_lower(cp) != cp;
}
bool is_lower_letter(const std::string& cp) {
    return engine::to_upper(cp) != cp;
}

}  // namespace

// The order matters: the records go in first, then the one description is translated, and the
// pools come last because they are read from the finished dictionary.
CardList::CardList(SeededRNG& rng, const engine::Translation& translation)
    : rng_(rng), translation_(translation) {
    for (CardTableEntry& entry : card_table()) {
        // The id and record are moved out of the table entry, so the entry must not be read after
        // this. If an id occurs twice, emplace keeps the first record.
        card_dictionary_.emplace(std::move(entry.id), std::move(entry.record));
    }
    // The action card's explanation is plain text, translated once where the tables have it.
    if (auto it = card_dictionary_.find("175"); it != card_dictionary_.end()) {
        // From here on this record holds text in the language current at construction, while the
        // other descriptions stay as the table gave them.
        it->second.description = tr(it->second.description);
    }
    build_pools();
}

const CardRecord* CardList::find_card(std::string_view card_id) const {
    auto it = card_dictionary_.find(card_id);
    return it == card_dictionary_.end() ? nullptr : &it->second;
}

// Walks the dictionary in ascending id order and appends, which is what gives the pools their
// catalogue order. It must run exactly once, since a second run would append every id again. A
// card may land in several pools.
void CardList::build_pools() {
    std::vector<std::pair<int, std::string>> collectable;
    for (const auto& [id, record] : card_dictionary_) {
        if (!record.has_attribute(UNOBTAINABLE)) all_obtainable_.push_back(id);
        if (record.has_attribute(REWARD)) reward_cards_.push_back(id);
        if (record.has_attribute(TAROT)) tarot_cards_.push_back(id);
        if (record.has_attribute(STANDARD)) standard_cards_.push_back(id);
        // Negative cards are split by suit here, and the suit tests below look at the suit alone,
        // so a negative spade is in both the negative spades and the plain spades pool.
        if (record.has_attribute(NEGATIVE_STANDARD)) {
            if (record.suit == "spades") negative_spades_.push_back(id);
            if (record.suit == "clubs") negative_clubs_.push_back(id);
            if (record.suit == "diamonds") negative_diamonds_.push_back(id);
            if (record.suit == "hearts") negative_hearts_.push_back(id);
        }
        if (record.suit == "spades") spades_.push_back(id);
        if (record.suit == "clubs") clubs_.push_back(id);
        if (record.suit == "diamonds") diamonds_.push_back(id);
        if (record.suit == "hearts") hearts_.push_back(id);
        // The jack, queen, king and face tests are independent, so a card with two of these
        // attributes enters the faces pool twice and is twice as likely to be drawn from it.
        if (record.has_attribute(JACK)) {
            faces_.push_back(id);
            jacks_.push_back(id);
        }
        if (record.has_attribute(QUEEN)) {
            faces_.push_back(id);
            queens_.push_back(id);
        }
        if (record.has_attribute(KING)) {
            faces_.push_back(id);
            kings_.push_back(id);
        }
        if (record.has_attribute(FACE)) faces_.push_back(id);
        if (record.has_attribute(ACE)) aces_.push_back(id);
        if (record.does_burn()) burns_.push_back(id);
        // Cards without a collection order stay out of the album list; the order is kept beside
        // the id just for the sort below.
        if (record.collection_order) collectable.emplace_back(*record.collection_order, id);
    }
    // Stable: equal collection orders keep id order.
    std::stable_sort(collectable.begin(), collectable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : collectable)
        collectable_card_ids_.push_back(std::move(entry.second));

    // Joined after the loop because each suit pool must be complete first; appending inside the
    // loop would give id order instead of suit order.
    for (const Pool* pool :
         {&negative_spades_, &negative_clubs_, &negative_diamonds_, &negative_hearts_}) {
        negative_standard_cards_.insert(negative_standard_cards_.end(), pool->begin(), pool->end());
    }
    // Needs the joined negative pool from just above, so this step cannot move before it.
    special_reward_cards_ =
        difference(difference(reward_cards_, standard_cards_), negative_standard_cards_);
    standard_and_negative_standard_cards_ = standard_cards_;
    standard_and_negative_standard_cards_.insert(standard_and_negative_standard_cards_.end(),
                                                 negative_standard_cards_.begin(),
                                                 negative_standard_cards_.end());
}

// Counts the entries of b, then uses up one count for each match in a. With a = {x, y, x, z} and b
// = {x}, the first x is dropped and the result is {y, x, z}. Entries of b that a lacks have no
// effect. The map keys are views into b, which outlives the map.
CardList::Pool CardList::difference(const Pool& a, const Pool& b) {
    std::unordered_map<std::string_view, int> counts;
    for (const std::string& id : b)
        ++counts[id];
    Pool result;
    result.reserve(a.size());
    for (const std::string& id : a) {
        auto it = counts.find(id);
        if (it != counts.end() && it->second > 0) {
            --it->second;
            continue;
        }
        result.push_back(id);
    }
    return result;
}

// An empty pool gives an empty id and leaves the stream untouched, so callers must be ready for
// "". The range includes both ends, hence the minus one: a pool of five draws an index from 0 to
// 4.
std::string CardList::pick(const Pool& pool, bool is_reward) {
    if (pool.empty()) return {};
    engine::RandomNumberGenerator& stream = is_reward ? rng_.rewards_rng : rng_.action_rng;
    const int64_t index = stream.randi_range(0, static_cast<int64_t>(pool.size()) - 1);
    return pool[static_cast<size_t>(index)];
}

// Starts from a copy of the reward pool and removes the negative cards of each suit the deck does
// not cover. The `present` flags and the `negatives` pointers share the order of kSuits, so the
// three must change together.
CardList::Pool CardList::reward_candidates(
    const std::vector<std::string>& current_player_deck) const {
    bool present[4] = {false, false, false, false};
    static constexpr std::array<std::string_view, 4> kSuits = {"spades", "clubs", "diamonds",
                                                               "hearts"};
    for (const std::string& id : current_player_deck) {
        // Ids outside the standard pool are skipped, so a negative spade in the deck does not by
        // itself unlock the negative spades. An empty deck therefore removes the negative cards of
        // all four suits.
        if (std::find(standard_cards_.begin(), standard_cards_.end(), id) == standard_cards_.end())
            continue;
        const CardRecord* record = find_card(id);
        for (size_t s = 0; s < kSuits.size(); ++s)
            if (record && record->suit == kSuits[s]) present[s] = true;
    }
    const Pool* negatives[4] = {&negative_spades_, &negative_clubs_, &negative_diamonds_,
                                &negative_hearts_};
    Pool candidates = reward_cards_;
    for (size_t s = 0; s < 4; ++s)
        if (!present[s]) candidates = difference(candidates, *negatives[s]);
    return candidates;
}

std::string CardList::get_random_obtainable_card_id(bool is_reward) {
    return pick(all_obtainable_, is_reward);
}
std::string CardList::get_random_reward_card_id(
    bool is_reward, const std::vector<std::string>& current_player_deck) {
    // The candidates are rebuilt for each call, so the result follows the deck as it is now.
    return pick(reward_candidates(current_player_deck), is_reward);
}
std::string CardList::get_random_tarot_card_id(bool is_reward) {
    return pick(tarot_cards_, is_reward);
}
std::string CardList::get_random_special_reward_card_id(bool is_reward) {
    return pick(special_reward_cards_, is_reward);
}
std::string CardList::get_random_standard_or_negative_standard_card_id(bool is_reward) {
    return pick(standard_and_negative_standard_cards_, is_reward);
}
std::string CardList::get_random_jack_card_id(bool is_reward) {
    return pick(jacks_, is_reward);
}
std::string CardList::get_random_queen_card_id(bool is_reward) {
    return pick(queens_, is_reward);
}
std::string CardList::get_random_king_card_id(bool is_reward) {
    return pick(kings_, is_reward);
}
std::string CardList::get_random_face_card_id(bool is_reward) {
    return pick(faces_, is_reward);
}
std::string CardList::get_random_ace_card_id(bool is_reward) {
    return pick(aces_, is_reward);
}
std::string CardList::get_random_spades_card_id(bool is_reward) {
    return pick(spades_, is_reward);
}
std::string CardList::get_random_clubs_card_id(bool is_reward) {
    return pick(clubs_, is_reward);
}
std::string CardList::get_random_diamonds_card_id(bool is_reward) {
    return pick(diamonds_, is_reward);
}
std::string CardList::get_random_hearts_card_id(bool is_reward) {
    return pick(hearts_, is_reward);
}
std::string CardList::get_random_burns_card_id(bool is_reward) {
    return pick(burns_, is_reward);
}

std::string CardList::tr(std::string_view key) const {
    return translation_.tr(key);
}

// Placeholder values in the name format are themselves translation keys, so each is translated
// before it is put into the translated name.
std::string CardList::get_loc_card_name(std::string_view card_id_string) const {
    const CardRecord* record = find_card(card_id_string);
    if (!record) return std::string(card_id_string);
    // A fresh mapping: the record keeps its keys so the name follows a change of language.
    TextFormat values;
    if (record->name_format) {
        for (const auto& [placeholder, key] : *record->name_format)
            values.emplace_back(placeholder, tr(key));
    }
    return engine::format_named(tr(record->name), values);
}

std::string CardList::get_coloured_string(std::string_view string) const {
    return colour_open(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + tr(string) +
           std::string(kColourClose);
}

// Fills the text in passes: keywords, suits and triggers first, then card names, then the caller's
// values. The later passes depend on placeholders without a value surviving the earlier ones.
// Empty text returns at once.
std::string CardList::get_keyworded_description(std::string_view current_description, bool coloured,
                                                const TextFormat& additional_format) const {
    std::string text = coloured ? std::string(current_description) : tr(current_description);
    if (text.empty()) return text;

    TextFormat tokens;
    for (std::string_view word : kKeywordWords) {
        // Left out of the plain form so that `additional_format` can fill it in the last pass, as
        // the bubble text for a referenced card does.
        if (!coloured && word == "foil") continue;
        const std::string key = keyword_key(word);
        tokens.emplace_back("keyword_" + std::string(word),
                            coloured ? get_coloured_string(key) : tr(key));
    }
    for (const auto& [placeholder, key] : kSuitWords) {
        if (coloured && placeholder == "all_suits_at_once") continue;
        tokens.emplace_back(std::string(placeholder), tr(key));
    }
    tokens.emplace_back("start_trigger",
                        coloured ? colour_open(SystemParameters::TEXT_COLOUR_TRIGGER_STRING) : "");
    tokens.emplace_back("end_trigger", coloured ? std::string(kColourClose) : "");
    text = engine::format_named(text, tokens);

    // Card references, walked in catalogue order.
    TextFormat references;
    for (const auto& [id, record] : card_dictionary_) {
        // A cheap test on the bare name without braces, which avoids building names for cards the
        // text does not mention. For id "187" it looks for "card_187".
        if (text.find("card_" + id) == std::string::npos) continue;
        const std::string name = get_loc_card_name(id);
        references.emplace_back("card_" + id, coloured ? get_coloured_string(name) : name);
    }
    if (!references.empty()) text = engine::format_named(text, references);

    // The caller's values are used in the plain form alone; the coloured form ignores them.
    if (!coloured && !additional_format.empty())
        text = engine::format_named(text, additional_format);
    return text;
}

// Numbers take the same path as keys: each value becomes text first and is then looked up in the
// translation.
CardList::TextFormat CardList::get_translated_description_format(const CardRecord& record) const {
    TextFormat values;
    if (record.description_format) {
        for (const auto& [placeholder, value] : *record.description_format)
            values.emplace_back(placeholder, tr(variant_text(value)));
    }
    return values;
}

// Chooses between two sources: a reference to a known card uses that card's name and plain
// description, anything else is treated as a keyword. A reference with an unknown id also takes
// the keyword path.
std::string CardList::get_keyword_description_string(std::string_view keyword) const {
    std::string title;
    std::string body;
    const CardRecord* referenced = nullptr;
    constexpr std::string_view kReferencePrefix = "{card_";
    // The size test ensures at least one character between the prefix and the closing brace.
    // "{card_187}" has ten characters and the prefix six, so the id is the 10 - 6 - 1 = 3
    // characters "187".
    if (keyword.size() > kReferencePrefix.size() + 1 && keyword.starts_with(kReferencePrefix) &&
        keyword.ends_with("}")) {
        const std::string_view id =
            keyword.substr(kReferencePrefix.size(), keyword.size() - kReferencePrefix.size() - 1);
        if (find_card(id)) {
            referenced = find_card(id);
            title = get_loc_card_name(id);
        }
    }
    if (referenced) {
        TextFormat values = get_translated_description_format(*referenced);
        // The raw translated description is searched, because the plain form leaves this
        // placeholder for the extra values to fill.
        if (tr(referenced->description).find("{keyword_foil}") != std::string::npos)
            values.emplace_back("keyword_foil", tr("KEYWORD_FOIL"));
        body = tr(get_keyworded_description(referenced->description, false, values));
    } else {
        std::string_view word = keyword;
        // Each brace is removed on its own, so "{burn}" and "burn" both become "burn".
        if (word.starts_with("{")) word.remove_prefix(1);
        if (word.ends_with("}")) word.remove_suffix(1);
        title = title_case(tr(keyword_key(word)));
        const auto& bodies = bubble_body_keys();
        auto it = bodies.find(word);
        // A word without an entry in the table falls back to the token as it was passed in, braces
        // included.
        body = tr(it != bodies.end() ? it->second : keyword);
    }
    return colour_open(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + title +
           std::string(kColourClose) + "\n" + body;
}

// Works in two steps: cut the text into words by code point, then fix the case of each word.
// "quickDraw_now" becomes "Quick Draw Now". A run of capitals is not split, so "ABCard" becomes
// "Abcard".
std::string CardList::title_case(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    std::string previous;  // the previous code point of the current word
    for (size_t i = 0; i < text.size();) {
        // Capped at the bytes that remain, so a sequence cut off at the end of the text is taken
        // as it is.
        const size_t length =
            std::min(utf8_length(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string cp(text.substr(i, length));
        i += length;
        if (cp == " " || cp == "_") {
            // Repeated, leading or trailing separators produce no empty words.
            if (!word.empty()) words.push_back(std::move(word));
            // Needed after the move, which leaves the string in an unspecified state. Clearing
            // `previous` as well keeps a case change across a separator from counting as a
            // boundary.
            word.clear();
            previous.clear();
            continue;
        }
        // `previous` is set only after something was added to the word, so the word pushed here is
        // not empty. The upper-case letter then starts the next word.
        if (!previous.empty() && is_lower_letter(previous) && is_upper_letter(cp)) {
            words.push_back(std::move(word));
            word.clear();
        }
        word += cp;
        previous = cp;
    }
    if (!word.empty()) words.push_back(std::move(word));

    std::string result;
    for (const std::string& w : words) {
        if (!result.empty()) result += ' ';
        // Reading w[0] relies on no empty word having been stored. The first code point is
        // upper-cased whole, so a multi-byte first letter is not cut in the middle.
        const size_t first = std::min(utf8_length(static_cast<unsigned char>(w[0])), w.size());
        result += engine::to_upper(std::string_view(w).substr(0, first));
        result += engine::to_lower(std::string_view(w).substr(first));
    }
    return result;
}

}  // namespace game
