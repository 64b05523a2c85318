#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Where each key of a list kept in insertion order sits, so that a lookup costs the same in a
// list of ten keys and of a hundred thousand (a player file may hold any number). A short list
// is scanned, which is quicker at that size and costs no memory; past SCAN_LIMIT keys an open
// hash table of positions takes over. It holds positions only: the keys stay in the list.
//
// The owner keeps the list and tells the index of every change; `key_of(i)` gives the key at
// position i. Keys are unique within the list, and fewer than 2^32.
class KeyIndex {
  public:
    static constexpr size_t SCAN_LIMIT = 16;

    template <typename KeyOf>
    std::optional<size_t> find(std::string_view key, size_t size, KeyOf&& key_of) const {
        if (slots_.empty()) {
            for (size_t i = 0; i < size; ++i)
                if (key_of(i) == key) return i;
            return std::nullopt;
        }
        for (size_t s = first_slot(key);; s = next_slot(s)) {
            const uint32_t at = slots_[s];
            if (at == EMPTY) return std::nullopt;
            if (key_of(at) == key) return at;
        }
    }

    // After a key was appended: the list now holds `size` keys, the new one last.
    template <typename KeyOf>
    void appended(size_t size, KeyOf&& key_of) {
        if (slots_.empty() && size <= SCAN_LIMIT) return;
        if (2 * size > slots_.size()) return rebuild(size, key_of);
        place(key_of(size - 1), size - 1);
    }

    // After keys were removed or reordered.
    template <typename KeyOf>
    void rebuild(size_t size, KeyOf&& key_of) {
        slots_.clear();
        if (size <= SCAN_LIMIT) return;
        size_t capacity = 64;
        while (capacity < 4 * size)  // at most half full until the next growth
            capacity *= 2;
        slots_.assign(capacity, EMPTY);
        for (size_t i = 0; i < size; ++i)
            place(key_of(i), i);
    }

    void clear() { slots_.clear(); }

  private:
    static constexpr uint32_t EMPTY = UINT32_MAX;

    size_t first_slot(std::string_view key) const {
        return std::hash<std::string_view>{}(key) & (slots_.size() - 1);
    }
    size_t next_slot(size_t s) const { return (s + 1) & (slots_.size() - 1); }
    void place(std::string_view key, size_t position) {
        size_t s = first_slot(key);
        while (slots_[s] != EMPTY)
            s = next_slot(s);
        slots_[s] = static_cast<uint32_t>(position);
    }

    // Positions in a power-of-two table, linear probing; EMPTY marks a free slot.
    std::vector<uint32_t> slots_;
};

}  // namespace engine
