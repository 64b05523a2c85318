// The credits' content: who made hitstand and the free software it is built with, each with its
// licence.

#include <map>

#include "game/front_end/credits.h"

namespace game {

namespace {

// Only the hover text. A card is a category because its name has a table in make_categories, not
// because it carries this line.
constexpr const char* kCategoryText = "Click to deal its cards";

// Cards are dealt in the order written here, and each carries its own fixed place. A category's
// name must match its key in make_categories letter for letter: a name found there, such as
// "Studio", opens a row, while "hitstand" is not found and stays a plain card.
CreditTable make_front_row() {
    return {
        {"hitstand",
         "A blackjack duel of cards and chips, made by a small studio.",
         12,
         {278, 130}},
        {"Music and sound",
         "Every tune and every noise is synthesised by the game's own sound generator.",
         23,
         {83, 45}},
        {"Licences",
         "Each library and tool keeps its own licence, named on its card. hitstand links them "
         "unchanged.",
         40,
         {473, 177}},
        {"Studio", kCategoryText, 5, {184, 130}},
        {"Libraries", kCategoryText, 31, {372, 130}},
        {"Tools", kCategoryText, 18, {473, 45}},
        {"Pictures", kCategoryText, 9, {83, 111}},
        {"Testing", kCategoryText, 27, {83, 177}},
        {"Thanks", kCategoryText, 50, {473, 111}},
    };
}

// The places of a category's cards are computed when they are dealt.
std::map<std::string, CreditTable> make_categories() {
    // The map sorts by key, so walking it gives Libraries, Pictures, Studio, Testing, Thanks,
    // Tools. The order on screen comes from the front row instead. Inside a category the vector
    // keeps the order written here, and the empty braces leave each place at its default until the
    // row is dealt.
    return {
        {"Studio",
         {
             {"Game design", "The rules, the rooms and the run: the hitstand studio.", 1, {}},
             {"Engineering", "The game and its small engine, in C++20, by the studio.", 2, {}},
             {"Writing",
              "Card texts, dialogue and lore, written by the studio in one voice.",
              3,
              {}},
             {"Art", "Cards, mats and portraits, drawn by the studio's own generator.", 4, {}},
         }},
        {"Libraries",
         {
             {"SDL2", "Window, input, game pads and sound output. zlib License.", 31, {}},
             {"libsodium", "Encryption of the saved files. ISC License.", 32, {}},
             {"stb", "Picture and Ogg Vorbis decoding, PNG writing. Public domain or MIT.", 33, {}},
             {"GoogleTest", "The tests and their mocks. BSD 3-Clause License.", 34, {}},
             {"Benchmark", "Google Benchmark, for the speed figures. Apache License 2.0.", 35, {}},
         }},
        {"Tools",
         {
             {"CMake", "The build. BSD 3-Clause License.", 18, {}},
             {"Ninja", "The build runner. Apache License 2.0.", 19, {}},
             {"Clang",
              "Clang and LLVM, with libFuzzer and the sanitizers. Apache License 2.0 "
              "with LLVM exceptions.",
              20,
              {}},
             {"GCC", "The second compiler. GPL 3 with the runtime library exception.", 21, {}},
             {"ccache", "Faster rebuilds. GPL 3.", 22, {}},
             {"Xvfb", "A screen for the windowed tests. MIT licence.", 24, {}},
         }},
        {"Pictures",
         {
             {"Card faces",
              "Drawn from each card's value, suit and name by our asset generator.",
              9,
              {}},
             {"Fonts", "Bitmap fonts from glyph tables of our own.", 10, {}},
             {"CJK glyphs",
              "Chinese and Japanese from WenQuanYi Bitmap Song, 12 px. GPL 2 with the font "
              "embedding exception.",
              10,
              {}},
             {"Table mats", "One for every floor, from the same generator.", 11, {}},
         }},
        {"Testing",
         {
             {"Headless", "A scripted player plays whole runs through the real screens.", 27, {}},
             {"Goldens", "Every screen drawn and compared with a picture we looked at.", 28, {}},
             {"Fuzzing", "Every file the game reads, fed damaged copies of itself.", 29, {}},
         }},
        {"Thanks",
         {
             {"Debian", "The system it is built and tested on.", 50, {}},
             {"You", "For sitting down at the table.", 0, {}},
         }},
    };
}

// Built on the first call and never changed afterwards, so pointers into these tables stay valid
// until the program ends.
const std::map<std::string, CreditTable>& categories() {
    static const std::map<std::string, CreditTable> tables = make_categories();
    return tables;
}

}  // namespace

// One shared table, so callers may keep the reference or pointers to its entries for the life of
// the program.
const CreditTable& credits_front_row() {
    static const CreditTable row = make_front_row();
    return row;
}

// The match is exact, capitals included. A front-row name without a table, such as "Licences",
// gives nullptr, and this is what separates plain cards from categories.
const CreditTable* credits_category(const std::string& name) {
    const auto& tables = categories();
    const auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it->second;
}

// The names are worked out from the two tables rather than listed a third time. A name counts only
// when it stands in both, so a spelling changed in one table alone drops that category from the
// list.
const std::vector<std::string>& credits_category_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Walking the front row keeps the dealing order: Studio, Libraries, Tools, Pictures,
        // Testing, Thanks.
        for (const CreditEntry& e : credits_front_row())
            if (credits_category(e.name) != nullptr) out.push_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace game
