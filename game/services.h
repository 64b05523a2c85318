#pragma once

#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/event_parameters.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic_list.h"
#include "game/run/room_list.h"
#include "game/run/room_selection_rule_enforcer.h"
#include "game/run/run_save.h"
#include "game/shell/fonts.h"
#include "game/shell/global_storefront.h"
#include "game/shell/meta_progression.h"
#include "game/shell/player_settings.h"
#include "game/shell/save_problems.h"
#include "game/shell/sound_effect.h"

namespace engine {
class DataFolderLock;
class Platform;
class SceneTree;
}  // namespace engine

namespace game {

class CardArt;
class Cursor;
class InteractionState;
class MusicPlayer;
class NavigationController;
class SaveNotice;
class SoundEffectPlayer;
struct NavigationGlyphResources;

struct ServicesConfig {
    // The user data folder; empty for the platform's (engine::user_data_dir()).
    std::string user_data_folder;
    // Where the translation tables are; empty for the "translations" folder of the assets.
    std::string translations_folder;
    StorefrontConfig storefront;
    MetaProgressionConfig meta_progression;
    // The password of the encrypted run save; saves open only with the one they were written
    // with. Never shown or logged.
    std::string save_file_password = std::string(SystemParameters::DEFAULT_SAVE_FILE_PASSWORD);
    // With the real clock the card art store reads its pictures on a worker. Off for a scripted
    // game, whose frames must repeat exactly; a stepped clock never reads ahead.
    bool read_card_art_ahead = true;
};

// The global services of the game, created in start-up order (the order of the members below):
// the save problems (where every store reports a file it cannot read or save), translation tables,
// storefront client wrapper (the settings ask it for the language), settings (applied to the
// translation lookup), system parameters (their scaled times need the animation speed), card tuning
// constants, random streams, card catalogue and pools, relic catalogue (its stored difficulty
// texts in the language set by then), starting decks, event constants,
// meta-progression (loaded by the title screen), fonts, sound effects, room catalogue (its decks
// checked against the card catalogue), room selection rules, run save (its values checked against
// the card, room and deck catalogues).
//
// The services that live in the scene tree come with attach(): the interaction state, the
// pointer service (the node "Cursor" directly under the root, before the navigation service),
// navigation, the sound effect and music players, the card art store (loaded by the boot
// screen) and the save notice. They go with the tree.
//
// The settings and the meta-progression coalesce their writes: a change marks the store, and
// save_changed_stores() writes each changed file once. An attached tree calls it at the end of
// every frame (after the frees and a change of scene); the destructor calls it last, so quitting
// writes what waits.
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

    // Takes the lock on the user data folder that `config` names, so that a second instance of
    // the game cannot write the same files, and then removes the temporary files that writes cut
    // short by a crash left in it and its save subfolders. Call it before creating the services;
    // keep the lock for the whole process. nullptr (and `error` says why) when another instance
    // holds the folder or it cannot be used.
    static std::unique_ptr<engine::DataFolderLock> claim_user_data_folder(
        const ServicesConfig& config, std::string* error = nullptr);

    // The current services. Calling it with none alive is a programming error and aborts.
    static Services& get();
    static Services* current();
    // The interaction state of the current services, for widgets that cannot do without one.
    // Calling it with no services attached to a tree is a programming error and aborts.
    static InteractionState& attached_interaction_state();
    // The key's text in the current services' tables; the key itself without services.
    static std::string translate(std::string_view key);
    // Pictures that carry words, in the current services' language: a picture's variant in the
    // language where the generator drew one and it loads, else the English picture; a
    // sprite-frame set's variant (by its sheet) where it is there, else the English set
    // (engine::localized_candidates). Screens and widgets take them when they are built, so a
    // language chosen in the settings shows from the next screen on, as texts do. The English
    // picture or set without services.
    static engine::TextureRef localized_texture(
        std::string_view path,
        engine::Texture::IfMissing if_missing = engine::Texture::IfMissing::Log);
    static std::string localized_sprite_frames(std::string_view set);
    // The input glyphs of the current, attached services; nullptr without them.
    static std::shared_ptr<const NavigationGlyphResources> current_navigation_glyphs();

    const std::string& user_data_folder() const { return user_data_folder_; }

    // Writes the settings and the progress file when they changed since their last write.
    void save_changed_stores();

    // Makes the tree services under the tree's root. `platform` gives the pointer service the
    // window, and becomes the window control of window(); without one the pointer takes the
    // smallest size. Attaching again first removes the services made before, as the destructor
    // does.
    void attach(engine::SceneTree& tree, engine::Platform* platform = nullptr);
    void detach();
    bool is_attached() const;

    // The tree services; nullptr before attach() or once their tree is gone.
    InteractionState* interaction_state() const;
    Cursor* cursor() const;
    NavigationController* navigation() const;
    SoundEffectPlayer* sound_player() const;
    MusicPlayer* music() const;
    CardArt* card_art() const;
    SaveNotice* save_notice() const;
    // The window that the settings change (size, position, full screen); nullptr when the game
    // runs without one. It must outlive the services' use of it.
    engine::Platform* window() const { return window_; }
    void set_window(engine::Platform* window) { window_ = window; }
    const std::shared_ptr<const NavigationGlyphResources>& navigation_glyphs() const {
        return navigation_glyphs_;
    }

  private:
    std::string user_data_folder_;
    bool read_card_art_ahead_ = true;
    Services* previous_ = nullptr;
    // The interaction state is an object, not a node: it is kept here and dies with the
    // services or when attach() is called again; the other tree services are nodes.
    std::unique_ptr<InteractionState> interaction_state_;
    engine::ObjectId cursor_;
    engine::ObjectId navigation_;
    engine::ObjectId sound_player_;
    engine::ObjectId music_;
    engine::ObjectId card_art_;
    engine::ObjectId save_notice_;
    engine::Connection frame_finished_;
    engine::Platform* window_ = nullptr;
    std::shared_ptr<const NavigationGlyphResources> navigation_glyphs_;

  public:
    SaveProblems save_problems;
    engine::Translation translation;
    GlobalStorefront storefront;
    PlayerSettings settings;
    SystemParameters system;
    CardParameters card_parameters;
    SeededRNG rng;
    CardList cards;
    RelicList relics;
    DeckList decks;
    EventParameters event_parameters;
    MetaProgression meta;
    Fonts fonts;
    SoundEffect sounds;
    RoomList rooms;
    RoomSelectionRuleEnforcer room_rules;
    RunSave run_save;
};

}  // namespace game
