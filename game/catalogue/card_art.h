#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {

// What the art store asks its loader for.
struct ArtManifest {
    std::vector<std::string> sprite_sets;
    std::vector<std::string> pictures;
    // Pictures that may be missing (asked with picture_exists first).
    std::vector<std::string> optional_pictures;
};

// A sprite-frame set as it comes from the loader: pictures under named animations, each one
// copied out on request.
class SpriteFrameSet {
  public:
    virtual ~SpriteFrameSet() = default;
    // 0 for an unknown animation.
    virtual int get_frame_count(std::string_view animation) const = 0;
    // The picture at the index; empty when there is none.
    virtual engine::Image get_frame_image(std::string_view animation, int index) const = 0;
};

// Where the art store gets its pictures. The game reads files from the asset roots
// (FileArtLoader); tests give a fake. Paths are those of game/catalogue/asset_paths.h.
class ArtLoader {
  public:
    virtual ~ArtLoader() = default;
    // A picture file; nullopt when it is missing or not a picture.
    virtual std::optional<engine::Image> load_picture(std::string_view path) = 0;
    virtual bool picture_exists(std::string_view path) = 0;
    // nullptr when the set is missing or damaged.
    virtual std::shared_ptr<const SpriteFrameSet> load_sprite_frames(std::string_view set) = 0;
    // As load_sprite_frames, but logs nothing: why a set that is there was refused goes to
    // `problem` (a missing set leaves it empty), so that it can be read away from the thread that
    // logs.
    virtual std::shared_ptr<const SpriteFrameSet> read_sprite_frames(std::string_view set,
                                                                     std::string* problem) {
        (void)problem;
        return load_sprite_frames(set);
    }
    // The card shader material; nullptr when it cannot be had.
    virtual std::shared_ptr<engine::Material> load_material(std::string_view path) = 0;
    // A loader that reads ahead starts here; the store asks for nothing until ready().
    virtual void prepare() {}
    virtual bool ready() { return true; }
    // Reads these too, ahead, once what it read before has been handed out; ready() is false
    // again until it has.
    virtual void read_ahead(const ArtManifest& more) { (void)more; }
};

// Reads pictures and sprite-frame sheets through engine::resource_path. The card shader is no
// file: it is made by `shader_factory` when given, else the plain engine material stands in
// (the art then shows unshaded).
class FileArtLoader : public ArtLoader {
  public:
    using MaterialFactory = std::shared_ptr<engine::Material> (*)();
    explicit FileArtLoader(MaterialFactory shader_factory = nullptr)
        : shader_factory_(shader_factory) {}

    std::optional<engine::Image> load_picture(std::string_view path) override;
    bool picture_exists(std::string_view path) override;
    std::shared_ptr<const SpriteFrameSet> load_sprite_frames(std::string_view set) override;
    std::shared_ptr<const SpriteFrameSet> read_sprite_frames(std::string_view set,
                                                             std::string* problem) override;
    std::shared_ptr<engine::Material> load_material(std::string_view path) override;

    // A set from its description text and sheet; nullptr (and `error` says why) when the
    // description is malformed or its frames do not fit the sheet.
    static std::shared_ptr<const SpriteFrameSet> parse_sprite_frames(std::string_view description,
                                                                     engine::Image sheet,
                                                                     std::string* error = nullptr);

  private:
    MaterialFactory shader_factory_;
};

// Every picture that cards are drawn with, loaded once at start-up in nine chained stages and
// kept for the whole process. Five stages copy the pictures of a sprite-frame set into textures
// of their own, with at most `max_load_time_ms` of work a frame (tested before each picture);
// the others load picture files in one go. Readers use the lists only after
// `loading_completed`.
//
// A picture that the game cannot be played without (a card face, a land or title card, a card
// back) and that is missing or damaged stops the load: the path goes to stderr and
// `loading_failed` is emitted with it, and `loading_completed` never comes. A decoration (foil,
// its maps and metallic texture, distress, grime, the burn frames) that is missing or damaged
// draws nothing: its place holds no texture (a set, no pictures), one line on stderr says so, and
// the load goes on. Only the distress numbering may have gaps.
//
// The stage and timing lines are development output (a development build only).
//
// A loader that reads ahead (prepare/ready) is waited for frame by frame before stage 1.
//
// The card faces and their foil maps carry words (the names on the banners): they are loaded in
// `language`, from the generator's variant of that language where there is one, else in
// English (engine::localized_candidates); a variant that is damaged gives way to the English
// sheet too, and one line says so. set_language() with another language after the load reads
// that language's two sheets the same way, in the frames after (on the loader's worker where it
// reads ahead), and swaps them in whole once both are converted: cards made from then on show
// the new names, and language_loaded is emitted. Only the language in the lists is kept.
//
// The per-frame step runs in _process while the store is in the scene tree; `process_frame`
// runs it directly. Ticks come from the clock given at construction (the scene tree's).
class CardArt : public engine::Node {
  public:
    CardArt(const engine::Clock& clock, std::unique_ptr<ArtLoader> loader);

    // The lists, by the positions the card looks use.
    std::shared_ptr<engine::Material> super_shader_material;
    std::vector<engine::TextureRef> card_art_array;
    std::vector<engine::TextureRef> card_foil_array;
    std::vector<engine::TextureRef> foil_mapping_array;
    std::vector<engine::TextureRef> card_distress_array;
    std::vector<engine::TextureRef> card_grime_array;
    std::vector<engine::TextureRef> card_burn_array;
    std::vector<engine::TextureRef> land_card_art_array;
    std::vector<engine::TextureRef> title_card_art_array;
    std::vector<engine::TextureRef> card_back_array;
    engine::TextureRef metallic_texture;

    // Load state.
    bool loading = false;
    int wait_frames = 1;
    std::shared_ptr<const SpriteFrameSet> current_sprite_frames;
    std::vector<engine::TextureRef>* current_target_array = nullptr;
    int current_total_frames = 0;
    int current_loading_frame = 0;
    int max_load_time_ms = 10;
    // Tick count (ms) of the last timing mark of the log; unset until the load or its caller
    // sets it.
    std::optional<uint64_t> start_time;

    engine::Signal<> loading_completed;
    engine::Signal<> current_load_completed;
    // The path of the picture or set that could not be loaded.
    engine::Signal<const std::string&> loading_failed;

    // The language of the pictures with words; set it before the load, or with set_language.
    std::string language = "en";
    // The pictures with words of another language replaced the lists'.
    engine::Signal<> language_loaded;

    // Starts stage 1 (or the loader's reading ahead) and returns; a second call does nothing.
    void load_art_into_arrays();
    // Takes the language on (see above); returns at once.
    void set_language(std::string code);
    // The language the lists' faces are in.
    const std::string& loaded_language() const { return faces_language_; }
    // Every sheet and picture the load asks its loader for, the faces in `language`.
    static ArtManifest manifest(std::string_view language = "en");
    void populate_array_from_sprite_frames(std::vector<engine::TextureRef>& target,
                                           std::shared_ptr<const SpriteFrameSet> frames);
    void print_and_set_time();
    // One frame of conversion work.
    void process_frame();

    bool is_loaded() const { return loaded_; }
    bool has_failed() const { return !failed_path_.empty(); }
    const std::string& failed_path() const { return failed_path_; }

    void _process(double delta) override;

  private:
    uint64_t now_ms() const { return clock_.ticks_msec(); }
    // Whether the game can be played without a stage's pictures: the card faces, the land and
    // title cards and the card backs are essential; foil, wear and burn are decorations.
    enum class Need { Essential, Decoration };

    // Runs `next` when the stage under way has converted its last picture.
    void after_current_load(void (CardArt::*next)());
    bool start_sprite_stage(std::vector<engine::TextureRef>& target, std::string_view set,
                            Need need);
    // start_sprite_stage for a set with words: the first candidate of the language that loads.
    bool start_localized_stage(std::vector<engine::TextureRef>& target, std::string_view set,
                               std::string_view in_language, Need need);
    bool load_file_into(std::vector<engine::TextureRef>& target, const std::string& path);
    // Pictures 1..count (with `only_existing`, only the numbers whose file exists): each one
    // that is missing or damaged takes its place as no texture, and one line says how many.
    void load_decorations(std::vector<engine::TextureRef>& target, std::string_view what, int count,
                          std::string (*path_of)(int), bool only_existing);
    void fail(const std::string& path, const std::string& problem = "");

    void stage_card_art();
    void stage_foil();
    void stage_foil_maps();
    void stage_distress();
    void stage_grime();
    void stage_burn();
    void stage_land_cards();
    void stage_title_cards();
    void stage_card_backs();
    // Another language's faces after the load: read, converted, then swapped in.
    void relocalize();
    void relocalize_faces();
    void relocalize_foil_maps();
    void finish_relocalize();

    const engine::Clock& clock_;
    std::unique_ptr<ArtLoader> loader_;
    bool started_ = false;
    bool waiting_for_loader_ = false;
    // What runs when the loader's reading ahead is done.
    void (CardArt::*when_ready_)() = &CardArt::stage_card_art;
    std::string faces_language_ = "en";
    bool relocalizing_ = false;
    std::string pending_language_;
    std::vector<engine::TextureRef> pending_card_art_;
    std::vector<engine::TextureRef> pending_foil_maps_;
    bool loaded_ = false;
    std::string failed_path_;
};

}  // namespace game
