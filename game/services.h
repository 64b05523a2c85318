#pragma once

#include <string>

#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/event_parameters.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/global_storefront.h"
#include "game/shell/meta_progression.h"
#include "game/shell/player_settings.h"

namespace engine {
class SceneTree;
}

namespace game {

struct ServicesConfig {
    // The user data folder; empty for the platform's (engine::user_data_dir()).
    std::string user_data_folder;
    // Where the translation tables are; empty for the "translations" folder of the assets.
    std::string translations_folder;
    StorefrontConfig storefront;
    MetaProgressionConfig meta_progression;
};

// The global services of the game, created in start-up order (the order of the members below):
// translation tables, storefront client wrapper (the settings ask it for the language), settings
// (applied to the translation lookup), system parameters (their scaled times need the animation
// speed), card tuning constants, random streams, card catalogue and pools, starting decks, event
// constants, meta-progression (loaded by the title screen).
//
// One Services object is current at a time; nodes reach it with Services::get(). Tests create a
// fresh one per test, pointed at a temporary data folder; the previous one is current again when
// it is destroyed.
class Services {
  public:
    explicit Services(ServicesConfig config = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current services. Calling it with none alive is a programming error and aborts.
    static Services& get();
    static Services* current();

    const std::string& user_data_folder() const { return user_data_folder_; }

  private:
    std::string user_data_folder_;
    Services* previous_ = nullptr;

  public:
    engine::Translation translation;
    GlobalStorefront storefront;
    PlayerSettings settings;
    SystemParameters system;
    CardParameters card_parameters;
    SeededRNG rng;
    CardList cards;
    DeckList decks;
    EventParameters event_parameters;
    MetaProgression meta;
};

}  // namespace game
