/*
 * Builds the objects that the whole game shares, places those that live as nodes in a scene tree,
 * and gives access to them through one global pointer. Construction makes the new instance the
 * current one and destruction brings back the one before it, so instances must end in the reverse
 * order of their making. attach() creates the tree-bound services and detach() removes them, while
 * the plain stores last as long as the instance. Changed stores are written after each finished
 * frame while attached, and once more on destruction. Without a current instance the text and
 * resource helpers fall back to the key or path they were given, whereas get() aborts.
 */
#include "game/services.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/data_folder_lock.h"
#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/io/user_data.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/background_art_loader.h"
#include "game/catalogue/card_art.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/music_player.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/shell/save_notice.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card_material.h"

namespace game {

namespace {

// Does not own the instance; null while none exists.
Services* g_current = nullptr;

// The constructor and claim_user_data_folder() both choose through this, so for the same config
// the lock covers the folder that the stores use.
std::string choose_user_data_folder(const ServicesConfig& config) {
    return config.user_data_folder.empty() ? engine::user_data_dir() : config.user_data_folder;
}

// The translation tables: every root's "translations" folder can hold tables; later roots
// (the authored assets) are loaded first so that generated or pushed tables can override them.
void load_translations(engine::Translation& translation, const std::string& folder) {
    std::vector<std::string> folders;
    // A folder given in the config replaces the resource roots altogether; their tables are then
    // not loaded.
    if (!folder.empty()) {
        folders.push_back(folder);
        if (!translation.load_folder(folder))
            engine::print_error("translations: cannot load " + folder);
    } else {
        auto roots = engine::resource_roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            // Noted before the check for existence, so that the message below also lists folders
            // that are not there.
            folders.push_back(engine::join_path(*it, "translations"));
            if (engine::dir_exists(folders.back())) translation.load_folder(folders.back());
        }
    }
    // Without tables every text shows its key: said, so that no key is taken for a text.
    if (translation.get_loaded_locales().empty()) {
        std::string looked_in;
        for (const std::string& f : folders)
            looked_in += (looked_in.empty() ? "" : ", ") + f;
        engine::print_error("translations: no translation table in " + looked_in +
                            "; every text shows its key");
    }
}

// Returns its argument, which lets the constructor load the tables inside its initializer list,
// before the settings are built with the translation.
engine::Translation& loaded(engine::Translation& translation, const ServicesConfig& config) {
    load_translations(translation, config.translations_folder);
    return translation;
}

}  // namespace

// C++ builds members in the order of their declaration, not of this list, so the header must
// declare each one after those it is built from. For example, `settings` needs the folder, the
// storefront and the translation, `system` reads `settings.animation_speed`, and `run_save` takes
// the cards, rooms and decks.
Services::Services(ServicesConfig config)
    : user_data_folder_(choose_user_data_folder(config)),
      read_card_art_ahead_(config.read_card_art_ahead),
      previous_(g_current),
      save_problems(),
      translation(),
      storefront(config.storefront),
      settings(storefront, loaded(translation, config), user_data_folder_, &save_problems),
      system(settings.animation_speed, config.save_file_password),
      card_parameters(),
      rng(),
      cards(rng, translation),
      relics(rng, translation),
      decks(),
      event_parameters(),
      meta(cards, decks, storefront, user_data_folder_, config.meta_progression, &save_problems),
      fonts(),
      sounds(),
      rooms(cards),
      room_rules(rooms),
      run_save(user_data_folder_, system, {cards, rooms, decks}, &save_problems) {
    // Set only when every member exists: code that asks for the current services while the members
    // are being built still gets the previous instance, or none.
    g_current = this;
}

// The nodes go first and the last save follows, both while all members are still alive and this
// instance is still the current one.
Services::~Services() {
    detach();
    save_changed_stores();
    g_current = previous_;
}

// Covers the settings and the meta-progression; the run save is not written here.
void Services::save_changed_stores() {
    settings.save_if_changed();
    meta.save_if_changed();
}

// May be called with nothing attached, as attach() does the first time, and repeatedly, since the
// ids and pointers are cleared at the end.
void Services::detach() {
    // The handler holds `this`, so it is cut before anything is taken apart.
    frame_finished_.disconnect();
    // The tree services refer to these services; they go first, at once.
    for (engine::ObjectId id :
         {save_notice_, card_art_, music_, sound_player_, navigation_, cursor_}) {
        // The list runs in the reverse order of creation in attach(), so navigation, which was
        // given the cursor, goes before it. A node that can no longer be found by its id, or has
        // no parent, is skipped.
        auto* node = engine::object_from_id_as<engine::Node>(id);
        if (node && node->get_parent()) node->get_parent()->remove_child(node).reset();
    }
    cursor_ = navigation_ = sound_player_ = music_ = card_art_ = save_notice_ = engine::ObjectId{};
    // Freed only after the cursor and navigation, which were both built with a reference to it.
    interaction_state_.reset();
    navigation_glyphs_.reset();
}

// Moves the services to `tree`, removing whatever an earlier call attached. The order of creation
// matters: the cursor needs the interaction state, and navigation needs both.
void Services::attach(engine::SceneTree& tree, engine::Platform* platform) {
    detach();
    // A null platform leaves `window_` as an earlier call set it, but the cursor below receives
    // the null itself.
    if (platform != nullptr) window_ = platform;
    engine::Node* root = tree.get_root();
    interaction_state_ = std::make_unique<InteractionState>(tree);

    auto* cursor = root->make_child<Cursor>(*interaction_state_, translation, platform);
    cursor->set_tooltip_font(fonts.theme_m3x6);
    cursor_ = cursor->get_instance_id();

    auto* navigation = root->make_child<NavigationController>(*interaction_state_, *cursor);
    navigation_ = navigation->get_instance_id();

    sound_player_ = root->make_child<SoundEffectPlayer>(settings, tree.clock())->get_instance_id();
    music_ = root->make_child<MusicPlayer>(settings, system)->get_instance_id();

    // Read on a worker, no boot frame waits for a whole sheet; a stepped clock keeps the load in
    // a fixed number of frames.
    std::unique_ptr<ArtLoader> art_loader =
        std::make_unique<FileArtLoader>(&make_card_super_shader);
    if (read_card_art_ahead_ && tree.clock().mode() == engine::Clock::Mode::System)
        art_loader = std::make_unique<BackgroundArtLoader>(
            std::move(art_loader), CardArt::manifest(translation.get_locale()));
    auto* art = root->make_child<CardArt>(tree.clock(), std::move(art_loader));
    card_art_ = art->get_instance_id();
    // The card faces carry their names: they follow the language, as the next screens do.
    art->language = translation.get_locale();
    translation.locale_changed.connect(
        [art](const std::string& locale) { art->set_language(locale); }, art);

    auto* notice = root->make_child<SaveNotice>(save_problems, translation);
    notice->set_font(fonts.theme_m3x6);
    save_notice_ = notice->get_instance_id();

    // Changes made during one frame are saved together at its end. The connection is kept so that
    // detach() can cut it.
    frame_finished_ = tree.frame_finished.connect([this] { save_changed_stores(); });

    // Filled completely before it becomes the member. A holder of the shared pointer can keep the
    // glyphs beyond detach(), but their `translation` pointer leads into these services and must
    // not be used after they end.
    auto glyphs = std::make_shared<NavigationGlyphResources>();
    glyphs->sheet = NavigationGlyphResources::load_sheet();
    glyphs->label_font = fonts.theme_m3x6;
    glyphs->storefront = &storefront;
    glyphs->translation = &translation;
    navigation_glyphs_ = std::move(glyphs);
}

// The interaction state exists from attach() until detach(), so it stands for the whole set.
bool Services::is_attached() const {
    return interaction_state_ != nullptr;
}

InteractionState* Services::interaction_state() const {
    return interaction_state_.get();
}
// Looked up by id on every call, so callers must expect null, for instance before attach() or
// after detach(). The same holds for the accessors that follow.
Cursor* Services::cursor() const {
    return engine::object_from_id_as<Cursor>(cursor_);
}
NavigationController* Services::navigation() const {
    return engine::object_from_id_as<NavigationController>(navigation_);
}
SoundEffectPlayer* Services::sound_player() const {
    return engine::object_from_id_as<SoundEffectPlayer>(sound_player_);
}
MusicPlayer* Services::music() const {
    return engine::object_from_id_as<MusicPlayer>(music_);
}
CardArt* Services::card_art() const {
    return engine::object_from_id_as<CardArt>(card_art_);
}
SaveNotice* Services::save_notice() const {
    return engine::object_from_id_as<SaveNotice>(save_notice_);
}

// The lock comes first, because clearing temporary files without it could remove one that another
// running instance is still writing. Returns null if the lock cannot be had; otherwise the caller
// must hold on to it while using the folder.
std::unique_ptr<engine::DataFolderLock> Services::claim_user_data_folder(
    const ServicesConfig& config, std::string* error) {
    const std::string folder = choose_user_data_folder(config);
    auto lock = engine::DataFolderLock::acquire(folder, error);
    if (!lock) return nullptr;
    // The settings lie in the folder itself, the progress file and the run save in the
    // subfolder of their build.
    for (std::string_view sub : {"", "0", "1"})
        engine::remove_stale_temp_files(engine::join_path(folder, sub));
    return lock;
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

std::string Services::translate(std::string_view key) {
    return g_current != nullptr ? g_current->translation.tr(key) : std::string(key);
}

engine::TextureRef Services::localized_texture(std::string_view path,
                                               engine::Texture::IfMissing if_missing) {
    if (g_current != nullptr) {
        // The loop stops before the last candidate: of three, only the first two are tried. If
        // none of them loads, the call at the end loads `path` itself, the one place where
        // `if_missing` applies.
        const std::vector<std::string> candidates =
            engine::localized_candidates(path, g_current->translation.get_locale());
        // A variant that is there but does not decode was logged; the next one shows.
        for (size_t i = 0; i + 1 < candidates.size(); ++i)
            if (engine::resource_exists(candidates[i]))
                if (engine::TextureRef t = engine::Texture::load_resource(candidates[i])) return t;
    }
    return engine::Texture::load_resource(path, if_missing);
}

std::string Services::localized_sprite_frames(std::string_view set) {
    if (g_current == nullptr) return std::string(set);
    return engine::localized_resource(set, g_current->translation.get_locale(),
                                      asset_paths::SPRITE_SHEET_EXTENSION);
}

// Null without services, and also while they are not attached.
std::shared_ptr<const NavigationGlyphResources> Services::current_navigation_glyphs() {
    return g_current != nullptr ? g_current->navigation_glyphs() : nullptr;
}

// Goes through get(), so it aborts without services as well as before attach(), each with its own
// message. The reference must not be kept beyond detach().
InteractionState& Services::attached_interaction_state() {
    InteractionState* state = get().interaction_state();
    if (state == nullptr) {
        engine::print_error("Services: no interaction state before attach()");
        std::abort();
    }
    return *state;
}

}  // namespace game
