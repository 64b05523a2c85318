/*
 * Splits CSV text into records in one forward pass, and quotes single fields for writing. The
 * parser has two states: inside quotes, commas and line breaks are data; outside, they end fields
 * and records. Two closures move the finished field and record out and note byte offsets on the
 * way.
 */
#include "engine/text/csv.h"

namespace engine {

namespace {

bool only_spaces(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace

// Records are appended to what the vector already holds. Those completed before an unclosed quote
// stay there when the result is false, and error_line is written only in that case.
bool parse_csv(std::string_view text, std::vector<CsvRecord>& records, int& error_line) {
    size_t i = 0;
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        i = 3;
    CsvRecord record;
    std::string field;
    bool in_quotes = false;
    bool field_started = false;  // something was read for this record
    int line = 1;
    int quote_line = 0;
    record.begin = i;
    const auto end_field = [&] {
        record.fields.push_back(std::move(field));
        // i must still be at the comma, line break or end of text here, so fields are closed
        // before i advances. For "a,b" the ends are 1 and 3.
        record.field_ends.push_back(i);
        field.clear();
    };
    const auto end_record = [&] {
        end_field();
        records.push_back(std::move(record));
        record = CsvRecord();
        field_started = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (in_quotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else {
                    in_quotes = false;
                    ++i;
                }
            } else if (c == '\r' || c == '\n') {
                field += '\n';
                i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                ++line;
            } else {
                field += c;
                ++i;
            }
            continue;
        }
        if (c == '"' && only_spaces(field)) {
            // A quote opens a quoted field only at its start (spaces before it are dropped).
            field.clear();
            in_quotes = true;
            quote_line = line;
            field_started = true;
            ++i;
        } else if (c == ',') {
            end_field();
            field_started = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // A comma or an opening quote also sets field_started, so a line holding just a comma
            // is not blank: it gives two empty fields.
            const bool any = field_started || !field.empty();
            if (any) end_record();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            if (!any) record = CsvRecord();  // a blank line
            record.begin = i;
        } else {
            field += c;
            field_started = true;
            ++i;
        }
    }
    if (in_quotes) {
        error_line = quote_line;
        return false;
    }
    // The last record needs no line break after it.
    if (field_started || !field.empty()) end_record();
    return true;
}

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace engine
