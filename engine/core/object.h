#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A stable identity that outlives the object: ids are never reused within a process.
struct ObjectId {
    uint64_t value = 0;

    constexpr bool is_null() const { return value == 0; }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr auto operator<=>(const ObjectId&) const = default;
};

// Base of every engine object that others may refer to by id.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId get_instance_id() const { return id_; }

  private:
    ObjectId id_;
};

// True while the object with this id exists.
bool is_instance_valid(ObjectId id);
// The live object with this id, or nullptr.
Object* object_from_id(ObjectId id);

template <typename T>
T* object_from_id_as(ObjectId id) {
    return dynamic_cast<T*>(object_from_id(id));
}

}  // namespace engine
