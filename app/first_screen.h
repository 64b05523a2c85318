#pragma once

#include <memory>
#include <string_view>

#include "engine/core/node.h"

namespace engine {
class SceneTree;
}
namespace game {
class Services;
}

namespace hitstand {

// Registers the game's screens with the tree and returns the screen the game starts on, which
// hands over at the end of the first frame: for now the run screen of a new run.
std::unique_ptr<engine::Node> make_first_screen(engine::SceneTree& tree, game::Services& services);

// The development screen of that name (see game/front_end/menu_preview.h); nullptr for an
// unknown name.
std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services);

}  // namespace hitstand
