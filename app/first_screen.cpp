#include "app/first_screen.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/catalogue/card_art.h"
#include "game/events/event_rooms_install.h"
#include "game/front_end/menu_preview.h"
#include "game/run/run_screen.h"
#include "game/services.h"

namespace hitstand {

std::unique_ptr<engine::Node> make_first_screen(engine::SceneTree& tree, game::Services& services) {
    // The boot and title screens will load the card pictures and the progress file; until they
    // stand first, this screen does, then opens a new run.
    services.meta.initialise_meta_progression();
    game::register_run_screen(tree);
    game::install_event_rooms(tree);
    auto screen = std::make_unique<engine::Node>("FirstScreen");
    auto open = [&tree, &services] { game::open_new_run(tree, services); };
    game::CardArt* art = services.card_art();
    if (art == nullptr || art->is_loaded()) {
        open();
        return screen;
    }
    art->loading_completed.connect(open, screen.get(), engine::CONNECT_ONE_SHOT);
    art->loading_failed.connect(
        [open](const std::string& why) {
            engine::print_error("hitstand: the card pictures did not load (" + why +
                                "); the cards show without them");
            open();
        },
        screen.get(), engine::CONNECT_ONE_SHOT);
    art->load_art_into_arrays();
    return screen;
}

std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services) {
    return game::make_menu_preview(name, services);
}

}  // namespace hitstand
