/*
 * Turns sections of typed keys into text and back, and moves that text to and from plain or
 * password-sealed files. Writing goes from to_text through the append helpers; reading goes from
 * parse, which splits lines and finds headers and keys, to a ValueParser that reads the literal
 * after the '='. The two directions must agree on spellings, escapes, the nesting limit and the
 * name rules, or a saved file would not load again. Sections live in a vector, with a name index
 * beside it that has to be updated after every insertion or removal. The load functions all end in
 * parse, which builds its result aside and replaces the content only once the last line has been
 * accepted.
 */
#include "engine/io/config_file.h"

#include <sodium.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/io/config_cipher.h"
#include "engine/io/file_system.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Line ends are not counted as space: parse cuts lines at '\n' and drops one trailing '\r' itself,
// so a '\r' elsewhere in a line is ordinary text.
bool is_space(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Compares ASCII ranges directly, so the answer does not depend on the locale, and bytes of 0x80
// and above are not word characters.
bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Counts container levels: a plain value is 0, [] is 1 and [1, [2]] is 2. ValueParser counts its
// depth the same way, so set_value can use this to refuse a value that would be written but not
// read back.
int nesting_depth(const Variant& v) {
    int deepest = 0;
    if (v.is_list()) {
        for (const Variant& item : v.as_list())
            deepest = std::max(deepest, nesting_depth(item));
        return deepest + 1;
    }
    if (v.is_map()) {
        for (const auto& [k, item] : v.as_map())
            deepest = std::max(deepest, nesting_depth(item));
        return deepest + 1;
    }
    return 0;
}

// Shortest text that reads back as the same double. With `mark_real`, a whole number gets ".0"
// so that it reads back as a real and not as an integer.
void append_real(std::string& out, double r, bool mark_real) {
    // The words written here are the ones the parser accepts: parse_word reads "nan" and "inf",
    // parse_number reads "-inf". They return early because the ".0" rule below would otherwise
    // turn "inf" into "inf.0".
    if (std::isnan(r)) {
        out += "nan";
        return;
    }
    if (std::isinf(r)) {
        out += r < 0 ? "-inf" : "inf";
        return;
    }
    char buf[64];
    // Without a precision argument, std::to_chars gives the shortest text that converts back to
    // the same double, which fits well within 64 characters.
    const auto res = std::to_chars(buf, buf + sizeof buf, r);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    out += text;
    // For example 5 becomes "5.0", while 0.5 already has a '.' and 1e+30 an 'e', so both stay as
    // they are.
    if (mark_real && text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// Writes the quoted form that parse_string undoes. Line breaks must be escaped, since a value has
// to stay on one line of the file.
void append_string(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                const auto u = static_cast<unsigned char>(c);
                if (u < 0x20 || u == 0x7f) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;  // UTF-8 and other bytes pass as they are
                }
            }
        }
    }
    out += '"';
}

// Writes one value, recursing into lists and maps. The output holds no raw line break, because
// strings and map keys both go through append_string.
void append_value(std::string& out, const Variant& v) {
    switch (v.type()) {
        case Variant::Type::Nil:
            out += "null";
            break;
        case Variant::Type::Bool:
            out += v.as_bool() ? "true" : "false";
            break;
        case Variant::Type::Int: {
            char buf[32];
            const auto res = std::to_chars(buf, buf + sizeof buf, v.as_int());
            out.append(buf, res.ptr);
            break;
        }
        case Variant::Type::Real:
            append_real(out, v.as_real(), true);
            break;
        case Variant::Type::String:
            append_string(out, v.as_string());
            break;
        case Variant::Type::Point: {
            const Vector2 p = v.as_point();
            out += "Vector2(";
            // Coordinates need no ".0" mark: parse_coordinate reads them as reals even when they
            // look like integers, so "Vector2(1, 2)" is enough.
            append_real(out, p.x, false);
            out += ", ";
            append_real(out, p.y, false);
            out += ')';
            break;
        }
        case Variant::Type::List: {
            out += '[';
            bool first = true;
            for (const Variant& item : v.as_list()) {
                if (!first) out += ", ";
                first = false;
                append_value(out, item);
            }
            out += ']';
            break;
        }
        case Variant::Type::Map: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.as_map()) {
                if (!first) out += ", ";
                first = false;
                append_string(out, key);
                out += ": ";
                append_value(out, item);
            }
            out += '}';
            break;
        }
    }
}

// Reads one value literal from a single line of text. Recursion is bounded by kMaxDepth.
class ValueParser {
  public:
    // Keeps only a view, so the text must outlive the parser. The position is never reset, so each
    // parser serves one parse_all call.
    explicit ValueParser(std::string_view text) : s_(text) {}

    // The whole text must be one literal (surrounding spaces allowed).
    bool parse_all(Variant& out) {
        skip_space();
        if (!parse_value(out, 0)) return false;
        skip_space();
        // Refuses leftovers such as the "2" in "1 2", and also a comment after a value: ';' starts
        // a comment only at the beginning of a line.
        if (pos_ != s_.size()) return fail("unexpected text after the value");
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    // Returns false so that callers can write "return fail(...)". The first message is kept, as it
    // is the one closest to the cause.
    bool fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }
    bool at_end() const { return pos_ >= s_.size(); }
    // Gives '\0' at the end, so callers can compare without a bounds check first. A real zero byte
    // in the text looks the same, which is why parse_value asks at_end() before it picks its
    // message.
    char peek() const { return at_end() ? '\0' : s_[pos_]; }
    void skip_space() {
        while (!at_end() && is_space(s_[pos_]))
            ++pos_;
    }
    // Skips spaces on both sides of the character, so after a successful call the position is
    // already at the next token.
    bool expect(char c) {
        skip_space();
        if (peek() != c) return fail(std::string("expected '") + c + "'");
        ++pos_;
        skip_space();
        return true;
    }

    // Chooses the kind of literal from its first character. Leading spaces are not skipped here:
    // callers must do that first. `depth` is the number of containers already open around this
    // value.
    bool parse_value(Variant& out, int depth) {
        const char c = peek();
        if (c == '"') {
            std::string s;
            if (!parse_string(s)) return false;
            out = Variant(std::move(s));
            return true;
        }
        if (c == '[') return parse_list(out, depth + 1);
        if (c == '{') return parse_map(out, depth + 1);
        if (c == '-' || is_digit(c)) return parse_number(out);
        if (is_word_char(c)) return parse_word(out);
        return fail(at_end() ? "missing value" : "not a value");
    }

    bool parse_word(Variant& out) {
        const size_t start = pos_;
        // Takes the longest run of word characters before comparing, so "trueish" is an unknown
        // word and not true followed by stray text.
        while (!at_end() && is_word_char(s_[pos_]))
            ++pos_;
        const std::string_view word = s_.substr(start, pos_ - start);
        if (word == "null") {
            out = Variant();
        } else if (word == "true") {
            out = Variant(true);
        } else if (word == "false") {
            out = Variant(false);
        } else if (word == "inf") {
            out = Variant(HUGE_VAL);
        } else if (word == "nan") {
            out = Variant(std::nan(""));
        } else if (word == "Vector2") {
            return parse_point(out);
        } else {
            return fail("unknown word '" + std::string(word) + "'");
        }
        return true;
    }

    // Called with the position just after the word Vector2. Spaces are allowed around the
    // parentheses and the comma.
    bool parse_point(Variant& out) {
        Variant x, y;
        if (!expect('(')) return false;
        if (!parse_coordinate(x) || !expect(',') || !parse_coordinate(y) || !expect(')'))
            return false;
        // expect() skipped spaces after ')': give them back so trailing checks stay exact.
        while (pos_ > 0 && is_space(s_[pos_ - 1]))
            --pos_;
        // Both variants are known to hold reals here, since parse_coordinate succeeds with nothing
        // else.
        out = Variant(Vector2(x.as_real(), y.as_real()));
        return true;
    }

    bool parse_coordinate(Variant& out) {
        const char c = peek();
        if (c == '-' || is_digit(c)) return parse_number(out, /*as_real=*/true);
        // Only "inf" and "nan" can pass. A word such as null parses but is not a real, so it falls
        // through to the error below.
        if (c == 'i' || c == 'n') {
            if (!parse_word(out)) return false;
            if (out.is_real()) return true;
        }
        return fail("expected a number in Vector2");
    }

    // Checks the shape of the number by hand first, and only then converts the span from `start`
    // to the current position. With `as_real`, digits without a point or exponent also give a
    // real.
    bool parse_number(Variant& out, bool as_real = false) {
        const size_t start = pos_;
        if (peek() == '-') {
            ++pos_;
            // The minus sign is already consumed, so the whole following word must be "inf";
            // "-infinity" is refused.
            if (peek() == 'i') {
                const size_t word_start = pos_;
                while (!at_end() && is_word_char(s_[pos_]))
                    ++pos_;
                if (s_.substr(word_start, pos_ - word_start) != "inf") return fail("bad number");
                out = Variant(-HUGE_VAL);
                return true;
            }
        }
        bool real = false;
        // At least one digit is needed before any '.', so "-.5" is refused here; ".5" never gets
        // this far, because parse_value does not take '.' as the start of a number.
        if (!scan_digits()) return fail("bad number");
        if (peek() == '.') {
            ++pos_;
            real = true;
            if (!scan_digits()) return fail("bad number: digits must follow '.'");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            real = true;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!scan_digits()) return fail("bad number: digits must follow the exponent");
        }
        // Stops a number from running into other text: "12abc" and "1.2.3" fail here rather than
        // being read as 12 or 1.2.
        if (is_word_char(peek()) || peek() == '.') return fail("bad number");
        const char* first = s_.data() + start;
        const char* last = s_.data() + pos_;
        if (real || as_real) {
            double r = 0;
            const auto res = std::from_chars(first, last, r);
            // A real too large for a double, such as 1e999, is an error and does not become
            // infinity.
            if (res.ec != std::errc() || res.ptr != last) return fail("number out of range");
            out = Variant(r);
        } else {
            int64_t i = 0;
            const auto res = std::from_chars(first, last, i);
            // Integers must fit in 64 signed bits: 9223372036854775807 is read, one more is an
            // error. It does not fall back to a real, which could lose digits.
            if (res.ec != std::errc() || res.ptr != last) return fail("integer out of range");
            out = Variant(i);
        }
        return true;
    }

    // Returns whether at least one digit was consumed, without setting an error, so that
    // parse_number can name the part that is missing.
    bool scan_digits() {
        const size_t start = pos_;
        while (!at_end() && is_digit(s_[pos_]))
            ++pos_;
        return pos_ > start;
    }

    bool parse_hex4(uint32_t& out) {
        // Checking the length first makes the four unchecked reads below stay inside the text.
        if (pos_ + 4 > s_.size()) return fail("bad \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xe, 0xe9.
            out <<= 4;
            if (is_digit(c)) {
                out |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return fail("bad \\u escape");
            }
        }
        return true;
    }

    // Starts on the opening quote and ends just after the closing one, appending the decoded text
    // to `out`. Map keys are read with it as well as string values.
    bool parse_string(std::string& out) {
        ++pos_;  // opening quote
        for (;;) {
            if (at_end()) return fail("unterminated string");
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_end()) return fail("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!parse_hex4(cp)) return false;
                    // Surrogates are halves of a UTF-16 pair and not characters, so each one must
                    // come as a high half directly followed by a low half. A lone half is refused
                    // before it can reach append_utf8.
                    if (cp >= 0xdc00 && cp <= 0xdfff) return fail("lone low surrogate in \\u");
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        uint32_t low = 0;
                        if (s_.substr(pos_, 2) != "\\u") return fail("lone high surrogate in \\u");
                        pos_ += 2;
                        if (!parse_hex4(low)) return false;
                        if (low < 0xdc00 || low > 0xdfff) return fail("bad surrogate pair in \\u");
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                    }
                    append_utf8(out, cp);
                    break;
                }
                default:
                    return fail(std::string("unknown escape \\") + e);
            }
        }
    }

    bool parse_list(Variant& out, int depth) {
        // The outermost container arrives with depth 1, so 64 nested levels are read and the 65th
        // is refused. Checking before descending is what bounds the recursion on hostile or
        // damaged text.
        if (depth > ConfigFile::kMaxDepth) return fail("nesting too deep");
        ++pos_;  // '['
        VariantList items;
        skip_space();
        // An empty list is handled before the loop, because the loop needs a value after every '['
        // or ','. For the same reason "[1,]" is an error.
        if (peek() == ']') {
            ++pos_;
            out = Variant(std::move(items));
            return true;
        }
        for (;;) {
            Variant item;
            if (!parse_value(item, depth)) return false;
            items.push_back(std::move(item));
            skip_space();
            if (peek() == ']') {
                ++pos_;
                break;
            }
            if (peek() != ',') return fail("expected ',' or ']' in list");
            ++pos_;
            skip_space();
        }
        out = Variant(std::move(items));
        return true;
    }

    bool parse_map(Variant& out, int depth) {
        if (depth > ConfigFile::kMaxDepth) return fail("nesting too deep");
        ++pos_;  // '{'
        VariantMap entries;
        skip_space();
        if (peek() == '}') {
            ++pos_;
            out = Variant(std::move(entries));
            return true;
        }
        for (;;) {
            // Checked on every round, so keys must be quoted, and a trailing comma as in {"a": 1,}
            // fails here when '}' turns up in place of a key.
            if (peek() != '"') return fail("expected a string key in map");
            std::string key;
            if (!parse_string(key)) return false;
            if (!expect(':')) return false;
            Variant item;
            if (!parse_value(item, depth)) return false;
            entries.set(key, std::move(item));
            skip_space();
            if (peek() == '}') {
                ++pos_;
                break;
            }
            if (peek() != ',') return fail("expected ',' or '}' in map");
            ++pos_;
            skip_space();
        }
        out = Variant(std::move(entries));
        return true;
    }

    std::string_view s_;
    // The next character to read. It never goes past the size of the text, which keeps the substr
    // calls within range.
    size_t pos_ = 0;
    std::string error_;
};

void set_error(std::string* error, size_t line, std::string_view what) {
    if (error) *error = "line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

// Names are written to the file without quotes or escapes, so this refuses what parse would read
// differently: a leading ';' would make a comment, '=' would end the key early, '[' would start a
// header, and outer spaces would be trimmed away. UTF-8 bytes are allowed.
bool ConfigFile::is_valid_name(std::string_view name) {
    if (name.empty() || name.front() == ';' || is_space(name.front()) || is_space(name.back()))
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '=' || c == '[' || c == ']' || c == '"') return false;
    }
    return true;
}

// The index works with positions and gets the names through name_of, so it must be in step with
// sections_ at each lookup. The returned pointer is valid only until a section is added or
// removed.
const ConfigFile::Section* ConfigFile::find_section(std::string_view name) const {
    const std::optional<size_t> at =
        section_index_.find(name, sections_.size(), name_of(sections_));
    return at ? &sections_[*at] : nullptr;
}

ConfigFile::Section* ConfigFile::find_section(std::string_view name) {
    const std::optional<size_t> at =
        section_index_.find(name, sections_.size(), name_of(sections_));
    return at ? &sections_[*at] : nullptr;
}

bool ConfigFile::set_value(std::string_view section, std::string_view key, Variant value) {
    // Both checks come before any change, so a refused value does not leave a new, empty section
    // behind.
    if (!is_valid_name(section) || !is_valid_name(key)) return false;
    if (nesting_depth(value) > kMaxDepth) return false;
    Section* s = find_section(section);
    if (!s) {
        sections_.push_back(Section{std::string(section), {}});
        // Comes after the push_back, because the index is given the new size and may ask for the
        // name of the new last element.
        section_index_.appended(sections_.size(), name_of(sections_));
        s = &sections_.back();
    }
    s->keys.set(key, std::move(value));
    return true;
}

const Variant* ConfigFile::find_value(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    return s ? s->keys.find(key) : nullptr;
}

// Returns by value, so the result does not depend on the config staying unchanged, as the pointer
// from find_value does.
Variant ConfigFile::get_value(std::string_view section, std::string_view key,
                              Variant fallback) const {
    const Variant* v = find_value(section, key);
    return v ? *v : fallback;
}

bool ConfigFile::has_section(std::string_view section) const {
    return find_section(section) != nullptr;
}

// A key that holds null counts as present, since the test is on the pointer and not on the value.
bool ConfigFile::has_section_key(std::string_view section, std::string_view key) const {
    return find_value(section, key) != nullptr;
}

std::vector<std::string> ConfigFile::get_sections() const {
    std::vector<std::string> out;
    out.reserve(sections_.size());
    for (const Section& s : sections_)
        out.push_back(s.name);
    return out;
}

std::vector<std::string> ConfigFile::get_section_keys(std::string_view section) const {
    const Section* s = find_section(section);
    return s ? s->keys.keys() : std::vector<std::string>{};
}

bool ConfigFile::erase_section(std::string_view section) {
    const std::optional<size_t> at =
        section_index_.find(section, sections_.size(), name_of(sections_));
    if (!at) return false;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*at));
    // Removing a section shifts the later ones down by one position, so the index is rebuilt
    // instead of losing a single entry.
    section_index_.rebuild(sections_.size(), name_of(sections_));
    return true;
}

bool ConfigFile::erase_section_key(std::string_view section, std::string_view key) {
    Section* s = find_section(section);
    return s && s->keys.erase(key);
}

// The order of sections matters: the same sections added in another order compare unequal. The
// index is left out, as it only mirrors the names in sections_.
bool ConfigFile::operator==(const ConfigFile& o) const {
    return sections_ == o.sections_;
}

std::string ConfigFile::value_to_text(const Variant& value) {
    std::string out;
    append_value(out, value);
    return out;
}

// Parses into a local value, so `out` keeps its old content on failure. The message has no line
// number, unlike the ones from parse.
bool ConfigFile::parse_value(std::string_view text, Variant& out, std::string* error) {
    ValueParser p(text);
    Variant v;
    if (!p.parse_all(v)) {
        if (error) *error = p.error();
        return false;
    }
    out = std::move(v);
    return true;
}

// Puts a blank line between sections, for example "[a]\nx=1\n\n[b]\ny=2\n". A section without keys
// still writes its header and so survives a reload. Comments from a loaded file do not come back,
// because parse drops them.
std::string ConfigFile::to_text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& [key, value] : s.keys) {
            out += key;
            out += '=';
            append_value(out, value);
            out += '\n';
        }
    }
    return out;
}

IoStatus ConfigFile::parse(std::string_view text, std::string* error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark from an editor
    // Everything is collected in these locals, so returning on an error at any line leaves the
    // object as it was.
    std::vector<Section> sections;
    KeyIndex section_index;
    // Points into `sections`, which may move its elements when it grows. That is sound because it
    // grows only in the header branch, which sets this pointer again straight after.
    Section* current = nullptr;
    size_t line_no = 0;
    while (!text.empty()) {
        ++line_no;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without '\n' takes the rest of the text, which ends the loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Must come before trim, which does not treat '\r' as space: otherwise spaces before a
        // Windows line end would stay.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos) {
                set_error(error, line_no, "section header without ']'");
                return IoStatus::ParseError;
            }
            // The name is not trimmed, so "[ audio ]" is refused by is_valid_name. Only spaces may
            // follow the ']'.
            const std::string_view name = line.substr(1, close - 1);
            if (!is_valid_name(name) || !trim(line.substr(close + 1)).empty()) {
                set_error(error, line_no, "bad section header");
                return IoStatus::ParseError;
            }
            const std::optional<size_t> at =
                section_index.find(name, sections.size(), name_of(sections));
            // A repeated header goes back to the section already collected, so its later keys join
            // the earlier ones.
            if (at) {
                current = &sections[*at];
            } else {
                sections.push_back(Section{std::string(name), {}});
                section_index.appended(sections.size(), name_of(sections));
                current = &sections.back();
            }
            continue;
        }

        // The first '=' separates key and value. Names cannot contain one, while a string value
        // may, as in a="x=y".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            set_error(error, line_no, "expected [section] or key=value");
            return IoStatus::ParseError;
        }
        const std::string_view key = trim(line.substr(0, eq));
        if (!is_valid_name(key)) {
            set_error(error, line_no, "bad key name");
            return IoStatus::ParseError;
        }
        if (!current) {
            set_error(error, line_no, "key outside a section");
            return IoStatus::ParseError;
        }
        ValueParser p(line.substr(eq + 1));
        Variant value;
        if (!p.parse_all(value)) {
            set_error(error, line_no, p.error());
            return IoStatus::ParseError;
        }
        current->keys.set(key, std::move(value));
    }
    // Nothing can fail from here on. The vector and its index are replaced together, since the
    // index holds positions in exactly this vector.
    sections_ = std::move(sections);
    section_index_ = std::move(section_index);
    return IoStatus::Ok;
}

// `error` is filled only when the text does not parse. If the file cannot be read, just the status
// tells why.
IoStatus ConfigFile::load(const std::string& path, std::string* error) {
    std::string text;
    const IoStatus st = read_file(path, text, kMaxFileBytes);
    if (st != IoStatus::Ok) return st;
    return parse(text, error);
}

IoStatus ConfigFile::save(const std::string& path) const {
    return write_file_atomic(path, to_text());
}

IoStatus ConfigFile::load_encrypted_pass(const std::string& path, std::string_view password) {
    std::string bytes;
    // The cipher adds a 49-byte header and a 16-byte tag and leaves the text length unchanged, so
    // the limit is raised by 65 bytes to let a text of the full kMaxFileBytes be loaded.
    IoStatus st = read_file(path, bytes,
                            kMaxFileBytes + config_cipher::kHeaderBytes + config_cipher::kTagBytes);
    if (st != IoStatus::Ok) return st;
    std::string text;
    st = config_cipher::decrypt(bytes, password, text);
    if (st != IoStatus::Ok) return st;
    st = parse(text);
    // Wipes the decrypted text whether or not it parsed. sodium_memzero is used because a plain
    // memset just before the string is destroyed could be optimized away.
    sodium_memzero(text.data(), text.size());
    return st;
}

IoStatus ConfigFile::save_encrypted_pass(const std::string& path, std::string_view password) const {
    std::string text = to_text();
    std::string bytes;
    const bool sealed = config_cipher::encrypt(text, password, bytes);
    // Wiped before the result is checked, so the plain text is cleared on the failure path too.
    // `bytes` holds only the sealed form and needs no wiping.
    sodium_memzero(text.data(), text.size());
    if (!sealed) return IoStatus::WriteFailed;
    return write_file_atomic(path, bytes);
}

}  // namespace engine
