/*
 * Reads pictures and sprite sheets from files and turns them into the texture lists that cards are
 * drawn with. Loading is a chain of stages: a stage on a sprite set registers its successor with
 * after_current_load() and hands its frames to process_frame(), which converts them within a time
 * budget and emits current_load_completed to run that successor. Stages on single files do their
 * work in one call and call the next stage directly. A later change of language uses the same
 * conversion step, but fills pending lists that replace the shown ones only at the end.
 */
#include "game/catalogue/card_art.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "game/catalogue/asset_paths.h"

namespace game {

namespace paths = asset_paths;

namespace {

// The sets of the faces and their foil maps in a language, as a load reads them first: the
// language's own where their sheets are there, else the English ones.
std::vector<std::string> face_sets(std::string_view language) {
    std::vector<std::string> sets;
    for (std::string_view set : {paths::CARD_ART_SPRITE_FRAMES, paths::FOIL_MAPPING_SPRITE_FRAMES})
        sets.push_back(engine::localized_resource(set, language, paths::SPRITE_SHEET_EXTENSION));
    return sets;
}

// Frames cut from one sheet: a uniform grid read row by row.
class SheetSpriteFrames : public SpriteFrameSet {
  public:
    // `first` counts over the whole sheet, row by row, and not within a row. When two animations
    // share a name, find() returns the earlier one.
    struct Animation {
        std::string name;
        int first = 0;
        int count = 0;
    };
    SheetSpriteFrames(engine::Image sheet, int w, int h, int columns, std::vector<Animation> anims)
        : sheet_(std::move(sheet)), w_(w), h_(h), columns_(columns), anims_(std::move(anims)) {}

    int get_frame_count(std::string_view animation) const override {
        const Animation* a = find(animation);
        return a ? a->count : 0;
    }
    engine::Image get_frame_image(std::string_view animation, int index) const override {
        const Animation* a = find(animation);
        if (!a || index < 0 || index >= a->count) return {};
        // With 20 columns and frames of 57 x 89, frame 45 is in column 45 % 20 = 5 and row 45 / 20
        // = 2, so it is cut at x 285, y 178.
        const int i = a->first + index;
        return sheet_.get_region((i % columns_) * w_, (i / columns_) * h_, w_, h_);
    }

  private:
    const Animation* find(std::string_view name) const {
        for (const Animation& a : anims_)
            if (a.name == name) return &a;
        return nullptr;
    }
    engine::Image sheet_;
    int w_, h_, columns_;
    std::vector<Animation> anims_;
};

}  // namespace

std::optional<engine::Image> FileArtLoader::load_picture(std::string_view path) {
    const std::string full = engine::resource_path(path);
    if (full.empty()) return std::nullopt;
    engine::Image img;
    if (!img.load_png(full)) return std::nullopt;
    return img;
}

bool FileArtLoader::picture_exists(std::string_view path) {
    return engine::resource_exists(path);
}

std::shared_ptr<const SpriteFrameSet> FileArtLoader::parse_sprite_frames(
    std::string_view description, engine::Image sheet, std::string* error) {
    const auto refuse = [error](const char* why) -> std::shared_ptr<const SpriteFrameSet> {
        if (error) *error = why;
        return nullptr;
    };
    // Words are split at any white space and the lines may come in any order, so the values are
    // checked against each other only after the whole text is read. A repeated frame_size or
    // columns replaces the earlier one.
    std::istringstream in{std::string(description)};
    std::string word;
    int w = 0, h = 0, columns = 0;
    std::vector<SheetSpriteFrames::Animation> anims;
    while (in >> word) {
        if (word == "frame_size") {
            in >> w >> h;
        } else if (word == "columns") {
            in >> columns;
        } else if (word == "animation") {
            SheetSpriteFrames::Animation a;
            in >> a.name >> a.first >> a.count;
            anims.push_back(a);
        } else {
            return refuse("unknown word");
        }
        // This tests for a failed read and not for the end of the text, so a last number with no
        // line break after it is still accepted.
        if (!in) return refuse("a number is missing or out of range");
    }
    // Every frame lies on the sheet; the sums are taken wide so no value can overflow them.
    if (w <= 0 || h <= 0 || columns <= 0) return refuse("frame size and columns must be positive");
    if (w > sheet.width() || h > sheet.height())
        return refuse("frames wider or taller than the sheet");
    for (const auto& a : anims) {
        if (a.first < 0 || a.count < 0) return refuse("negative frame numbers");
        // An animation without frames has no last frame to test: first 0 and count 0 would give
        // -1.
        if (a.count == 0) continue;
        const int64_t last = int64_t{a.first} + a.count - 1;
        if ((last % columns + 1) * w > sheet.width() || (last / columns + 1) * h > sheet.height())
            return refuse("frames off the sheet");
    }
    return std::make_shared<SheetSpriteFrames>(std::move(sheet), w, h, columns, std::move(anims));
}

std::shared_ptr<const SpriteFrameSet> FileArtLoader::load_sprite_frames(std::string_view set) {
    std::string problem;
    auto frames = read_sprite_frames(set, &problem);
    // A set that is simply missing leaves `problem` empty, so nothing is logged for it here.
    if (!problem.empty())
        engine::print_error("CardArt: sprite frames " + std::string(set) + ": " + problem);
    return frames;
}

// There are two kinds of null result: with `problem` untouched the set is missing, with a text it
// was found but refused. start_localized_stage() depends on the difference to choose its message,
// so a new way to fail should set a reason.
std::shared_ptr<const SpriteFrameSet> FileArtLoader::read_sprite_frames(std::string_view set,
                                                                        std::string* problem) {
    const auto refuse = [problem](std::string why) -> std::shared_ptr<const SpriteFrameSet> {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    const std::string desc_path = engine::resource_path(paths::sprite_frames_description(set));
    const std::string sheet_path = engine::resource_path(paths::sprite_sheet(set));
    // A set that is not there is for the caller to mention; one that is there but damaged says why.
    if (desc_path.empty() || sheet_path.empty()) return nullptr;
    std::string text;
    if (engine::read_file(desc_path, text, 1 << 16) != engine::IoStatus::Ok)
        return refuse("its description cannot be read");
    engine::Image sheet;
    if (!sheet.load_png(sheet_path)) return refuse("its sheet is not a picture");
    std::string error;
    auto frames = parse_sprite_frames(text, std::move(sheet), &error);
    if (!frames) return refuse("its description is refused: " + error);
    return frames;
}

std::shared_ptr<engine::Material> FileArtLoader::load_material(std::string_view) {
    // A null result from the factory is passed on, and stage_card_art() then stops the load.
    if (shader_factory_) return shader_factory_();
    return std::make_shared<engine::Material>();
}

// The clock is kept by reference and has to outlive the store; the loader is owned.
CardArt::CardArt(const engine::Clock& clock, std::unique_ptr<ArtLoader> loader)
    : clock_(clock), loader_(std::move(loader)) {
    set_name("CardArt");
}

void CardArt::_process(double) {
    process_frame();
}

// Prints the time since the last mark and sets a new one, so each line times one stage. With no
// mark yet it prints 0ms.
void CardArt::print_and_set_time() {
    const uint64_t now = now_ms();
    const uint64_t since = start_time ? now - *start_time : 0;
    engine::print_development_line(std::to_string(since) + "ms");
    start_time = now;
}

// Sets up the conversion that process_frame() carries out; no texture is made here. Pictures are
// appended to `target`, which is kept as a pointer and must stay alive until the stage ends. Null
// frames count as 0 pictures, so the stage completes without touching the list.
void CardArt::populate_array_from_sprite_frames(std::vector<engine::TextureRef>& target,
                                                std::shared_ptr<const SpriteFrameSet> frames) {
    wait_frames = 1;
    current_loading_frame = 0;
    current_total_frames = frames ? frames->get_frame_count(paths::DEFAULT_ANIMATION) : 0;
    current_target_array = &target;
    current_sprite_frames = std::move(frames);
    loading = true;
}

// One step of the load. Waiting for the loader comes first, then the idle frame that
// populate_array_from_sprite_frames() asks for, then conversion; a call that waits does nothing
// else.
void CardArt::process_frame() {
    if (waiting_for_loader_) {
        if (!loader_->ready()) return;
        // Cleared before the call, so a handler that starts another wait is not undone.
        waiting_for_loader_ = false;
        (this->*when_ready_)();
        return;
    }
    if (wait_frames > 0) {
        --wait_frames;
        return;
    }
    if (!loading) return;
    const uint64_t t = now_ms();
    // The budget limits when a picture may start, not when it ends: with a start at 1000 ms and a
    // budget of 10, one begun at 1009 is still finished. A budget of 0 would convert nothing and
    // the load would never advance.
    while (now_ms() < t + static_cast<uint64_t>(max_load_time_ms) && loading) {
        if (current_loading_frame < current_total_frames) {
            engine::Image picture = current_sprite_frames->get_frame_image(paths::DEFAULT_ANIMATION,
                                                                           current_loading_frame);
            current_target_array->push_back(engine::Texture::from_image(std::move(picture)));
            ++current_loading_frame;
        } else {
            // Must come before the signal, because the handler may start the next stage and set
            // `loading` again. The loop then goes on with that stage if time is left.
            loading = false;
            current_load_completed.emit();
        }
    }
}

// Ends the chain: with `loading` false process_frame() converts nothing more, so
// current_load_completed is not emitted and the registered next stage does not run. The path is
// stored before the signal, so listeners already see has_failed().
void CardArt::fail(const std::string& path, const std::string& problem) {
    loading = false;
    current_sprite_frames.reset();
    current_target_array = nullptr;
    failed_path_ = path;
    engine::print_error("CardArt: cannot load " + path +
                        (problem.empty() ? "" : " (" + problem + ")") +
                        "; the card art load stops");
    loading_failed.emit(path);
}

void CardArt::after_current_load(void (CardArt::*next)()) {
    // One-shot: the connection is gone before the handler runs, so the next stage may connect
    // its own.
    current_load_completed.connect(
        [this, next] {
            print_and_set_time();
            (this->*next)();
        },
        this, engine::CONNECT_ONE_SHOT);
}

// Returns false only when an essential set cannot be had, after fail() has stopped the chain. For
// a lost decoration it goes on with null frames, which gives an empty list and still completes the
// stage.
bool CardArt::start_sprite_stage(std::vector<engine::TextureRef>& target, std::string_view set,
                                 Need need) {
    std::string problem;
    std::shared_ptr<const SpriteFrameSet> frames = loader_->read_sprite_frames(set, &problem);
    if (!frames) {
        if (need == Need::Essential) {
            fail(paths::sprite_sheet(set), problem);
            return false;
        }
        // No pictures: the stage completes after its one-frame wait and the chain goes on.
        engine::print_error("CardArt: the decoration " + paths::sprite_sheet(set) +
                            " is missing or damaged" +
                            (problem.empty() ? "" : " (" + problem + ")") + "; it draws nothing");
    }
    populate_array_from_sprite_frames(target, std::move(frames));
    return true;
}

bool CardArt::start_localized_stage(std::vector<engine::TextureRef>& target, std::string_view set,
                                    std::string_view in_language, Need need) {
    const std::vector<std::string> candidates = engine::localized_candidates(set, in_language);
    bool said = false;
    // The last candidate is left out, since the call at the end loads the plain `set` with the
    // caller's `need`. Failures in this loop therefore never stop the load. With three candidates,
    // a damaged first one announces the next language's pictures and a damaged second one the
    // English.
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        std::string problem;
        std::shared_ptr<const SpriteFrameSet> frames =
            loader_->read_sprite_frames(candidates[i], &problem);
        if (frames) {
            populate_array_from_sprite_frames(target, std::move(frames));
            return true;
        }
        if (!problem.empty()) {
            engine::print_error(
                "CardArt: " + paths::sprite_sheet(candidates[i]) + " is damaged (" + problem +
                "); " + (i + 2 < candidates.size() ? "the next language's" : "the English") +
                " pictures show");
            said = true;
        }
    }
    // Reached only when no variant loaded. A damaged one has already been reported, so this line
    // is for variants that are all missing.
    if (candidates.size() > 1 && !said)
        engine::print_error("CardArt: no " + std::string(in_language) + " pictures of " +
                            std::string(set) + "; the English ones show");
    return start_sprite_stage(target, set, need);
}

bool CardArt::load_file_into(std::vector<engine::TextureRef>& target, const std::string& path) {
    std::optional<engine::Image> img = loader_->load_picture(path);
    if (!img) {
        fail(path);
        return false;
    }
    target.push_back(engine::Texture::from_image(std::move(*img)));
    return true;
}

// Loads the files in one call, without the time budget. The two modes number differently when
// picture 3 has no file: normally index 2 holds a null texture and picture 4 stays at index 3, but
// with `only_existing` nothing is added and picture 4 moves to index 2.
void CardArt::load_decorations(std::vector<engine::TextureRef>& target, std::string_view what,
                               int count, std::string (*path_of)(int), bool only_existing) {
    int lost = 0;
    std::string first_lost;
    for (int n = 1; n <= count; ++n) {
        const std::string path = path_of(n);
        if (only_existing && !loader_->picture_exists(path)) continue;
        std::optional<engine::Image> img = loader_->load_picture(path);
        // A picture that cannot be had keeps its place, so the later ones keep their numbers.
        target.push_back(img ? engine::Texture::from_image(std::move(*img)) : nullptr);
        // An optional stays engaged after its value is moved out, so this still tells a loaded
        // picture from a lost one. `lost` goes up only for lost ones, and the path is noted at the
        // first.
        if (!img && lost++ == 0) first_lost = path;
    }
    if (lost > 0)
        engine::print_error("CardArt: " + std::to_string(lost) + " " + std::string(what) +
                            " picture(s) are missing or damaged (the first: " + first_lost +
                            "); they draw nothing");
}

void CardArt::load_art_into_arrays() {
    if (started_) return;
    started_ = true;
    if (!start_time) start_time = now_ms();
    loader_->prepare();
    // A loader that is still reading is polled by process_frame(), which then runs when_ready_,
    // initially stage_card_art(). Otherwise the first stage is set up within this call.
    if (!loader_->ready()) {
        waiting_for_loader_ = true;
        return;
    }
    stage_card_art();
}

void CardArt::set_language(std::string code) {
    if (code == language) return;
    language = std::move(code);
    // A load or a change under way takes it on when it ends.
    if (loaded_ && !relocalizing_) relocalize();
}

// Has to name the same paths as the stages ask for: with a loader that reads ahead, a path left
// out here is read on the caller's thread during its stage. The same happens to the faces if
// `language` differs from the store's when stage 1 begins.
ArtManifest CardArt::manifest(std::string_view language) {
    ArtManifest m;
    m.sprite_sets = face_sets(language);
    m.sprite_sets.insert(m.sprite_sets.end(), {std::string(paths::BURN_SPRITE_FRAMES),
                                               std::string(paths::LAND_CARD_ART_SPRITE_FRAMES),
                                               std::string(paths::TITLE_CARD_ART_SPRITE_FRAMES)});
    for (int n = 1; n <= paths::FOIL_BACKGROUND_COUNT; ++n)
        m.pictures.push_back(paths::foil_background(n));
    for (int n = 1; n <= paths::GRIME_COUNT; ++n)
        m.pictures.push_back(paths::grime(n));
    m.pictures.push_back(std::string(paths::METALLIC_TEXTURE));
    // Card backs are numbered from 0, unlike the foil, grime and distress pictures, which start at
    // 1.
    for (int n = 0; n < paths::CARD_BACK_COUNT; ++n)
        m.pictures.push_back(paths::card_back(n));
    for (int n = 1; n <= paths::DISTRESS_MAX_NUMBER; ++n)
        m.optional_pictures.push_back(paths::distress(n));
    return m;
}

void CardArt::stage_card_art() {
    engine::print_development_line("load card art");
    super_shader_material = loader_->load_material(paths::CARD_SUPER_SHADER);
    if (!super_shader_material) return fail(std::string(paths::CARD_SUPER_SHADER));
    // Fixed here for the whole load, so that the foil maps come in the same language as the faces
    // even if set_language() is called between the two stages.
    faces_language_ = language;
    after_current_load(&CardArt::stage_foil);
    start_localized_stage(card_art_array, paths::CARD_ART_SPRITE_FRAMES, faces_language_,
                          Need::Essential);
}

// The files are read within this call and no completion signal follows, so the next stage is
// called directly. Registering it with after_current_load() here would leave the chain waiting.
void CardArt::stage_foil() {
    engine::print_development_line("load foil");
    load_decorations(card_foil_array, "foil background", paths::FOIL_BACKGROUND_COUNT,
                     &paths::foil_background, false);
    print_and_set_time();
    stage_foil_maps();
}

void CardArt::stage_foil_maps() {
    engine::print_development_line("load foil maps");
    after_current_load(&CardArt::stage_distress);
    start_localized_stage(foil_mapping_array, paths::FOIL_MAPPING_SPRITE_FRAMES, faces_language_,
                          Need::Decoration);
}

void CardArt::stage_distress() {
    engine::print_development_line("load distress");
    // Only the numbers that exist count: a gap shifts the later pictures down.
    load_decorations(card_distress_array, "distress", paths::DISTRESS_MAX_NUMBER, &paths::distress,
                     true);
    print_and_set_time();
    stage_grime();
}

void CardArt::stage_grime() {
    engine::print_development_line("load grime");
    load_decorations(card_grime_array, "grime", paths::GRIME_COUNT, &paths::grime, false);
    print_and_set_time();
    stage_burn();
}

void CardArt::stage_burn() {
    engine::print_development_line("load burn");
    after_current_load(&CardArt::stage_land_cards);
    // If the set is lost the list stays empty, so code that picks a burn frame has to allow for no
    // frames.
    start_sprite_stage(card_burn_array, paths::BURN_SPRITE_FRAMES, Need::Decoration);
}

void CardArt::stage_land_cards() {
    engine::print_development_line("load land cards");
    after_current_load(&CardArt::stage_title_cards);
    start_sprite_stage(land_card_art_array, paths::LAND_CARD_ART_SPRITE_FRAMES, Need::Essential);
}

void CardArt::stage_title_cards() {
    engine::print_development_line("load title cards");
    after_current_load(&CardArt::stage_card_backs);
    start_sprite_stage(title_card_art_array, paths::TITLE_CARD_ART_SPRITE_FRAMES, Need::Essential);
}

// The last stage of the load. A missing card back returns early, before loaded_ is set and
// loading_completed is emitted.
void CardArt::stage_card_backs() {
    engine::print_development_line("load card backs");
    std::vector<engine::TextureRef> metal;
    load_decorations(
        metal, "metallic texture", 1, [](int) { return std::string(paths::METALLIC_TEXTURE); },
        false);
    // One picture with `only_existing` false adds exactly one entry, null if the file is lost, so
    // front() is valid here.
    metallic_texture = metal.front();
    for (int n = 0; n < paths::CARD_BACK_COUNT; ++n)
        if (!load_file_into(card_back_array, paths::card_back(n))) return;
    print_and_set_time();
    engine::print_development_line("all loading done");
    // Set before the signal, so that listeners see is_loaded() as true and may call
    // set_language().
    loaded_ = true;
    loading_completed.emit();
    // Picks up a language set during the load. A listener of loading_completed may already have
    // started the change, and relocalizing_ keeps it from starting twice.
    if (loaded_ && !relocalizing_ && faces_language_ != language) relocalize();
}

// Only starts the reading; process_frame() goes on with relocalize_faces() once the loader is
// ready. The code is copied to pending_language_, so both sheets are asked for in one language
// even if `language` changes meanwhile. The lists in use are not touched.
void CardArt::relocalize() {
    relocalizing_ = true;
    pending_language_ = language;
    pending_card_art_.clear();
    pending_foil_maps_.clear();
    engine::print_development_line("load the faces in " + pending_language_);
    ArtManifest m;
    m.sprite_sets = face_sets(pending_language_);
    loader_->read_ahead(m);
    when_ready_ = &CardArt::relocalize_faces;
    waiting_for_loader_ = true;
}

void CardArt::relocalize_faces() {
    after_current_load(&CardArt::relocalize_foil_maps);
    // The faces in the lists stay when the new ones cannot be had.
    start_localized_stage(pending_card_art_, paths::CARD_ART_SPRITE_FRAMES, pending_language_,
                          Need::Decoration);
}

void CardArt::relocalize_foil_maps() {
    after_current_load(&CardArt::finish_relocalize);
    start_localized_stage(pending_foil_maps_, paths::FOIL_MAPPING_SPRITE_FRAMES, pending_language_,
                          Need::Decoration);
}

void CardArt::finish_relocalize() {
    // An empty pending list means that its set could not be had, and the old pictures stay. After
    // a swap the pending list holds the old textures, and clearing it lets go of them.
    if (!pending_card_art_.empty()) card_art_array.swap(pending_card_art_);
    if (!pending_foil_maps_.empty()) foil_mapping_array.swap(pending_foil_maps_);
    pending_card_art_.clear();
    pending_foil_maps_.clear();
    // Taken on even if an old list was kept; otherwise the comparison below would start the same
    // load again and again.
    faces_language_ = pending_language_;
    relocalizing_ = false;
    language_loaded.emit();
    // If the language went from en to fr and then to de during the change, fr is swapped in first
    // and de is loaded next.
    if (faces_language_ != language) relocalize();
}

}  // namespace game
