#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/variant.h"

// Field access for the progress records (inside the meta-progression only).
namespace game::meta_fields {

// An integer field; `fallback` when it is missing or not a whole number.
inline int64_t get(const engine::VariantMap& record, std::string_view field, int64_t fallback) {
    const engine::Variant* v = record.find(field);
    return (v && v->is_int()) ? v->as_int() : fallback;
}

inline void set(engine::VariantMap& record, std::string_view field, int64_t value) {
    record.set(field, engine::Variant(value));
}

// a + b, held at the ends of the range (a hand-edited file may hold any number).
inline int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

inline void add(engine::VariantMap& record, std::string_view field, int64_t amount,
                int64_t fallback = 0) {
    set(record, field, saturating_add(get(record, field, fallback), amount));
}

// Raises the field to `value` when that is higher.
inline void raise(engine::VariantMap& record, std::string_view field, int64_t value,
                  int64_t fallback = -1) {
    if (value > get(record, field, fallback)) set(record, field, value);
}

// A count as the int the getters return, held within int's range.
inline int to_int(int64_t n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

// Stickers of a record: one per difficulty from 0 up to its highest win, none before a win.
inline int64_t stickers(const engine::VariantMap& record) {
    const int64_t highest = get(record, "highest_difficulty_won_with", -1);
    return highest >= 0 ? saturating_add(highest, 1) : 0;
}

}  // namespace game::meta_fields
