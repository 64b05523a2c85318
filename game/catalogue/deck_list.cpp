/*
 * Builds the fixed list of starting decks once, in the constructor, and answers lookups by deck
 * key or cover card with a linear search. The order of the add calls is the order of the list. An
 * unlock names another deck by its key, which forms chains such as nothings, wizard, giant_rat,
 * fortune_teller, birthday; renaming a key means changing the decks that refer to it too.
 */
#include "game/catalogue/deck_list.h"

#include <cstdio>

namespace game {

namespace {

// Ids "first" to "last" in order, zero-padded to three digits.
std::vector<std::string> id_range(int first, int last) {
    // Both ends are included, so 1 to 13 gives 13 ids, "001" to "013"; a first above last gives an
    // empty list.
    std::vector<std::string> ids;
    for (int id = first; id <= last; ++id) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%03d", id);
        ids.emplace_back(buffer);
    }
    return ids;
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Changes ASCII letters only, whatever the locale, and keeps underscores: "giant_rat" becomes
// "GIANT_RAT".
std::string upper(std::string_view key) {
    std::string result(key);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

}  // namespace

DeckList::DeckList() {
    auto add = [this](std::string key, std::string cover, std::vector<std::string> cards,
                      std::optional<std::string> unlocked_by = std::nullopt) {
        StartingDeck deck;
        deck.name = "STARTING_DECK_" + upper(key) + "_NAME";
        deck.description = "STARTING_DECK_" + upper(key) + "_DESCRIPTION";
        deck.cover_card_id = std::move(cover);
        deck.deck_list = std::move(cards);
        deck.unlocked_by = std::move(unlocked_by);
        // The key is moved last because both translation keys above are built from it.
        starting_deck_dictionary_.emplace_back(std::move(key), std::move(deck));
    };
    add("hearts", "040", id_range(40, 52));
    add("clubs", "014", id_range(14, 26));
    add("spades", "001", id_range(1, 13));
    add("diamonds", "027", id_range(27, 39));
    add("nothings", "268",
        {"268", "197", "198", "199", "200", "201", "202", "203", "204", "205", "269", "270",
         "271"});
    add("glitched", "166",
        {"166", "197", "198", "199", "200", "201", "202", "203", "204", "205", "166", "166", "166"},
        "nothings");
    add("random", "175", {}, "glitched");
    add("black", "012", id_range(1, 26));
    add("red", "050", id_range(27, 52));
    // 54 cards: the 52 of the range, then the two extra ids.
    add("full", "069", join(id_range(1, 52), {"069", "170"}));
    add("hearts_signature", "185",
        {"185", "041", "265", "043", "044", "128", "046", "047", "048", "049", "062", "063", "064",
         "068"},
        "full");
    add("clubs_signature", "090",
        {"090", "015", "016", "263", "297", "019", "020", "021", "022", "023", "222", "230", "150"},
        "full");
    add("spades_signature", "262",
        {"262", "002", "003", "296", "260", "006", "259", "008", "009", "010", "215"}, "full");
    add("diamonds_signature", "251",
        {"251", "028", "029", "030", "298", "264", "033", "034", "035", "218", "164", "232", "234"},
        "full");
    add("wizard", "169", {"169", "196", "196"}, "nothings");
    add("giant_rat", "180", {"180", "180", "176", "177", "178", "179", "002", "015", "028", "041"},
        "wizard");
    add("fortune_teller", "143", {"143", "294"}, "giant_rat");
    add("birthday", "070", {"070"}, "fortune_teller");
}

// The pointer refers into the vector, which these methods never change after construction, so it
// lasts as long as this DeckList is alive and unmoved.
const StartingDeck* DeckList::find_deck(std::string_view key) const {
    for (const Entry& entry : starting_deck_dictionary_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string DeckList::key_for_cover_card(std::string_view card_id) const {
    for (const Entry& entry : starting_deck_dictionary_)
        if (entry.second.cover_card_id == card_id) return entry.first;
    return {};
}

}  // namespace game
