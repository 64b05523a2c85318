#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The CSV of the translation tables. Fields are separated by commas; a field that starts with a
// quote (spaces before it are dropped) is quoted: it may hold commas and line breaks, and ""
// stands for one quote. Line ends are LF, CRLF or CR; inside quoted fields they become LF. A
// leading byte-order mark is skipped and blank lines are dropped.
struct CsvRecord {
    std::vector<std::string> fields;
    // Where the record and each of its fields end in the text, and where the record starts:
    // offsets in bytes, so that a tool can copy a record's fields exactly as they were written.
    size_t begin = 0;
    std::vector<size_t> field_ends;
};

// Splits text into records. Returns false, with the line where it opened, for a quote that is
// never closed.
bool parse_csv(std::string_view text, std::vector<CsvRecord>& records, int& error_line);

// A field as the tables write it: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break; as it is otherwise. parse_csv reads it back unchanged.
std::string csv_field(std::string_view text);

}  // namespace engine
