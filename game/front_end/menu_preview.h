#pragma once

// A development screen that opens one menu on its own over the tavern mat, so that it can be
// looked at and played before the title screen and the pause menu lead to it. Closing the menu
// opens it again afresh.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace game {

class Services;

// The names the preview takes: "settings", "collection", "customisation", "credits".
const std::vector<std::string>& menu_preview_names();

// The preview of the named menu; nullptr for a name that is none of them.
std::unique_ptr<engine::Node> make_menu_preview(std::string_view menu, Services& services);

}  // namespace game
