#include "engine/core/signal.h"

namespace engine {

namespace detail {

uint64_t next_slot_id() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace detail

}  // namespace engine
