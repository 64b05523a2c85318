/*
 * Gives each object a number on construction and maps it to the live object until destruction, so
 * a stale id resolves to null.
 */
#include "engine/core/object.h"

#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // Starts at 1 because 0 is the null id.
    uint64_t next_id = 1;
    std::unordered_map<uint64_t, Object*> live;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() : id_{registry().next_id++} {
    registry().live.emplace(id_.value, this);
}

Object::~Object() {
    registry().live.erase(id_.value);
}

bool is_instance_valid(ObjectId id) {
    return !id.is_null() && registry().live.count(id.value) != 0;
}

Object* object_from_id(ObjectId id) {
    auto& live = registry().live;
    auto it = live.find(id.value);
    return it == live.end() ? nullptr : it->second;
}

}  // namespace engine
