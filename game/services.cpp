#include "game/services.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/io/user_data.h"
#include "game/catalogue/card_art.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/music_player.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card_material.h"

namespace game {

namespace {

Services* g_current = nullptr;

std::string choose_user_data_folder(const ServicesConfig& config) {
    return config.user_data_folder.empty() ? engine::user_data_dir() : config.user_data_folder;
}

// The translation tables: every root's "translations" folder can hold tables; later roots
// (the authored assets) are loaded first so that generated or pushed tables can override them.
void load_translations(engine::Translation& translation, const std::string& folder) {
    if (!folder.empty()) {
        if (!translation.load_folder(folder))
            engine::print_error("translations: cannot load " + folder);
        return;
    }
    auto roots = engine::resource_roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const std::string dir = engine::join_path(*it, "translations");
        if (engine::dir_exists(dir)) translation.load_folder(dir);
    }
}

engine::Translation& loaded(engine::Translation& translation, const ServicesConfig& config) {
    load_translations(translation, config.translations_folder);
    return translation;
}

}  // namespace

Services::Services(ServicesConfig config)
    : user_data_folder_(choose_user_data_folder(config)),
      previous_(g_current),
      translation(),
      storefront(config.storefront),
      settings(storefront, loaded(translation, config), user_data_folder_),
      system(settings.animation_speed),
      card_parameters(),
      rng(),
      cards(rng, translation),
      decks(),
      event_parameters(),
      meta(cards, decks, storefront, user_data_folder_, config.meta_progression) {
    g_current = this;
}

Services::~Services() {
    g_current = previous_;
}

Services& Services::get() {
    if (!g_current) {
        engine::print_error("Services::get: no services exist");
        std::abort();
    }
    return *g_current;
}

Services* Services::current() {
    return g_current;
}

}  // namespace game
