#pragma once

// Internal to engine/core: the process-wide queue of nodes to free at the end of the frame.

#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace engine::detail {

struct FreeQueue {
    std::vector<ObjectId> ids;
    // Parentless nodes handed over by free_later.
    std::vector<std::unique_ptr<Node>> orphans;
};

FreeQueue& free_queue();

}  // namespace engine::detail
