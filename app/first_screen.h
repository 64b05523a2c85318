#pragma once

#include <memory>
#include <string_view>

#include "engine/core/node.h"

namespace game {
class Services;
}

namespace hitstand {

// The screen the game starts on; the game layer hands it over here.
std::unique_ptr<engine::Node> make_first_screen();

// The development screen of that name (see game/front_end/menu_preview.h); nullptr for an
// unknown name.
std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services);

}  // namespace hitstand
