/*
 * Plays layered music on a fixed set of stems, each an audio player with its own bus, and moves
 * them together from one section to the next. Stem 0 is the clock: while it plays, the streams of
 * the next section are queued behind it, and its finished signal advances current_state and
 * loop_count. Loudness is handled apart from that, with group marks recording which stems belong
 * to the arrangement while fades and bus mutes make them heard or silent. A floor's tracks have to
 * be loaded before its sections can play, and current_state has to be set before a section is
 * started.
 */
#include "game/shell/music_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/easing.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/player_settings.h"

namespace game {

namespace {

// Fades interpolate between finite numbers: a silent stem (minus infinity) counts as this low.
constexpr double kFadeFloorDb = -200.0;

// Interpolating from minus infinity would give NaN, hence the floor. NaN needs its own test
// because std::max would hand it back when it is the first argument.
double fade_value(double db) {
    return std::isnan(db) ? kFadeFloorDb : std::max(db, kFadeFloorDb);
}

}  // namespace

MusicPlayer::MusicPlayer(const PlayerSettings& settings, const SystemParameters& parameters)
    : engine::Node("MusicPlayer"), settings_(settings), parameters_(parameters) {
    // Fades go on under the pause menu.
    set_pause_mode(engine::PauseMode::Process);
    engine::AudioServer& server = engine::AudioServer::get();
    // The bus count is only ever raised, so buses that already exist beyond these are kept.
    if (server.get_bus_count() < STEM_COUNT + 1) server.set_bus_count(STEM_COUNT + 1);

    volume_db = std::max(minimum_volume_db, settings_.music_volume);
    for (int i = 0; i < STEM_COUNT; ++i) {
        auto* stem = make_child<engine::AudioPlayer>("Stem" + std::to_string(i + 1));
        stem->set_bus(stem_bus(i));
        stem->set_volume_db(-INFINITY);
        stem_players.push_back(stem);
    }
    // No other stem is connected: one signal per section is enough, and more would advance the
    // plan several times.
    stem_players[0]->finished.connect([this] { _on_stem_0_finished(); }, this);
}

// --- helpers ---

bool MusicPlayer::valid_stem(int stem_index, std::string_view operation) const {
    // The public operations check an index here first. Helpers such as set_mark and
    // set_stem_volume_now index their arrays directly and need a valid stem.
    if (stem_index >= 0 && stem_index < STEM_COUNT) return true;
    engine::print_error("music: " + std::string(operation) + ": no stem " +
                        std::to_string(stem_index) + " (stems are 0 to " +
                        std::to_string(STEM_COUNT - 1) + ")");
    return false;
}

// Null means that the state has no section lists, as with the title and elevator pieces.
// load_music tests for it; queue_next_step can skip the test because its plan starts only LOOP or
// BRIDGE sections.
MusicPlayer::Sections* MusicPlayer::section_list(States state) {
    switch (state) {
        case States::INTRO:
            return &current_intro;
        case States::LOOP:
            return &current_loop;
        case States::BRIDGE:
            return &current_bridge;
        case States::SUCCESS:
            return &current_success;
        case States::FAIL:
            return &current_fail;
        case States::TITLE_OR_ELEVATOR:
            break;
    }
    return nullptr;
}

void MusicPlayer::set_mark(int stem_index, std::string_view mark, bool on) {
    // Marks are stored as groups on the stem's node, so the player itself carries its place in the
    // arrangement.
    engine::AudioPlayer* stem = stem_players[static_cast<size_t>(stem_index)];
    if (on)
        stem->add_to_group(std::string(mark));
    else
        stem->remove_from_group(std::string(mark));
}

bool MusicPlayer::stem_has_mark(int stem_index, std::string_view mark) const {
    if (stem_index < 0 || stem_index >= STEM_COUNT) return false;
    return stem_players[static_cast<size_t>(stem_index)]->is_in_group(mark);
}

bool MusicPlayer::is_fading(int stem_index) const {
    return stem_index >= 0 && stem_index < STEM_COUNT &&
           fades_[static_cast<size_t>(stem_index)].running;
}

bool MusicPlayer::is_stem_bus_muted(int stem_index) const {
    return engine::AudioServer::get().is_bus_mute(stem_bus(stem_index));
}

void MusicPlayer::set_bus_mute(int stem_index, bool mute) {
    engine::AudioServer::get().set_bus_mute(stem_bus(stem_index), mute);
}

void MusicPlayer::set_stem_volume_now(int stem_index, double db) {
    // The fade is stopped first; left running, _advance would overwrite this volume on its next
    // call and might mute the bus at the end.
    fades_[static_cast<size_t>(stem_index)].running = false;
    stem_players[static_cast<size_t>(stem_index)]->set_volume_db(db);
}

// The stem is made inaudible but not stopped, so it stays in step with the others and can be
// brought back in the middle of a section.
void MusicPlayer::silence_stem(int stem_index) {
    set_stem_volume_now(stem_index, volume_db - muting_volume_db);
    set_bus_mute(stem_index, true);
}

void MusicPlayer::dev_line(std::string_view line) const {
    engine::print_development_line(line);
}

// --- fades ---

void MusicPlayer::start_fade(int stem_index, double to_db, bool mute_at_end) {
    Fade& fade = fades_[static_cast<size_t>(stem_index)];
    fade.running = true;
    // Starting from the volume the stem has now lets a new fade replace a running one without a
    // jump.
    fade.from_db = fade_value(stem_players[static_cast<size_t>(stem_index)]->get_volume_db());
    fade.to_db = fade_value(to_db);
    fade.elapsed = 0.0;
    fade.duration = parameters_.MOVEMENT_TIME_LONG_SWEEPING;
    fade.mute_at_end = mute_at_end;
    // Written as a negated comparison so that NaN is caught along with zero and negative
    // durations. The fade then ends at once, and _advance never divides by such a duration.
    if (!(fade.duration > 0.0)) finish_fade(stem_index);
}

void MusicPlayer::finish_fade(int stem_index) {
    Fade& fade = fades_[static_cast<size_t>(stem_index)];
    fade.running = false;
    // The exact target is set rather than the last interpolated value, and the mute follows it, so
    // the bus goes quiet only when the fade is over.
    stem_players[static_cast<size_t>(stem_index)]->set_volume_db(fade.to_db);
    if (fade.mute_at_end) mute_bus(stem_index);
}

void MusicPlayer::_advance(double delta) {
    for (int i = 0; i < STEM_COUNT; ++i) {
        Fade& fade = fades_[static_cast<size_t>(i)];
        if (!fade.running) continue;
        fade.elapsed += delta;
        // Testing for the end first keeps the ratio below 1 for the easing, even after a long
        // frame.
        if (fade.elapsed >= fade.duration) {
            finish_fade(i);
            continue;
        }
        // The eased weight is applied to decibels: from -40 to 0, a weight of 0.5 gives -20.
        const double w = engine::ease(engine::TransitionType::Quad, engine::EaseType::InOut,
                                      fade.elapsed / fade.duration);
        stem_players[static_cast<size_t>(i)]->set_volume_db(fade.from_db +
                                                            (fade.to_db - fade.from_db) * w);
    }
}

bool MusicPlayer::_has_pending_work() const {
    return std::any_of(fades_.begin(), fades_.end(), [](const Fade& f) { return f.running; });
}

void MusicPlayer::fade_player_to_new_volume(int stem_index, double db) {
    if (!valid_stem(stem_index, "fade in")) return;
    // The bus is opened before the fade starts, otherwise the rise would run unheard behind the
    // mute.
    set_bus_mute(stem_index, false);
    start_fade(stem_index, db, false);
}

void MusicPlayer::fade_player_to_mute(int stem_index) {
    if (!valid_stem(stem_index, "fade out")) return;
    // The target is relative to the present volume, and start_fade holds it at the floor, so
    // repeated fade-outs cannot sink without limit.
    const double present =
        fade_value(stem_players[static_cast<size_t>(stem_index)]->get_volume_db());
    start_fade(stem_index, present - muting_volume_db, true);
}

void MusicPlayer::fade_all_players_to_mute() {
    for (int i = 0; i < STEM_COUNT; ++i)
        fade_player_to_mute(i);
}

void MusicPlayer::mute_bus(int stem_index) {
    if (!valid_stem(stem_index, "mute")) return;
    set_bus_mute(stem_index, true);
}

// --- volume ---

void MusicPlayer::reset_volume() {
    volume_db = std::max(minimum_volume_db, settings_.music_volume);
    for (int i = 0; i < STEM_COUNT; ++i) {
        // The ACTIVE mark decides who is heard after a change of the setting. Active stems jump to
        // the new volume and lose any running fade; for the rest just the bus is muted.
        if (stem_has_mark(i, ACTIVE)) {
            set_stem_volume_now(i, volume_db);
            set_bus_mute(i, false);
        } else {
            set_bus_mute(i, true);
        }
    }
}

// --- loading and sections ---

void MusicPlayer::load_floor_tracks(std::string_view floor_name) {
    // Every list gets a full row of nulls, so nothing from the previous floor can play on, and the
    // writes by stem index below stay in range.
    for (States s : {States::INTRO, States::LOOP, States::BRIDGE, States::SUCCESS, States::FAIL})
        section_list(s)->assign(STEM_COUNT, nullptr);
    current_floor_name = std::string(floor_name);
    if (!is_floor_name(floor_name))
        engine::print_error("music: '" + current_floor_name +
                            "' is not a floor; no music is loaded for it");

    for (int i = 0; i < STEM_COUNT && is_floor_name(floor_name); ++i) {
        for (const Section& section : SECTIONS) {
            const std::string path = section_path(floor_name, section.state, i);
            // A stem need not have a track for each section; its slot stays null and it is silent
            // there.
            if (!engine::resource_exists(path)) continue;
            auto stream =
                engine::AudioStream::load_resource(path, engine::AudioStream::Keep::Streamed);
            if (stream->is_valid())
                (*section_list(section.state))[static_cast<size_t>(i)] = std::move(stream);
        }
        if (current_intro[static_cast<size_t>(i)]) {
            stem_players[static_cast<size_t>(i)]->set_stream(current_intro[static_cast<size_t>(i)]);
            // Replacing stem 0's stream clears the flag, so that _on_stem_0_finished does not take
            // the next section for one that has already begun.
            if (i == 0) next_step_queued_ = false;
        }
    }

    // Old marks go before the defaults are applied, because make_stem_active treats a stem that is
    // already ACTIVE differently and the previous floor's stems must not pass for active.
    for (int i = 0; i < STEM_COUNT; ++i) {
        set_mark(i, ACTIVE, false);
        set_mark(i, CURRENT_SOLO, false);
        set_mark(i, PLAY_DURING_EVENTS, false);
    }
    set_players_to_default_active_tracks(floor_name, 0);
}

void MusicPlayer::load_music(States state) {
    Sections* list = section_list(state);
    if (!list) return;  // the title and elevator pieces stay on their stems
    next_step_queued_ = false;
    for (int i = 0; i < STEM_COUNT; ++i) {
        const size_t at = static_cast<size_t>(i);
        // The size test covers a list that has not been filled; such stems get no stream.
        stem_players[at]->set_stream(at < list->size() ? (*list)[at] : nullptr);
    }
}

void MusicPlayer::play_music_track() {
    // The caller sets current_state beforehand, since both the streams loaded here and the step
    // queued at the end depend on it. Queueing comes after play() because queue_next_step does
    // nothing unless stem 0 is playing.
    playing = true;
    stop_music();
    load_music(current_state);
    // Players started in one frame start on the same sample.
    for (engine::AudioPlayer* stem : stem_players)
        stem->play();
    queue_next_step();
}

void MusicPlayer::stop_music() {
    next_step_queued_ = false;
    for (engine::AudioPlayer* stem : stem_players)
        stem->stop();
}

void MusicPlayer::change_to_fail() {
    // The running section is cut off at once instead of waiting for its end. The plan for this
    // state and for SUCCESS is to stop, so the piece plays once.
    current_state = States::FAIL;
    play_music_track();
}

void MusicPlayer::change_to_succ() {
    current_state = States::SUCCESS;
    play_music_track();
}

// Has no side effects, which matters because the same step is worked out twice: when it is queued
// and again when stem 0 ends. From the intro it gives loop 0, loop 1, bridge, loop 0, loop 1,
// bridge and so on.
MusicPlayer::PlanStep MusicPlayer::next_in_plan(States state, int loop_count) {
    switch (state) {
        case States::INTRO:
            return {States::LOOP, 0, Then::START_SECTION};
        case States::LOOP:
            if (loop_count == 0) return {States::LOOP, 1, Then::START_SECTION};
            return {States::BRIDGE, 0, Then::START_SECTION};
        case States::BRIDGE:
            // The bridge was entered with a count of 0, so the loop after it again plays twice.
            return {States::LOOP, loop_count, Then::START_SECTION};
        case States::SUCCESS:
        case States::FAIL:
            return {state, loop_count, Then::STOP};
        case States::TITLE_OR_ELEVATOR:
            break;
    }
    return {state, loop_count, Then::RESTART_STEM_0};
}

void MusicPlayer::queue_next_step() {
    engine::AudioPlayer& lead = *stem_players[0];
    next_step_queued_ = lead.is_playing();
    if (!next_step_queued_) return;  // no end to wait for: the plan stays where it is
    const PlanStep next = next_in_plan(current_state, loop_count);
    switch (next.then) {
        case Then::START_SECTION: {
            const Sections& list = *section_list(next.state);
            for (int i = 0; i < STEM_COUNT; ++i) {
                const size_t at = static_cast<size_t>(i);
                // Each stem is queued against stem 0, not its own end, so stems of unequal length
                // still change together. A null entry leaves the stem without music for that
                // section.
                stem_players[at]->queue(at < list.size() ? list[at] : nullptr, lead);
            }
            break;
        }
        case Then::STOP:
            for (engine::AudioPlayer* stem : stem_players)
                stem->queue(nullptr, lead);
            break;
        case Then::RESTART_STEM_0:
            // Repeats the piece by queueing the same stream again; the other stems take no part.
            lead.queue(lead.get_stream());
            break;
    }
}

void MusicPlayer::_on_stem_0_finished() {
    // Normally the stems switched on the sample stem 0 ended; otherwise the step happens now.
    const bool switched = next_step_queued_;
    // The queued step has been used up by now. The old value is kept above, because
    // queue_next_step sets the flag anew for the following step.
    next_step_queued_ = false;
    const PlanStep next = next_in_plan(current_state, loop_count);
    switch (current_state) {
        case States::INTRO:
            dev_line("music: intro -> loop");
            break;
        case States::LOOP:
            if (next.state == States::LOOP)
                dev_line("music: loop -> loop: " + std::to_string(next.loop_count));
            else
                dev_line("music: loop -> bridge");
            break;
        case States::BRIDGE:
            dev_line("music: bridge -> loop");
            break;
        case States::SUCCESS:
            dev_line("music: success -> none");
            break;
        case States::FAIL:
            dev_line("music: fail -> none");
            break;
        case States::TITLE_OR_ELEVATOR:
            dev_line("music: title/elevator -> title/elevator");
            break;
    }
    // The state moves on before anything is queued, as queue_next_step plans from these two
    // members.
    current_state = next.state;
    loop_count = next.loop_count;
    switch (next.then) {
        case Then::START_SECTION:
            // If the streams have already changed over, just the following step needs queueing;
            // starting the section again would cut into it.
            if (switched)
                queue_next_step();
            else
                play_music_track();
            break;
        case Then::STOP:
            stop_music();
            break;
        case Then::RESTART_STEM_0:
            if (!switched) stem_players[0]->play();
            queue_next_step();
            break;
    }
}

// --- arrangement ---

void MusicPlayer::make_stem_active(const StemData& stem_data) {
    const int s = stem_data.stem_index;
    if (!valid_stem(s, "bring in")) return;
    // Both indexes are checked before anything is changed, so a bad request leaves the arrangement
    // as it was.
    if (stem_data.replace_index && !valid_stem(*stem_data.replace_index, "replace")) return;

    // Read before the marks are set below, or every stem would look active already.
    const bool was_active = stem_has_mark(s, ACTIVE);
    set_stem_volume_now(s, volume_db - muting_volume_db);
    // A stem that is already in goes straight to full volume, as does one brought in during the
    // intro, success or fail piece. In the loop, the bridge or a title piece it rises from the low
    // level set above.
    if (was_active || current_state == States::INTRO || current_state == States::FAIL ||
        current_state == States::SUCCESS) {
        set_stem_volume_now(s, volume_db);
        set_bus_mute(s, false);
    } else {
        fade_player_to_new_volume(s, volume_db);
    }
    if (stem_data.replace_index) {
        // Without this, reset_volume would bring the replaced stem back with the next change of
        // the setting.
        set_mark(*stem_data.replace_index, ACTIVE, false);
        fade_player_to_mute(*stem_data.replace_index);
    }
    // A false value does not take away a mark set earlier.
    if (stem_data.play_during_events) set_mark(s, PLAY_DURING_EVENTS, true);
    // The solo mark belongs to the stem brought in last, so it is cleared everywhere before it is
    // given.
    for (int i = 0; i < STEM_COUNT; ++i)
        set_mark(i, CURRENT_SOLO, false);
    set_mark(s, ACTIVE, true);
    set_mark(s, CURRENT_SOLO, true);
}

void MusicPlayer::set_room_type(RoomTypes room_type) {
    const bool dungeon = current_floor_name == "dungeon";
    const bool landlord = current_floor_name == "landlords_office";
    for (int i = 0; i < STEM_COUNT; ++i) {
        // Stems outside the arrangement are skipped, and no marks change here, so a stem faded out
        // for an event can be raised again by a later encounter.
        if (!stem_has_mark(i, ACTIVE)) continue;
        const bool leads = i == 0 || (dungeon && i == 1);
        switch (room_type) {
            case RoomTypes::ENCOUNTER:
                if (leads)
                    fade_player_to_new_volume(i, volume_db);
                else if (!landlord && !stem_has_mark(i, PLAY_DURING_EVENTS) &&
                         !stem_has_mark(i, CURRENT_SOLO))
                    fade_player_to_mute(i);
                break;
            case RoomTypes::EVENT:
                // Leading stems get no exception here: without the mark, stem 0 fades out too.
                if (!stem_has_mark(i, PLAY_DURING_EVENTS)) fade_player_to_mute(i);
                break;
            case RoomTypes::START_OF_FLOOR:
                if (leads) fade_player_to_new_volume(i, volume_db);
                break;
        }
    }
}

void MusicPlayer::set_players_to_default_active_tracks(std::string_view floor_name,
                                                       int encounter_count) {
    const FloorStems* floor = floor_stems(floor_name);
    // Bit i stands for stem i, so a value of 3 brings in stems 0 and 1. Counts 0 and 1 use
    // default_stems, and later ones the other set. An unknown floor gives 0, which silences all
    // stems.
    const uint32_t bits =
        floor ? (encounter_count > 1 ? floor->later_default_stems : floor->default_stems) : 0;
    const bool landlord_later = floor_name == "landlords_office" && encounter_count > 1;
    for (int i = 0; i < STEM_COUNT; ++i) {
        if (bits & (1u << i)) {
            bool during_events = true;
            if (i == 0) during_events = landlord_later;
            if (i == 1 && floor_name == "dungeon") during_events = false;
            // Stems come in by rising index and each takes the solo mark from the one before, so
            // the highest default stem ends up holding it.
            make_stem_active({i, std::nullopt, during_events});
        } else {
            // Out of the arrangement: a stem an opponent or low health brought in earlier must
            // not come back with the next change of the music setting, and must be able to be
            // brought in again.
            silence_stem(i);
            set_mark(i, ACTIVE, false);
            set_mark(i, CURRENT_SOLO, false);
        }
    }
}

void MusicPlayer::enable_low_health_track(std::string_view floor_name) {
    const std::optional<int> stem = low_health_stem(floor_name);
    // A stem that is already in is left alone; activating it again would reset its volume and move
    // the solo mark to it.
    if (!stem || stem_has_mark(*stem, ACTIVE)) return;
    make_stem_active({*stem, std::nullopt, true});
}

void MusicPlayer::disable_low_health_track(std::string_view floor_name) {
    const std::optional<int> stem = low_health_stem(floor_name);
    if (!stem || !stem_has_mark(*stem, ACTIVE)) return;
    // Dropping the mark keeps reset_volume from unmuting the stem and lets enable_low_health_track
    // bring it in again. The stem is cut at once, which also ends a rise still under way.
    set_mark(*stem, ACTIVE, false);
    silence_stem(*stem);
}

// --- title and elevator ---

std::shared_ptr<engine::AudioStream> MusicPlayer::title_stream(std::string_view path) {
    if (!engine::resource_exists(path)) return nullptr;
    auto stream = engine::AudioStream::load_resource(path, engine::AudioStream::Keep::Streamed);
    return stream->is_valid() ? stream : nullptr;
}

void MusicPlayer::play_stem_0_piece(const std::shared_ptr<engine::AudioStream>& piece) {
    // The state is set first so that queue_next_step plans a repeat of stem 0, and play() comes
    // before it because a step is queued only while stem 0 is playing.
    current_state = States::TITLE_OR_ELEVATOR;
    next_step_queued_ = false;
    stem_players[0]->set_stream(piece);
    set_stem_volume_now(0, volume_db);
    set_bus_mute(0, false);
    stem_players[0]->play();
    queue_next_step();
    set_mark(0, ACTIVE, true);
    playing = true;
}

void MusicPlayer::play_title_track() {
    // Stem 0 is silenced with the rest, and play_stem_0_piece then opens it again.
    for (int i = 0; i < STEM_COUNT; ++i)
        silence_stem(i);
    // The piece is kept after the first load. If loading gave null, the next call tries again.
    if (!title_piece_) title_piece_ = title_stream(TITLE_TRACK);
    play_stem_0_piece(title_piece_);
}

void MusicPlayer::play_elevator_track() {
    for (int i = 0; i < STEM_COUNT; ++i) {
        // The marks go as well as the sound, so a change of the music setting cannot bring floor
        // stems back over the elevator piece. Stem 0 gets its own mark back in play_stem_0_piece.
        set_mark(i, ACTIVE, false);
        silence_stem(i);
    }
    if (!elevator_piece_) elevator_piece_ = title_stream(ELEVATOR_TRACK);
    play_stem_0_piece(elevator_piece_);
    // Keeps the piece from being faded out when set_room_type is called for an event.
    set_mark(0, PLAY_DURING_EVENTS, true);
}

}  // namespace game
