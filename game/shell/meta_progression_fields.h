#pragma once

#include <cstdint>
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

inline void add(engine::VariantMap& record, std::string_view field, int64_t amount,
                int64_t fallback = 0) {
    set(record, field, get(record, field, fallback) + amount);
}

// Raises the field to `value` when that is higher.
inline void raise(engine::VariantMap& record, std::string_view field, int64_t value,
                  int64_t fallback = -1) {
    if (value > get(record, field, fallback)) set(record, field, value);
}

// Stickers of a record: one per difficulty from 0 up to its highest win, none before a win.
inline int64_t stickers(const engine::VariantMap& record) {
    const int64_t highest = get(record, "highest_difficulty_won_with", -1);
    return highest >= 0 ? highest + 1 : 0;
}

}  // namespace game::meta_fields
