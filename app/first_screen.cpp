#include "app/first_screen.h"

#include "game/front_end/menu_preview.h"

namespace hitstand {

std::unique_ptr<engine::Node> make_first_screen() {
    // An empty scene until the game's boot screen takes this place.
    return std::make_unique<engine::Node>("FirstScreen");
}

std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services) {
    return game::make_menu_preview(name, services);
}

}  // namespace hitstand
