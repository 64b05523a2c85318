#pragma once

// Whether a language shows every text of the game: a text for each English key, the same
// placeholders and colour tags as the English, and a glyph for each character in the fonts that
// draw texts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/text/translation.h"

namespace hitstand_test {

struct LanguageAudit {
    std::string locale;
    std::vector<std::string> untranslated;  // keys that would show English (or the key)
    std::vector<std::string> placeholders;  // "KEY: ..." where the {names} differ from English
    std::vector<std::string> colour_tags;   // "KEY: ..." where the [color] pairs differ
    std::map<char32_t, std::vector<std::string>> missing_glyphs;  // character -> keys using it

    bool complete() const {
        return untranslated.empty() && placeholders.empty() && colour_tags.empty() &&
               missing_glyphs.empty();
    }
    // Counts and the first items of each list, for a failure message.
    std::string summary(size_t items = 15) const;
};

// Audits one language of the loaded tables. A character counts as drawn when every font given
// has a glyph for it (through its fallback chain), in the text as written and in its upper- and
// lower-case forms, which some labels show.
LanguageAudit audit_language(const engine::Translation& tables, std::string_view locale,
                             const std::vector<const engine::BitmapFont*>& fonts);

}  // namespace hitstand_test
