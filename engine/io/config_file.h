#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/key_index.h"
#include "engine/core/variant.h"
#include "engine/io/io_status.h"

namespace engine {

// Sections of typed keys, kept in the order they were added, with a text form:
//
//   ; a comment line
//   [audio]
//   master_db=-6.5
//   muted=false
//   name="Ann \"the\" Player"
//   seen=[1, "a", null, {"k": Vector2(1, 2)}]
//
// Literals: integers (64-bit, exact), reals (always written with a '.' or an exponent, exact
// round trip; inf, -inf, nan), true, false, null, strings in double quotes (escapes \" \\ \n \t
// \r \uXXXX), lists [..], maps {"key": value, ..} and points Vector2(x, y), nested up to
// kMaxDepth. Every value is on one line. A repeated section continues it; a repeated key replaces
// its value. Whatever a file holds is kept, so unknown sections and keys survive a load and save.
//
// Loads replace the whole content on success and leave the object untouched on any failure.
class ConfigFile {
  public:
    // How deep lists and maps may nest, in text and in values given to set_value.
    static constexpr int kMaxDepth = 64;
    // Files larger than this are not read (ReadFailed).
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // Sets a value; a new section or key goes to the end of its list. Returns false and stores
    // nothing when a name is not valid (see is_valid_name) or the value nests deeper than
    // kMaxDepth.
    bool set_value(std::string_view section, std::string_view key, Variant value);
    // The stored value (of whatever type), or `fallback` when the section or key is missing.
    Variant get_value(std::string_view section, std::string_view key, Variant fallback = {}) const;
    // The stored value, or null when missing; valid until the config is changed.
    const Variant* find_value(std::string_view section, std::string_view key) const;

    bool has_section(std::string_view section) const;
    bool has_section_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> get_sections() const;
    std::vector<std::string> get_section_keys(std::string_view section) const;  // empty if missing
    bool erase_section(std::string_view section);                            // true if it existed
    bool erase_section_key(std::string_view section, std::string_view key);  // the section stays
    void clear() {
        sections_.clear();
        section_index_.clear();
    }
    bool empty() const { return sections_.empty(); }

    // Text form. `error`, when given, receives "line N: what" on failure.
    IoStatus parse(std::string_view text, std::string* error = nullptr);
    std::string to_text() const;

    // Plain text file. Saves go through write_file_atomic.
    IoStatus load(const std::string& path, std::string* error = nullptr);
    IoStatus save(const std::string& path) const;

    // Encrypted file (see config_cipher.h). A wrong password or a damaged file gives
    // CorruptOrWrongPassword.
    IoStatus load_encrypted_pass(const std::string& path, std::string_view password);
    IoStatus save_encrypted_pass(const std::string& path, std::string_view password) const;

    // Section and key names: not empty, no control characters, none of = [ ] ", no space or tab
    // at either end, and not starting with ';'.
    static bool is_valid_name(std::string_view name);
    // One value in the text form, and back (the whole text must be one literal).
    static std::string value_to_text(const Variant& value);
    static bool parse_value(std::string_view text, Variant& out, std::string* error = nullptr);

    bool operator==(const ConfigFile& o) const;

  private:
    struct Section {
        std::string name;
        VariantMap keys;
        bool operator==(const Section&) const = default;
    };
    const Section* find_section(std::string_view name) const;
    Section* find_section(std::string_view name);
    static auto name_of(const std::vector<Section>& sections) {
        return [&sections](size_t i) -> std::string_view { return sections[i].name; };
    }

    std::vector<Section> sections_;
    KeyIndex section_index_;
};

}  // namespace engine
