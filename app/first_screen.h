#pragma once

#include <memory>

#include "engine/core/node.h"

namespace hitstand {

// The screen the game starts on; the game layer hands it over here.
std::unique_ptr<engine::Node> make_first_screen();

}  // namespace hitstand
