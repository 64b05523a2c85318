#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

// Translation tables: CSV files whose header is `keys,<locale>,<locale>...` and whose rows are
// `KEY,text,text...` (UTF-8; fields may be quoted with "" for a quote, and hold commas and
// line breaks when quoted). A leading byte-order mark and CRLF line ends are accepted; line
// breaks inside texts become LF. Keys and locale names are trimmed of spaces, texts are kept as
// written. An empty cell means "not translated", so the fallback shows. Blank lines are skipped;
// a later row for the same key replaces the earlier one.
//
// tr() looks a key up in the current locale, then in its language ("pt" for "pt_BR"), then in
// "en", then gives the key itself.
class Translation {
  public:
    Translation() = default;
    // A copy has the tables and the locale, and a signal of its own with no connections.
    Translation(const Translation& other) : locale_(other.locale_), tables_(other.tables_) {}
    Translation& operator=(const Translation& other) {
        locale_ = other.locale_;
        tables_ = other.tables_;
        return *this;
    }

    // Loads every *.csv of a folder, in name order. Returns false when the folder is missing or
    // a file cannot be parsed (the files that parsed stay loaded).
    bool load_folder(const std::string& folder);
    // Loads one table from text; `source` names it in error messages. A table that does not
    // parse (a quote never closed, no `keys` header) is not loaded at all.
    bool load_csv_text(std::string_view text, std::string_view source = "<text>");
    void clear();

    // Emits locale_changed when the locale is another than before.
    void set_locale(std::string locale);
    const std::string& get_locale() const { return locale_; }
    // The new locale; for what holds texts or pictures of a language beyond the next lookup.
    Signal<const std::string&> locale_changed;
    // Locales with at least one text.
    std::vector<std::string> get_loaded_locales() const;
    // The keys with a text in a locale, in key order.
    std::vector<std::string> get_keys(std::string_view locale) const;

    std::string tr(std::string_view key) const;
    // Whether the key has a text in the given locale (no fallback).
    bool has_text(std::string_view key, std::string_view locale = "en") const;
    // The key's text in the given locale, whatever the current one; "" without one (no fallback).
    std::string text_in(std::string_view key, std::string_view locale) const;

  private:
    const std::string* find(std::string_view key, std::string_view locale) const;

    std::string locale_ = "en";
    // locale -> key -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
};

// Fills named placeholders: every "{name}" in text becomes its value, in the order given
// (a value may itself hold braces: later names are not filled inside earlier values).
std::string format_named(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& values);

// UTF-8 case conversion (ASCII, Latin-1 Supplement, Latin Extended-A, Greek and Cyrillic).
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);
// Upper-cases the first letter of every word and lower-cases the rest; words are split at
// spaces, underscores (which become spaces) and hyphens.
std::string to_title_case(std::string_view text);

}  // namespace engine
