/*
 * Implements a tagged value and the ordered map that can be nested inside it. The type tag decides
 * which field of a Variant counts; lists and maps sit behind owning pointers, so copies are deep
 * and moves hand the storage over. Readers never change the value and fall back when the tag does
 * not fit, while list() and map() convert it in place. VariantMap keeps its entries in a vector
 * and a separate index of positions, and the two must change together.
 */
#include "engine/core/variant.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// The getters return references, so a miss needs an object that outlives the call. These are
// shared by all misses and stay const.
const std::string kEmptyString;
const VariantList kEmptyList;
const VariantMap kEmptyMap;
const Variant kNil;
}  // namespace

Variant::Variant(VariantList list)
    : type_(Type::List), list_(std::make_unique<VariantList>(std::move(list))) {}
Variant::Variant(VariantMap map)
    : type_(Type::Map), map_(std::make_unique<VariantMap>(std::move(map))) {}

Variant::Variant(const Variant& o) {
    copy_from(o);
}
Variant::Variant(Variant&& o) noexcept
    : type_(o.type_),
      int_(o.int_),
      real_(o.real_),
      string_(std::move(o.string_)),
      point_(o.point_),
      list_(std::move(o.list_)),
      map_(std::move(o.map_)) {
    // The move empties the source's list and map pointers, so its tag has to follow: a source
    // still tagged List would make list() dereference null.
    o.type_ = Type::Nil;
}
Variant& Variant::operator=(const Variant& o) {
    if (this != &o) {
        // Copies before touching the old contents. A throwing allocation then leaves the target as
        // it was, and assigning an element of the value's own list reads it before that list is
        // destroyed.
        Variant copy(o);
        *this = std::move(copy);
    }
    return *this;
}
Variant& Variant::operator=(Variant&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        int_ = o.int_;
        real_ = o.real_;
        string_ = std::move(o.string_);
        point_ = o.point_;
        list_ = std::move(o.list_);
        map_ = std::move(o.map_);
        o.type_ = Type::Nil;
    }
    return *this;
}
Variant::~Variant() = default;

// Clears every field, not just the tag, so that list() and map() start from an otherwise empty
// value and hold no leftover container.
void Variant::reset() {
    type_ = Type::Nil;
    int_ = 0;
    real_ = 0;
    string_.clear();
    point_ = {};
    list_.reset();
    map_.reset();
}

void Variant::copy_from(const Variant& o) {
    type_ = o.type_;
    int_ = o.int_;
    real_ = o.real_;
    string_ = o.string_;
    point_ = o.point_;
    // Clones the whole container. Nested values are copied through the same constructor, so no two
    // variants share a list or map.
    list_ = o.list_ ? std::make_unique<VariantList>(*o.list_) : nullptr;
    map_ = o.map_ ? std::make_unique<VariantMap>(*o.map_) : nullptr;
}

int64_t Variant::as_int(int64_t fallback) const {
    if (type_ == Type::Int) return int_;
    // Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and the infinities give the
    // fallback, as does a Bool.
    if (type_ == Type::Real && std::isfinite(real_)) return static_cast<int64_t>(real_);
    return fallback;
}

double Variant::as_real(double fallback) const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Int) return static_cast<double>(int_);
    return fallback;
}

const std::string& Variant::as_string() const {
    return type_ == Type::String ? string_ : kEmptyString;
}
const VariantList& Variant::as_list() const {
    return list_ ? *list_ : kEmptyList;
}
const VariantMap& Variant::as_map() const {
    return map_ ? *map_ : kEmptyMap;
}

VariantList& Variant::list() {
    // Keeps the rule that a List tag comes with a non-null list_. Calling this on any other type
    // discards the old value.
    if (type_ != Type::List) {
        reset();
        type_ = Type::List;
        list_ = std::make_unique<VariantList>();
    }
    return *list_;
}

VariantMap& Variant::map() {
    if (type_ != Type::Map) {
        reset();
        type_ = Type::Map;
        map_ = std::make_unique<VariantMap>();
    }
    return *map_;
}

bool Variant::operator==(const Variant& o) const {
    // No conversion takes place here: Int 1 differs from Real 1.0 and from Bool true, although
    // as_real() reads the first two alike.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Nil:
            return true;
        case Type::Bool:
        case Type::Int:
            return int_ == o.int_;
        case Type::Real:
            // NaN counts as equal to NaN, unlike in plain floating point, so a value holding one
            // still equals its own copy.
            return real_ == o.real_ || (std::isnan(real_) && std::isnan(o.real_));
        case Type::String:
            return string_ == o.string_;
        case Type::Point:
            return point_ == o.point_;
        case Type::List:
            return as_list() == o.as_list();
        case Type::Map:
            // Maps compare entry by entry in insertion order, so the same pairs set in another
            // order are unequal.
            return as_map() == o.as_map();
    }
    return false;
}

const char* Variant::type_name(Type t) {
    switch (t) {
        case Type::Nil:
            return "nil";
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Real:
            return "real";
        case Type::String:
            return "string";
        case Type::Point:
            return "point";
        case Type::List:
            return "list";
        case Type::Map:
            return "map";
    }
    return "?";
}

std::string Variant::to_debug_string() const {
    char buf[64];
    switch (type_) {
        case Type::Nil:
            return "null";
        case Type::Bool:
            return int_ ? "true" : "false";
        case Type::Int:
            return std::to_string(int_);
        case Type::Real:
            // 17 significant digits tell any two doubles apart, at the price of looks: 0.1 prints
            // as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", real_);
            return buf;
        case Type::String:
            // Quotes and control characters inside the string are not escaped, so the result is
            // for reading, not for parsing.
            return "\"" + string_ + "\"";
        case Type::Point:
            std::snprintf(buf, sizeof buf, "(%g, %g)", point_.x, point_.y);
            return buf;
        case Type::List: {
            std::string s = "[";
            for (size_t i = 0; i < as_list().size(); ++i) {
                if (i) s += ", ";
                s += as_list()[i].to_debug_string();
            }
            return s + "]";
        }
        case Type::Map: {
            std::string s = "{";
            bool first = true;
            for (auto& [k, v] : as_map()) {
                if (!first) s += ", ";
                first = false;
                s += "\"" + k + "\": " + v.to_debug_string();
            }
            return s + "}";
        }
    }
    return "?";
}

// Goes through set(), so a repeated key keeps its first place and takes the last value: a=1, b=2,
// a=3 gives a=3, b=2.
VariantMap::VariantMap(std::initializer_list<Entry> entries) {
    for (auto& e : entries)
        set(e.first, e.second);
}

std::optional<size_t> VariantMap::position(std::string_view key) const {
    return index_.find(key, entries_.size(), key_of());
}

// The caller must have found the key absent, since no check for duplicates is made here. The entry
// goes in before the index is told, because the index reads keys through key_of(). The returned
// reference holds until the vector next grows or loses an entry.
Variant& VariantMap::append(std::string_view key, Variant value) {
    entries_.emplace_back(std::string(key), std::move(value));
    index_.appended(entries_.size(), key_of());
    return entries_.back().second;
}

const Variant* VariantMap::find(std::string_view key) const {
    const std::optional<size_t> at = position(key);
    return at ? &entries_[*at].second : nullptr;
}

Variant* VariantMap::find(std::string_view key) {
    const std::optional<size_t> at = position(key);
    return at ? &entries_[*at].second : nullptr;
}

const Variant& VariantMap::get(std::string_view key) const {
    const Variant* v = find(key);
    return v ? *v : kNil;
}

void VariantMap::set(std::string_view key, Variant value) {
    if (Variant* v = find(key))
        *v = std::move(value);
    else
        append(key, std::move(value));
}

// Reading a missing key this way adds it with a nil value; get() and find() leave the map alone.
Variant& VariantMap::operator[](std::string_view key) {
    if (Variant* v = find(key)) return *v;
    return append(key, Variant());
}

bool VariantMap::erase(std::string_view key) {
    const std::optional<size_t> at = position(key);
    if (!at) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*at));
    // Every entry behind the erased one moves down a place, so their stored positions are stale.
    // Erasing a from a, b, c moves b from 1 to 0 and c from 2 to 1.
    index_.rebuild(entries_.size(), key_of());
    return true;
}

std::vector<std::string> VariantMap::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_)
        out.push_back(e.first);
    return out;
}

}  // namespace engine
