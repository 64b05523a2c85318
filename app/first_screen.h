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

// Registers the game's screens with the tree and returns the screen the game starts on: the
// boot screen, which loads the card pictures and then changes to the title.
std::unique_ptr<engine::Node> make_first_screen(engine::SceneTree& tree, game::Services& services);

// A development entry until the run plays its encounters on the real table: duel after duel at
// the tavern on the duel stand-in (the hearts starting deck against plain cards). With
// `autoplay` a scripted player plays by key presses and the game quits after the first duel.
std::unique_ptr<engine::Node> make_duel_screen(game::Services& services, bool autoplay);

// The development screen of that name (see game/front_end/menu_preview.h); nullptr for an
// unknown name.
std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services);

}  // namespace hitstand
