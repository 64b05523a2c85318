#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/core/node.h"

namespace engine {
class AudioStream;
}

namespace game {

class PlayerSettings;
class SystemParameters;

// The stems a floor plays by default and its low-health stem (bit i: stem i).
struct MusicFloorStems {
    std::string_view floor;
    uint32_t default_stems;
    // From the third encounter on (encounter count above 1); the same as default_stems on every
    // floor but the landlord's office.
    uint32_t later_default_stems;
    int low_health_stem;
};

constexpr uint32_t music_stem_bits(std::initializer_list<int> stems) {
    uint32_t bits = 0;
    for (int s : stems)
        bits |= 1u << s;
    return bits;
}

inline constexpr std::array<MusicFloorStems, 10> MUSIC_FLOORS{{
    {"tavern", music_stem_bits({0, 1, 2, 7}), music_stem_bits({0, 1, 2, 7}), 3},
    {"lounge", music_stem_bits({0, 1, 2}), music_stem_bits({0, 1, 2}), 4},
    {"vip_area", music_stem_bits({0, 1, 2, 3, 4, 5}), music_stem_bits({0, 1, 2, 3, 4, 5}), 7},
    {"head_office", music_stem_bits({0, 1, 2, 3, 4, 5}), music_stem_bits({0, 1, 2, 3, 4, 5}), 6},
    {"upward", music_stem_bits({0, 1, 2}), music_stem_bits({0, 1, 2}), 3},
    {"basement", music_stem_bits({0, 1, 3}), music_stem_bits({0, 1, 3}), 2},
    {"underground_casino", music_stem_bits({0, 1, 2, 5, 12}), music_stem_bits({0, 1, 2, 5, 12}), 3},
    {"dungeon", music_stem_bits({0, 1, 2, 3, 4, 5, 6}), music_stem_bits({0, 1, 2, 3, 4, 5, 6}), 8},
    {"downward", music_stem_bits({0, 1, 2}), music_stem_bits({0, 1, 2}), 3},
    {"landlords_office", music_stem_bits({1, 2, 4, 5, 6, 7}),
     music_stem_bits({0, 1, 2, 4, 5, 6, 7}), 3},
}};

// The game's music, played in stems: parallel layers of one piece that always play together,
// each on its own bus (stem i on bus i + 1), arranged by muting and fading single stems.
//
// A floor's piece has five sections (intro, loop, bridge, success, fail); the end of stem 0
// moves the plan on: intro, loop, loop, bridge, loop, loop, bridge ...; success and fail play
// once. The title and the elevator each have one looping piece on stem 0 alone. What the plan
// does next is queued on every stem as soon as a section starts, so that all of them switch on
// the sample after stem 0's last, wherever in a mix that falls: sections and repeats join
// without a gap and the stems stay in step. The end of stem 0 then only moves the state on and
// queues the step after.
//
// Marks of a stem are groups of its player node: "active" (in the arrangement), "current_solo"
// (brought in last), "play_during_events" (stays audible in event rooms).
//
// Fades take MOVEMENT_TIME_LONG_SWEEPING on a quadratic in-out curve over the volume in dB. A
// stem runs one fade at a time: a new fade, or any volume set at once, ends the fade running on
// that stem, so an earlier fade-out can never mute a stem brought in after it.
class MusicPlayer : public engine::Node {
  public:
    enum class States { INTRO, LOOP, BRIDGE, SUCCESS, FAIL, TITLE_OR_ELEVATOR };
    enum class RoomTypes { ENCOUNTER, EVENT, START_OF_FLOOR };

    // A stem to bring in, as rooms describe it.
    struct StemData {
        int stem_index = 0;
        std::optional<int> replace_index;
        bool play_during_events = false;
    };

    static constexpr int STEM_COUNT = 16;
    static constexpr std::string_view ACTIVE = "active";
    static constexpr std::string_view CURRENT_SOLO = "current_solo";
    static constexpr std::string_view PLAY_DURING_EVENTS = "play_during_events";

    static constexpr std::string_view TITLE_TRACK = "music/title/title_loop_Insert 1.ogg";
    static constexpr std::string_view ELEVATOR_TRACK = "music/elevator/elevator_loop_Insert 1.ogg";

    // The five sections of a floor's piece, in load order, with their folder and file tag.
    struct Section {
        States state;
        std::string_view folder;
        std::string_view tag;
    };
    static constexpr std::array<Section, 5> SECTIONS{{
        {States::INTRO, "intro", "intro"},
        {States::LOOP, "loop", "loop"},
        {States::BRIDGE, "bridge", "bridge"},
        {States::SUCCESS, "success", "succ"},
        {States::FAIL, "fail", "fail"},
    }};

    using FloorStems = MusicFloorStems;
    static constexpr const std::array<FloorStems, 10>& FLOORS = MUSIC_FLOORS;

    // The table entry of a floor name; null for any other name.
    static constexpr const FloorStems* floor_stems(std::string_view floor) {
        for (const FloorStems& f : FLOORS)
            if (f.floor == floor) return &f;
        return nullptr;
    }
    static constexpr bool is_floor_name(std::string_view floor) {
        return floor_stems(floor) != nullptr;
    }
    // The default stems of a floor in index order (none for a name outside the table).
    static std::vector<int> default_stems(std::string_view floor, int encounter_count = 0) {
        std::vector<int> out;
        if (const FloorStems* f = floor_stems(floor)) {
            const uint32_t bits = encounter_count > 1 ? f->later_default_stems : f->default_stems;
            for (int i = 0; i < STEM_COUNT; ++i)
                if (bits & (1u << i)) out.push_back(i);
        }
        return out;
    }
    static std::optional<int> low_health_stem(std::string_view floor) {
        if (const FloorStems* f = floor_stems(floor)) return f->low_health_stem;
        return std::nullopt;
    }
    // The resource path of a stem's file of a section, such as
    // "music/tavern/loop/tavern_loop_Insert 1.ogg" for stem 0 of the tavern's loop. Empty when
    // the floor is not one of the ten, the state names no section or the stem does not exist:
    // the floor name is checked before it becomes part of any path.
    static std::string section_path(std::string_view floor, States section, int stem_index) {
        if (!is_floor_name(floor) || stem_index < 0 || stem_index >= STEM_COUNT) return {};
        for (const Section& s : SECTIONS) {
            if (s.state != section) continue;
            std::string path = "music/";
            path.append(floor).append("/").append(s.folder).append("/");
            path.append(floor).append("_").append(s.tag).append("_Insert ");
            path.append(std::to_string(stem_index + 1)).append(".ogg");
            return path;
        }
        return {};
    }
    // The bus of a stem.
    static constexpr int stem_bus(int stem_index) { return stem_index + 1; }

    // Makes the stems as children ("Stem1" .. "Stem16", silent) and reads the music volume.
    // Both references must outlive the player.
    MusicPlayer(const PlayerSettings& settings, const SystemParameters& parameters);

    // --- operations ---
    // Loads the floor's five sections for every stem (a missing file leaves that entry empty),
    // gives each stem its intro, clears every mark and applies the floor's default stems. A name
    // outside the ten floors loads nothing and silences every stem.
    void load_floor_tracks(std::string_view floor_name);
    // Starts the section of current_state on every stem together.
    void play_music_track();
    // Stops every stem; nothing else changes.
    void stop_music();
    void change_to_fail();
    void change_to_succ();
    // Brings a stem in and maybe takes another out. Stem data naming a stem that does not exist
    // is refused with an error line and changes nothing.
    void make_stem_active(const StemData& stem_data);
    void set_room_type(RoomTypes room_type);
    // Brings in the floor's default stems and silences the others, which also leave the
    // arrangement (they lose "active" and "current_solo"; "play_during_events" stays).
    void set_players_to_default_active_tracks(std::string_view floor_name, int encounter_count = 0);
    void enable_low_health_track(std::string_view floor_name);
    void disable_low_health_track(std::string_view floor_name);
    void play_title_track();
    void play_elevator_track();
    void fade_all_players_to_mute();
    // Applies the music setting: active stems to the music volume at once, others muted.
    void reset_volume();
    // Fades a stem to `db`, unmuting its bus as the fade starts.
    void fade_player_to_new_volume(int stem_index, double db);
    // Fades a stem 40 dB down from where it is and mutes its bus at the end.
    void fade_player_to_mute(int stem_index);
    void mute_bus(int stem_index);
    // Gives every stem its sound of the section (title and elevator keep their sounds).
    void load_music(States state);
    // The end of stem 0: moves the section plan on.
    void _on_stem_0_finished();

    // --- queries ---
    bool stem_has_mark(int stem_index, std::string_view mark) const;
    bool is_fading(int stem_index) const;
    bool is_stem_bus_muted(int stem_index) const;

    void _advance(double delta) override;
    bool _has_pending_work() const override;

    // --- fields ---
    std::string current_floor_name;
    States current_state = States::INTRO;
    bool playing = false;
    int loop_count = 0;
    const double muting_volume_db = 40.0;
    const double minimum_volume_db = -80.0;
    double volume_db = -80.0;
    std::vector<engine::AudioPlayer*> stem_players;
    using Sections = std::vector<std::shared_ptr<engine::AudioStream>>;
    Sections current_intro;
    Sections current_loop;
    Sections current_bridge;
    Sections current_success;
    Sections current_fail;

  private:
    // What the plan does at the end of stem 0 in a state, and the state it moves to.
    enum class Then { START_SECTION, STOP, RESTART_STEM_0 };
    struct PlanStep {
        States state;
        int loop_count;
        Then then;
    };
    static PlanStep next_in_plan(States state, int loop_count);

    struct Fade {
        bool running = false;
        double from_db = 0.0;
        double to_db = 0.0;
        double elapsed = 0.0;
        double duration = 0.0;
        bool mute_at_end = false;
    };

    bool valid_stem(int stem_index, std::string_view operation) const;
    Sections* section_list(States state);
    void set_mark(int stem_index, std::string_view mark, bool on);
    void set_stem_volume_now(int stem_index, double db);
    void silence_stem(int stem_index);
    void start_fade(int stem_index, double to_db, bool mute_at_end);
    void finish_fade(int stem_index);
    void set_bus_mute(int stem_index, bool mute);
    void dev_line(std::string_view line) const;
    std::shared_ptr<engine::AudioStream> title_stream(std::string_view path);
    void play_stem_0_piece(const std::shared_ptr<engine::AudioStream>& piece);
    // Queues the plan's next step on the stems, to happen when stem 0's sound ends.
    void queue_next_step();

    const PlayerSettings& settings_;
    const SystemParameters& parameters_;
    std::array<Fade, STEM_COUNT> fades_{};
    std::shared_ptr<engine::AudioStream> title_piece_;
    std::shared_ptr<engine::AudioStream> elevator_piece_;
    // The plan's next step waits on stem 0's present sound: at its end the stems have switched.
    bool next_step_queued_ = false;
};

}  // namespace game
