/*
 * Checks one language against the English, key by key, and gathers what differs into lists that
 * can be printed as a failure message. Small helpers reduce each text to what can be compared: its
 * placeholders, its colour tags, and the characters left once markup is gone. A key without a text
 * in the language is listed once and takes no part in the other checks.
 */
#include "tests/support/language_audit.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/text/utf8.h"

namespace hitstand_test {

namespace {

// The "{name}" placeholders of a text, sorted, each once.
std::set<std::string> placeholders_of(std::string_view text) {
    std::set<std::string> out;
    for (size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace after this one, no later opening brace can be closed either, so
        // the scan ends.
        if (close == std::string_view::npos) break;
        out.emplace(text.substr(open, close - open + 1));
    }
    return out;
}

// How many colour tags open and close, and the colours they open with.
std::multiset<std::string> colour_tags_of(std::string_view text) {
    std::multiset<std::string> out;
    for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
        const size_t close = text.find(']', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(at, close - at + 1);
        // Other tags are ignored. Repeats count, so one red pair differs from two, but order does
        // not, so a translation may move its coloured words.
        if (tag.starts_with("[color=") || tag == "[/color]") out.emplace(tag);
    }
    return out;
}

// The text as the player sees it, without placeholders and markup.
std::string shown_part(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // For example, "{n} [b]hi[/b]" leaves " hi". A bracket that is never closed is kept as an
        // ordinary character.
        const char close = c == '{' ? '}' : c == '[' ? ']' : '\0';
        if (close != '\0') {
            const size_t end = text.find(close, i);
            if (end != std::string_view::npos) {
                // Lands on the closing bracket, and the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const auto& s : items)
        out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "none" : out;
}

std::string code_point(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

LanguageAudit audit_language(const engine::Translation& tables, std::string_view locale,
                             const std::vector<const engine::BitmapFont*>& fonts) {
    LanguageAudit audit;
    audit.locale = std::string(locale);
    // The audit switches locale as it goes, so it works on a copy and leaves the caller's tables
    // alone. The copy must be back in English at the start of each round, because the English text
    // is read first.
    engine::Translation lookup = tables;
    lookup.set_locale("en");
    for (const std::string& key : tables.get_keys("en")) {
        if (!tables.has_text(key, locale)) {
            audit.untranslated.push_back(key);
            continue;
        }
        const std::string english = lookup.tr(key);
        lookup.set_locale(std::string(locale));
        const std::string text = lookup.tr(key);
        lookup.set_locale("en");
        const auto want = placeholders_of(english), have = placeholders_of(text);
        if (want != have)
            audit.placeholders.push_back(key + ": " + joined(want) + " in English, " +
                                         joined(have) + " here");
        if (colour_tags_of(english) != colour_tags_of(text)) audit.colour_tags.push_back(key);
        const std::string shown = shown_part(text);
        // Case changes can bring in characters the text itself lacks: "é" also needs a glyph for
        // "É".
        for (const std::string& form : {shown, engine::to_upper(shown), engine::to_lower(shown)})
            for (char32_t c : engine::utf8_to_utf32(form)) {
                if (c == U'\n') continue;
                // A single font without the glyph is enough to report the character. With no fonts
                // given, every character counts as drawn.
                const bool drawn = std::all_of(fonts.begin(), fonts.end(),
                                               [c](const auto* f) { return f->has_glyph(c); });
                if (drawn) continue;
                auto& users = audit.missing_glyphs[c];
                // Keys are handled one after another, so comparing with the last entry is enough
                // to list a key once per character, however often its three forms use it.
                if (users.empty() || users.back() != key) users.push_back(key);
            }
    }
    return audit;
}

std::string LanguageAudit::summary(size_t items) const {
    std::string out = locale + ":";
    const auto list = [&](const char* what, const std::vector<std::string>& keys) {
        if (keys.empty()) return;
        out += "\n  " + std::to_string(keys.size()) + " " + what + ":";
        // With 20 keys and a limit of 15, the heading says 20, then 15 keys and "..." follow.
        for (size_t i = 0; i < keys.size() && i < items; ++i)
            out += "\n    " + keys[i];
        if (keys.size() > items) out += "\n    ...";
    };
    list("keys without a text", untranslated);
    list("texts whose placeholders differ from the English", placeholders);
    list("texts whose colour tags differ from the English", colour_tags);
    if (!missing_glyphs.empty()) {
        out += "\n  " + std::to_string(missing_glyphs.size()) + " characters without a glyph:";
        // The item limit does not apply here: each character gets a line with its first key, so
        // one used by three keys ends in "and 2 more". An entry is only made together with its
        // first key, so front() is valid.
        for (const auto& [c, keys] : missing_glyphs)
            out += "\n    " + code_point(c) + " in " + keys.front() +
                   (keys.size() > 1 ? " and " + std::to_string(keys.size() - 1) + " more" : "");
    }
    return out;
}

}  // namespace hitstand_test
