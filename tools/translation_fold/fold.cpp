/*
 * Merges deliveries into a table in three steps: gather the table's own texts by locale and key,
 * lay the delivered texts over them, then write the rows in the table's order. Keys are trimmed on
 * both sides so that padding does not break the match, while texts are kept untrimmed. Problems in
 * deliveries are collected so that one run reports many, and a single one leaves the result
 * without a table.
 */
#include "tools/translation_fold/fold.h"

#include <algorithm>
#include <set>

#include "engine/text/csv.h"

namespace translation_fold {

namespace {

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// English is not in the list, so neither a delivery for "en" nor a second "en" column is accepted.
bool known_locale(std::string_view locale) {
    return std::find(std::begin(kLocales), std::end(kLocales), locale) != std::end(kLocales);
}

bool parse(std::string_view text, std::string_view source, std::vector<engine::CsvRecord>& out,
           std::vector<std::string>& errors) {
    int line = 0;
    if (engine::parse_csv(text, out, line)) return true;
    errors.push_back(std::string(source) + ": the quote opened on line " + std::to_string(line) +
                     " is never closed");
    return false;
}

}  // namespace

FoldResult fold_table(std::string_view table, std::string_view source,
                      const std::vector<Delivery>& deliveries) {
    FoldResult result;
    auto& errors = result.errors;
    std::vector<engine::CsvRecord> rows;
    if (!parse(table, source, rows, errors)) return result;
    // The size tests come first, since they guard the indexing after them.
    if (rows.empty() || rows[0].fields.size() < 2 || trim(rows[0].fields[0]) != "keys" ||
        trim(rows[0].fields[1]) != "en") {
        errors.push_back(std::string(source) + ": the header must start with keys,en");
        return result;
    }
    // locale -> key -> text, from the table's own columns first.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::set<std::string> english;
    const auto& header = rows[0].fields;
    for (size_t c = 2; c < header.size(); ++c)
        if (!known_locale(trim(header[c])))
            errors.push_back(std::string(source) + ": unknown column '" + header[c] + "'");
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& fields = rows[r].fields;
        const std::string key(trim(fields[0]));
        english.insert(key);
        // Rows may be shorter than the header. An empty cell is not stored, so without a delivered
        // text it counts as missing.
        for (size_t c = 2; c < header.size() && c < fields.size(); ++c)
            if (!fields[c].empty()) texts[std::string(trim(header[c]))][key] = fields[c];
    }
    for (const Delivery& d : deliveries) {
        std::vector<engine::CsvRecord> given;
        if (!known_locale(d.locale)) {
            errors.push_back(d.source + ": unknown language '" + d.locale + "'");
            continue;
        }
        if (!parse(d.text, d.source, given, errors)) continue;
        // The header must name the delivery's own locale, which catches a French table handed in
        // as German.
        if (given.empty() || given[0].fields.size() != 2 || trim(given[0].fields[0]) != "keys" ||
            trim(given[0].fields[1]) != d.locale) {
            errors.push_back(d.source + ": the header must be keys," + d.locale);
            continue;
        }
        // Starts afresh for each delivery, so a repeat is refused only within one; a later
        // delivery for the same locale replaces earlier texts.
        std::set<std::string> seen;
        for (size_t r = 1; r < given.size(); ++r) {
            const auto& fields = given[r].fields;
            const std::string key(trim(fields[0]));
            // The header is row 1, so r = 1 is reported as row 2. This counts records, not lines
            // of text.
            const std::string where =
                d.source + ": row " + std::to_string(r + 1) + " (" + key + ")";
            if (fields.size() > 2) {
                errors.push_back(where + " has more than two fields (quote a text with commas)");
            } else if (!english.count(key)) {
                errors.push_back(where + ": no such key in the English table");
            } else if (!seen.insert(key).second) {
                errors.push_back(where + ": the key is given twice");
            } else if (fields.size() == 2) {
                texts[d.locale][key] = fields[1];
            }
        }
    }
    if (!errors.empty()) return result;

    std::string out = "keys,en";
    for (std::string_view locale : kLocales) {
        out += "," + std::string(locale);
        // Entered even at zero, so a complete language still appears in the counts.
        result.missing[std::string(locale)] = 0;
    }
    out += "\n";
    for (size_t r = 1; r < rows.size(); ++r) {
        const engine::CsvRecord& row = rows[r];
        const std::string key(trim(row.fields[0]));
        // The key and the English cell exactly as written, or the key alone.
        const size_t english_end = row.field_ends[std::min<size_t>(1, row.field_ends.size() - 1)];
        // Slicing the source keeps the original quoting: from `k,"a, b",x` it takes `k,"a, b"`. A
        // row with one field ends at its key, and the next line adds the comma for the absent
        // English cell.
        out += std::string(table.substr(row.begin, english_end - row.begin));
        if (row.fields.size() < 2) out += ",";
        for (std::string_view locale : kLocales) {
            const auto& column = texts[std::string(locale)];
            const auto it = column.find(key);
            // Written before the lookup, so a missing text still leaves an empty cell and the
            // columns stay aligned.
            out += ",";
            if (it != column.end()) {
                out += engine::csv_field(it->second);
            } else {
                ++result.missing[std::string(locale)];
            }
        }
        out += "\n";
    }
    result.table = std::move(out);
    return result;
}

}  // namespace translation_fold
