/*
 * Loads translation tables from CSV, looks texts up with fallbacks, fills named placeholders and
 * converts case in UTF-8 text. Loading goes from folder to file text to parsed records, and ends
 * in a map of locale to key to text. All lookups go through one private find, so they agree on
 * what counts as translated: empty cells are never stored. Case conversion decodes the text, maps
 * one code point to one code point, and encodes it again.
 */
#include "engine/text/translation.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/text/csv.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    const auto is_space = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// --- Translation ---

bool Translation::load_folder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        print_error("Translation: no folder '" + folder + "'");
        return false;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".csv")
            files.push_back(it->path());
    }
    if (ec) {
        print_error("Translation: cannot list '" + folder + "': " + ec.message());
        return false;
    }
    // Directory iteration has no specified order. Sorting makes it predictable which file wins
    // when two define the same key for a locale: the later name.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (!in.good() && !in.eof()) {
            print_error("Translation: cannot read '" + path.string() + "'");
            ok = false;
            continue;
        }
        // The call stands left of && so that it still runs after an earlier file has failed.
        ok = load_csv_text(buffer.str(), path.string()) && ok;
    }
    return ok;
}

bool Translation::load_csv_text(std::string_view text, std::string_view source) {
    std::vector<CsvRecord> records;
    int error_line = 0;
    if (!parse_csv(text, records, error_line)) {
        print_error("Translation: " + std::string(source) + ": quote opened on line " +
                    std::to_string(error_line) + " is never closed");
        return false;
    }
    // fields[0] is there to read because parse_csv closes at least one field for every record it
    // stores. The same holds for row[0] below.
    if (records.empty() || trim(records[0].fields[0]) != "keys") {
        print_error("Translation: " + std::string(source) +
                    ": the first row must start with 'keys'");
        return false;
    }
    std::vector<std::string> locales;
    for (size_t c = 1; c < records[0].fields.size(); ++c)
        locales.emplace_back(trim(records[0].fields[c]));
    // Parsed in full before anything is stored, so a bad file leaves the tables as they were.
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& row = records[r].fields;
        const std::string key(trim(row[0]));
        if (key.empty()) continue;
        // Column 0 is the key, so locales[c] belongs to cell c + 1. A short row leaves its last
        // locales without a text, and cells beyond the header are ignored.
        for (size_t c = 0; c < locales.size() && c + 1 < row.size(); ++c) {
            // An empty cell is an untranslated text: the fallback shows instead.
            if (locales[c].empty() || row[c + 1].empty()) continue;
            // The locale's table is created by its first stored text, so a header column with
            // nothing but empty cells does not show up among the loaded locales.
            tables_[locales[c]][key] = row[c + 1];
        }
    }
    return true;
}

void Translation::clear() {
    tables_.clear();
}

void Translation::set_locale(std::string locale) {
    if (locale == locale_) return;
    locale_ = std::move(locale);
    // Emitted after the new locale is stored, so a listener that calls tr() already gets texts in
    // the new language.
    locale_changed.emit(locale_);
}

std::vector<std::string> Translation::get_loaded_locales() const {
    std::vector<std::string> out;
    for (auto& [locale, table] : tables_)
        out.push_back(locale);
    return out;
}

std::vector<std::string> Translation::get_keys(std::string_view locale) const {
    std::vector<std::string> out;
    if (auto t = tables_.find(locale); t != tables_.end())
        for (const auto& [key, text] : t->second)
            out.push_back(key);
    return out;
}

// The pointer refers into tables_. Loading more keys leaves it valid, since map nodes do not move,
// but a later row for the same key changes the string behind it, and clear() or assigning to the
// object invalidates it.
const std::string* Translation::find(std::string_view key, std::string_view locale) const {
    auto t = tables_.find(locale);
    if (t == tables_.end()) return nullptr;
    auto k = t->second.find(key);
    return k == t->second.end() ? nullptr : &k->second;
}

std::string Translation::tr(std::string_view key) const {
    if (const std::string* s = find(key, locale_)) return *s;
    // "pt_BR" falls back to "pt" before "en".
    const size_t sep = locale_.find_first_of("_-");
    // A locale without a separator has no shorter form to try and goes straight on to "en".
    if (sep != std::string::npos) {
        if (const std::string* s = find(key, std::string_view(locale_).substr(0, sep))) return *s;
    }
    if (const std::string* s = find(key, "en")) return *s;
    return std::string(key);
}

bool Translation::has_text(std::string_view key, std::string_view locale) const {
    return find(key, locale) != nullptr;
}

std::string Translation::text_in(std::string_view key, std::string_view locale) const {
    const std::string* text = find(key, locale);
    // Empty texts are never stored, so an empty result can only mean that there is no text.
    return text ? *text : std::string();
}

// --- placeholders ---

std::string format_named(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    // One pass over the text: values are copied out and never scanned again.
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = text.substr(i + 1, close - i - 1);
                // A second brace inside the name means that this one is plain text. In "{a {b}"
                // the first brace is copied out, and the scan then reaches "{b}" and can fill it.
                if (name.find('{') == std::string_view::npos) {
                    // With duplicate names the first pair wins. A name that is not in the list
                    // stays in the output, braces included.
                    auto it = std::find_if(values.begin(), values.end(),
                                           [name](const auto& v) { return v.first == name; });
                    if (it != values.end()) {
                        out += it->second;
                        // Continuing after the closing brace keeps the value out of the scan:
                        // "{a}{b}" with a = "{b}" and b = "x" gives "{b}x".
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// --- case ---

namespace {

// Pairs where the capital has an even code point and the small letter the next odd one.
bool even_upper_range(char32_t c) {
    // The ranges stop where the even and odd pattern breaks: 0x0138 lies between this pattern and
    // the opposite one from 0x0139, and belongs to neither.
    return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) ||
           (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
           (c >= 0x04D0 && c <= 0x052F);
}
// Pairs where the capital is odd and the small letter the next even one.
bool odd_upper_range(char32_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) ||
           (c >= 0x04C1 && c <= 0x04CE);
}

char32_t upper(char32_t c) {
    // The ASCII tests come first, so the later ranges see only values from 0x80 up.
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0x00F7 is the division sign, which sits among the letters but has no case. 0x00DF lies below
    // the range and stays as it is, because its capital form "SS" would need two code points.
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)) return c - 32;
    // This capital lies outside Latin-1, so the offset of 32 does not reach it.
    if (c == 0x00FF) return 0x0178;
    if (even_upper_range(c)) return (c % 2 == 1) ? c - 1 : c;
    if (odd_upper_range(c)) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x0131) return 'I';     // dotless i
    if (c == 0x017F) return 'S';     // long s
    // Must come before the range below, where subtracting 32 would give 0x03A2, an unassigned code
    // point.
    if (c == 0x03C2) return 0x03A3;  // final sigma
    if (c >= 0x03B1 && c <= 0x03CB) return c - 32;
    // The accented Greek vowels have no common distance to their capitals, so they are listed one
    // by one.
    switch (c) {
        case 0x03AC:
            return 0x0386;
        case 0x03AD:
            return 0x0388;
        case 0x03AE:
            return 0x0389;
        case 0x03AF:
            return 0x038A;
        case 0x03CC:
            return 0x038C;
        case 0x03CD:
            return 0x038E;
        case 0x03CE:
            return 0x038F;
        default:
            break;
    }
    if (c >= 0x0430 && c <= 0x044F) return c - 32;
    // The second Cyrillic block lies 80 from its capitals: 0x0450 becomes 0x0400.
    if (c >= 0x0450 && c <= 0x045F) return c - 80;
    if (c == 0x04CF) return 0x04C0;
    return c;
}

char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0x00D7 is the multiplication sign, left alone for the same reason as the division sign in
    // upper().
    if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return c + 32;
    if (c == 0x0178) return 0x00FF;
    // Must come before the even_upper_range test, which covers 0x0130 and would turn it into
    // 0x0131, the dotless i.
    if (c == 0x0130) return 'i';  // capital I with dot
    if (even_upper_range(c)) return (c % 2 == 0) ? c + 1 : c;
    if (odd_upper_range(c)) return (c % 2 == 1) ? c + 1 : c;
    // Capital sigma, 0x03A3, becomes 0x03C3 even at the end of a word, since the mapping sees no
    // neighbouring letters. Final sigma therefore does not survive to_upper followed by to_lower.
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 32;
    switch (c) {
        case 0x0386:
            return 0x03AC;
        case 0x0388:
            return 0x03AD;
        case 0x0389:
            return 0x03AE;
        case 0x038A:
            return 0x03AF;
        case 0x038C:
            return 0x03CC;
        case 0x038E:
            return 0x03CD;
        case 0x038F:
            return 0x03CE;
        default:
            break;
    }
    if (c >= 0x0410 && c <= 0x042F) return c + 32;
    if (c >= 0x0400 && c <= 0x040F) return c + 80;
    if (c == 0x04C0) return 0x04CF;
    return c;
}

// Maps every valid code point; invalid bytes are copied through one by one.
template <typename Fn>
std::string map_code_points(std::string_view text, Fn fn) {
    std::string out;
    // This is only an estimate, as a mapping can change the byte length: 0x017F takes two bytes
    // and its capital 'S' takes one.
    out.reserve(text.size());
    for_each_utf8(
        text, [&](char32_t cp) { append_utf8(out, fn(cp)); }, [&](char byte) { out += byte; });
    return out;
}

}  // namespace

std::string to_upper(std::string_view text) {
    return map_code_points(text, upper);
}

std::string to_lower(std::string_view text) {
    return map_code_points(text, lower);
}

std::string to_title_case(std::string_view text) {
    bool word_start = true;
    // word_start is captured by reference to carry state from one code point to the next. Invalid
    // bytes bypass this function and leave it unchanged.
    return map_code_points(text, [&word_start](char32_t c) -> char32_t {
        if (c == ' ' || c == '_' || c == '-') {
            word_start = true;
            return c == '_' ? U' ' : c;
        }
        const char32_t mapped = word_start ? upper(c) : lower(c);
        // Any character other than a separator ends the word start, digits and punctuation
        // included: "2ND_TRY" gives "2nd Try".
        word_start = false;
        return mapped;
    });
}

}  // namespace engine
