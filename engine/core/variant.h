#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/key_index.h"
#include "engine/core/math.h"

namespace engine {

class Variant;
class VariantMap;
using VariantList = std::vector<Variant>;

// A dynamically typed value, for config files and choice payloads.
class Variant {
  public:
    enum class Type { Nil, Bool, Int, Real, String, Point, List, Map };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Variant(T i)
        : type_(Type::Int), int_(static_cast<int64_t>(i)) {}
    Variant(double r) : type_(Type::Real), real_(r) {}
    Variant(float r) : type_(Type::Real), real_(r) {}
    Variant(const char* s) : type_(Type::String), string_(s) {}
    Variant(std::string s) : type_(Type::String), string_(std::move(s)) {}
    Variant(std::string_view s) : type_(Type::String), string_(s) {}
    Variant(Vector2 p) : type_(Type::Point), point_(p) {}
    Variant(VariantList list);
    Variant(VariantMap map);

    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant();

    Type type() const { return type_; }
    bool is_nil() const { return type_ == Type::Nil; }
    bool is_bool() const { return type_ == Type::Bool; }
    bool is_int() const { return type_ == Type::Int; }
    bool is_real() const { return type_ == Type::Real; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Real; }
    bool is_string() const { return type_ == Type::String; }
    bool is_point() const { return type_ == Type::Point; }
    bool is_list() const { return type_ == Type::List; }
    bool is_map() const { return type_ == Type::Map; }

    // Reads with a fallback when the value has another type. Numbers convert between int and real.
    bool as_bool(bool fallback = false) const { return type_ == Type::Bool ? int_ != 0 : fallback; }
    int64_t as_int(int64_t fallback = 0) const;
    double as_real(double fallback = 0.0) const;
    const std::string& as_string() const;  // empty for non-strings
    Vector2 as_point(Vector2 fallback = {}) const {
        return type_ == Type::Point ? point_ : fallback;
    }
    const VariantList& as_list() const;  // empty for non-lists
    const VariantMap& as_map() const;    // empty for non-maps
    VariantList& list();                 // turns a non-list into an empty list first
    VariantMap& map();                   // turns a non-map into an empty map first

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    static const char* type_name(Type t);
    // A readable form for logs and test failures (the config file has its own text form).
    std::string to_debug_string() const;

  private:
    void reset();
    void copy_from(const Variant& o);

    Type type_ = Type::Nil;
    int64_t int_ = 0;
    double real_ = 0.0;
    std::string string_;
    Vector2 point_;
    std::unique_ptr<VariantList> list_;
    std::unique_ptr<VariantMap> map_;
};

// A string-keyed map that keeps insertion order. Lookups do not grow with the map (see
// KeyIndex). Iteration may change values, never keys.
class VariantMap {
  public:
    using Entry = std::pair<std::string, Variant>;

    VariantMap() = default;
    VariantMap(std::initializer_list<Entry> entries);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Variant* find(std::string_view key) const;
    Variant* find(std::string_view key);
    // The value, or nil when absent.
    const Variant& get(std::string_view key) const;
    // Sets the value; a new key goes to the end.
    void set(std::string_view key, Variant value);
    Variant& operator[](std::string_view key);
    bool erase(std::string_view key);
    void clear() {
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<std::string> keys() const;
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const VariantMap& o) const { return entries_ == o.entries_; }

  private:
    std::optional<size_t> position(std::string_view key) const;
    Variant& append(std::string_view key, Variant value);
    auto key_of() const {
        return [this](size_t i) -> std::string_view { return entries_[i].first; };
    }

    std::vector<Entry> entries_;
    KeyIndex index_;
};

}  // namespace engine
