/*
 * Builds the node that the game starts on: the boot scene, the duel screen or a named development
 * screen. The boot path first registers the screens and installs the event rooms and the pause
 * menu; the other two build their node alone. DuelScreen holds its duels back until the card art
 * has loaded or failed, then opens them once.
 */
#include "app/first_screen.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/catalogue/card_art.h"
#include "game/events/event_rooms_install.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/menu_preview.h"
#include "game/front_end/pause_menu.h"
#include "game/front_end/title_screen.h"
#include "game/run/duel_auto_player.h"
#include "game/run/duel_stand_in.h"
#include "game/run/run_screen.h"
#include "game/services.h"

namespace hitstand {

std::unique_ptr<engine::Node> make_first_screen(engine::SceneTree& tree, game::Services& services) {
    game::register_run_screen(tree);
    game::install_event_rooms(tree);
    game::register_front_end_screens(tree);
    game::install_pause_menu();
    return std::make_unique<game::BootScene>(services);
}

namespace {

// Loads the card art, then hosts the duels.
class DuelScreen : public engine::Node {
  public:
    DuelScreen(game::Services& services, bool autoplay)
        : engine::Node("DuelScreen"), services_(services), autoplay_(autoplay) {}

    // With no art service, or with art already loaded, there is no signal to wait for and the
    // duels open at once. Otherwise one of the two handlers below opens them, a failed load
    // included.
    void _ready() override {
        services_.meta.initialise_meta_progression();
        game::CardArt* art = services_.card_art();
        if (art == nullptr || art->is_loaded()) {
            open_duels();
            return;
        }
        art->loading_completed.wait([this] { open_duels(); }, this, "the card art");
        art->loading_failed.connect(
            [this](const std::string& why) {
                engine::print_error("hitstand: the card pictures did not load (" + why +
                                    "); the cards show without them");
                open_duels();
            },
            this);
        // A scripted run must repeat frame for frame: the art loads in as many frames as it
        // has stages, whatever the machine's speed.
        if (autoplay_) art->max_load_time_ms = 1 << 30;
        // Comes last, so that both handlers and the time limit are in place before the load starts
        // and no signal from it is missed.
        art->load_art_into_arrays();
    }

  private:
    void open_duels() {
        // Several paths lead here; the flag keeps a second call from adding another host.
        if (opened_) return;
        opened_ = true;
        auto* host = make_child<game::DuelStandIn>(
            [](int) { return game::DuelStandIn::tavern_duel(); }, true);
        // Without autoplay nothing here listens for the end of a duel, so this screen does not
        // quit the game.
        if (!autoplay_) return;
        make_child<game::DuelAutoPlayer>(*host);
        host->duel_ended.connect(
            [this](const game::EncounterOutcome&) {
                if (get_tree()) get_tree()->quit();
            },
            this);
    }

    // Held by reference: the services must outlive this node.
    game::Services& services_;
    bool autoplay_;
    bool opened_ = false;
};

}  // namespace

std::unique_ptr<engine::Node> make_duel_screen(game::Services& services, bool autoplay) {
    return std::make_unique<DuelScreen>(services, autoplay);
}

std::unique_ptr<engine::Node> make_development_screen(std::string_view name,
                                                      game::Services& services) {
    return game::make_menu_preview(name, services);
}

}  // namespace hitstand
