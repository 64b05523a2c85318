#include "app/first_screen.h"

#include "game/front_end/menu_preview.h"
#include "game/run/run_screen.h"
#include "game/services.h"

namespace hitstand {

std::unique_ptr<engine::Node> make_first_screen(engine::SceneTree& tree, game::Services& services) {
    // The title screen will load the progress file; until it stands first, this screen does.
    services.meta.initialise_meta_progression();
    game::register_run_screen(tree);
    game::open_new_run(tree, services);
    return std::make_unique<engine::Node>("FirstScreen");
}

std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services) {
    return game::make_menu_preview(name, services);
}

}  // namespace hitstand
