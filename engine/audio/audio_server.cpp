#include "engine/audio/audio_server.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {

namespace {
constexpr int kBlockFrames = 1024;
constexpr int kVoiceChunkFrames = 256;
constexpr double kMinPitch = 0.01;
constexpr double kMaxPitch = 64.0;
// Frames within this much of a whole one count as whole, so that 1/60 s steps give 735 each.
constexpr double kFrameEpsilon = 1e-6;
}  // namespace

// The hidden node that drives the mixer from the tree's advance phase.
class AudioDriverNode : public Node {
  public:
    explicit AudioDriverNode(AudioServer* server) : Node("AudioServerDriver"), server_(server) {
        set_pause_mode(PauseMode::Process);
    }
    ~AudioDriverNode() override {
        if (server_ && server_->driver_ == get_instance_id()) server_->driver_ = {};
    }
    void _advance(double delta) override {
        if (server_) server_->advance(delta);
    }
    void release() { server_ = nullptr; }

  private:
    AudioServer* server_;
};

// One playing sound: a cursor over its stream and a linear resampler from the stream's rate,
// times the pitch, to the mix rate. `a` and `b` are the stream frames around the playing point.
struct AudioServer::Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioStream> stream;
    std::unique_ptr<AudioStreamPlayback> playback;
    std::function<void()> on_start;  // a queued voice's, run after the mix it started in
    std::function<void()> on_end;
    double gain = 1.0;
    double pitch = 1.0;
    double rate_ratio = 1.0;  // stream rate / mix rate
    int bus = 0;
    bool loop = false;
    double from_seconds = 0.0;
    VoiceId lead = 0;       // queued: the voice whose end starts it
    VoiceId ends_with = 0;  // sounding: the voice whose end ends it too

    float a[2] = {0, 0};
    float b[2] = {0, 0};
    int64_t a_index = 0;
    int64_t b_index = 0;
    bool b_end = false;
    double frac = 0.0;
    bool ended = false;

    std::vector<float> chunk;
    bool chunk_skipped = false;  // the chunk was skipped over, not read: it holds no sound
    bool a_fresh = true;         // `a` and `b` hold their frames (not so when skipped over)
    bool b_fresh = true;
    int chunk_pos = 0;
    int chunk_len = 0;
    int64_t next_index = 0;

    // A voice for `stream` with the settings, not yet opened; null when the stream cannot play.
    static std::unique_ptr<Voice> make(VoiceId id, std::shared_ptr<const AudioStream> stream,
                                       double from_seconds, const VoiceSettings& settings,
                                       std::function<void()> on_end) {
        if (!stream || !stream->is_valid() || stream->get_sample_rate() <= 0) return nullptr;
        auto v = std::make_unique<Voice>();
        v->id = id;
        v->loop = stream->get_loop();
        v->rate_ratio = static_cast<double>(stream->get_sample_rate()) / kMixRate;
        v->stream = std::move(stream);
        v->from_seconds = from_seconds;
        v->on_end = std::move(on_end);
        v->gain = db_to_linear(settings.volume_db);
        v->pitch = std::isnan(settings.pitch_scale)
                       ? 1.0
                       : std::clamp(settings.pitch_scale, kMinPitch, kMaxPitch);
        v->bus = settings.bus;
        return v;
    }

    // Opens the stream at `from_seconds`; false when it gives no playback. A voice nobody hears
    // decodes nothing yet.
    bool open(bool heard) {
        playback = stream->instantiate_playback();
        if (!playback) return false;
        chunk.assign(2 * kVoiceChunkFrames, 0.0f);
        double at = std::isfinite(from_seconds) ? std::max(from_seconds, 0.0) : 0.0;
        const double length = stream->get_length();
        if (loop && length > 0.0) at = std::fmod(at, length);
        const double source_frame = at * stream->get_sample_rate();
        const int64_t whole = static_cast<int64_t>(std::floor(source_frame));
        if (whole > 0 && !playback->seek(whole)) {
            ended = true;  // past the end: ends in the next mix
            a_index = whole;
        } else {
            begin(whole, source_frame - static_cast<double>(whole), heard);
        }
        return true;
    }

    // The next stream frame; wraps to the start for a looping stream. Unheard, the stream is
    // skipped rather than read, and the frame is not fetched (`fresh` says which).
    bool pull(float* f, int64_t& index, bool& fresh, bool heard) {
        if (chunk_pos == chunk_len) {
            chunk_pos = 0;
            chunk_len = fill(heard);
            if (chunk_len <= 0 && loop && next_index > 0 && playback->seek(0)) {
                next_index = 0;
                chunk_len = fill(heard);
            }
            if (chunk_len <= 0) {
                chunk_len = 0;
                return false;
            }
        }
        fresh = !chunk_skipped;
        if (fresh) {
            f[0] = chunk[2 * static_cast<size_t>(chunk_pos)];
            f[1] = chunk[2 * static_cast<size_t>(chunk_pos) + 1];
        }
        ++chunk_pos;
        index = next_index++;
        return true;
    }

    int fill(bool heard) {
        chunk_skipped = !heard;
        return heard ? playback->read(chunk.data(), kVoiceChunkFrames)
                     : playback->skip(kVoiceChunkFrames);
    }

    // After a stretch that was skipped over, fetches the frames around the playing point, so
    // that the voice goes on with exactly the samples it would have had.
    void refetch() {
        if (a_fresh && b_fresh && !chunk_skipped) return;
        auto fetch = [this](int64_t index, float* f) {
            if (!playback->seek(index) || playback->read(f, 1) != 1) f[0] = f[1] = 0.0f;
        };
        if (!a_fresh) fetch(a_index, a);
        if (!b_fresh && !b_end) fetch(b_index, b);
        a_fresh = b_fresh = true;
        chunk_skipped = false;
        chunk_pos = chunk_len = 0;
        playback->seek(next_index);
    }

    void begin(int64_t frame, double fraction, bool heard) {
        next_index = frame;
        frac = fraction;
        if (!pull(a, a_index, a_fresh, heard)) {
            ended = true;
            return;
        }
        if (!pull(b, b_index, b_fresh, heard)) {
            b[0] = b[1] = 0.0f;
            b_end = true;
        }
    }

    // Moves on to the next stream frame; false when the last one was played.
    bool step_frame(bool heard) {
        if (b_end) {
            ended = true;
            return false;
        }
        a[0] = b[0];
        a[1] = b[1];
        a_index = b_index;
        a_fresh = b_fresh;
        if (!pull(b, b_index, b_fresh, heard)) {
            b[0] = b[1] = 0.0f;
            b_end = true;
        }
        return true;
    }

    // Writes up to `frames` stereo frames at unit gain and returns how many it played: fewer
    // when the sound played its last frame. Unheard, it only moves on, by the same steps.
    int render(float* out, int frames, bool heard) {
        if (!heard) return pass_over(frames);
        if (!ended) refetch();
        const double step = pitch * rate_ratio;
        int i = 0;
        if (step == 1.0 && frac == 0.0) {
            // One stream frame a frame, on the frame: the frames are copied as they are.
            while (i < frames && !ended) {
                out[2 * i] = a[0];
                out[2 * i + 1] = a[1];
                ++i;
                step_frame(true);
            }
            return i;
        }
        for (; i < frames && !ended; ++i) {
            const float t = static_cast<float>(frac);
            out[2 * i] = a[0] + (b[0] - a[0]) * t;
            out[2 * i + 1] = a[1] + (b[1] - a[1]) * t;
            frac += step;
            while (frac >= 1.0) {
                frac -= 1.0;
                if (!step_frame(true)) break;
            }
        }
        return i;
    }

    // What render() does for a voice nobody hears, by the same steps, writing nothing. Steps
    // within a chunk that was skipped over cannot reach the end and are taken at once.
    int pass_over(int frames) {
        const double step = pitch * rate_ratio;
        // With the step and the fraction on a coarse binary grid every sum below is exact, so
        // that a run of frames can be counted at once and lands where frame by frame would.
        const bool exact = on_grid(step) && on_grid(frac);
        int64_t pending = 0;
        int i = 0;
        while (i < frames && !ended) {
            if (exact && chunk_skipped && !b_end) {
                // The most frames whose steps all stay within the chunk.
                const double room = static_cast<double>(chunk_len - chunk_pos - pending);
                int64_t n = std::min<int64_t>(
                    frames - i, static_cast<int64_t>(std::max((room + 1.0 - frac) / step, 0.0)));
                while (n > 0 && frac + static_cast<double>(n) * step >= room + 1.0)
                    --n;
                if (n > 0) {
                    const double total = frac + static_cast<double>(n) * step;
                    const double whole = std::floor(total);
                    pending += static_cast<int64_t>(whole);
                    frac = total - whole;
                    i += static_cast<int>(n);
                    continue;
                }
            }
            ++i;
            frac += step;
            while (frac >= 1.0) {
                frac -= 1.0;
                if (chunk_skipped && !b_end && pending < chunk_len - chunk_pos) {
                    ++pending;
                    continue;
                }
                step_within_chunk(pending);
                pending = 0;
                if (!step_frame(false)) break;
            }
        }
        step_within_chunk(pending);
        return i;
    }

    static bool on_grid(double x) {
        const double scaled = x * 1048576.0;  // 2^20
        return scaled == std::floor(scaled) && scaled < 1e12;
    }

    // `k` steps on frames of the chunk, as as many step_frame() calls would take them.
    void step_within_chunk(int64_t k) {
        if (k == 0) return;
        a_index = k == 1 ? b_index : next_index + k - 2;
        a_fresh = k == 1 && b_fresh;
        next_index += k;
        chunk_pos += static_cast<int>(k);
        b_index = next_index - 1;
        b_fresh = false;
    }
};

AudioServer& AudioServer::get() {
    static AudioServer server;
    return server;
}

AudioServer::AudioServer() {
    default_buses();
}

AudioServer::~AudioServer() {
    if (auto* node = object_from_id_as<AudioDriverNode>(driver_)) node->release();
}

void AudioServer::default_buses() {
    buses_.clear();
    set_bus_count(kDefaultBusCount);
    buses_[0].name = "Master";
}

void AudioServer::reset() {
    voices_.clear();
    queued_.clear();
    default_buses();
    output_start_ = 0;
    output_size_ = 0;
    carry_frames_ = 0.0;
    mixed_frames_ = 0;
    if (auto* node = object_from_id_as<AudioDriverNode>(driver_)) node->release();
    driver_ = {};
}

// --- buses ---

void AudioServer::set_bus_count(int count) {
    count = std::max(count, 1);
    const int old = get_bus_count();
    buses_.resize(static_cast<size_t>(count));
    for (int i = old; i < count; ++i)
        buses_[static_cast<size_t>(i)].name = "Bus " + std::to_string(i);
}

const std::string& AudioServer::get_bus_name(int bus) const {
    static const std::string none;
    return valid_bus(bus) ? buses_[static_cast<size_t>(bus)].name : none;
}

void AudioServer::set_bus_name(int bus, std::string name) {
    if (valid_bus(bus)) buses_[static_cast<size_t>(bus)].name = std::move(name);
}

int AudioServer::get_bus_index(std::string_view name) const {
    for (int i = 0; i < get_bus_count(); ++i)
        if (buses_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
    if (!valid_bus(bus)) {
        print_error("audio: no bus " + std::to_string(bus) + " to mute");
        return;
    }
    buses_[static_cast<size_t>(bus)].mute = mute;
}

bool AudioServer::is_bus_mute(int bus) const {
    return valid_bus(bus) && buses_[static_cast<size_t>(bus)].mute;
}

void AudioServer::set_bus_volume_db(int bus, double db) {
    if (!valid_bus(bus)) {
        print_error("audio: no bus " + std::to_string(bus) + " to set the volume of");
        return;
    }
    buses_[static_cast<size_t>(bus)].volume_db = db;
}

double AudioServer::get_bus_volume_db(int bus) const {
    return valid_bus(bus) ? buses_[static_cast<size_t>(bus)].volume_db : 0.0;
}

double AudioServer::db_to_linear(double db) {
    if (std::isnan(db) || db <= kSilentDb) return 0.0;
    return std::pow(10.0, db / 20.0);
}

double AudioServer::linear_to_db(double linear) {
    if (!(linear > 0.0)) return -INFINITY;
    return 20.0 * std::log10(linear);
}

// --- mixing ---

void AudioServer::mix(float* interleaved_stereo, int frames) {
    if (frames <= 0) return;
    std::vector<std::function<void()>> callbacks;
    for (int done = 0; done < frames; done += kBlockFrames)
        mix_block(interleaved_stereo + 2 * static_cast<size_t>(done),
                  std::min(kBlockFrames, frames - done), callbacks);
    run_callbacks(callbacks);
}

void AudioServer::advance(double delta) {
    if (!(delta > 0.0) || !std::isfinite(delta)) return;
    carry_frames_ += delta * kMixRate;
    const double whole = std::floor(carry_frames_ + kFrameEpsilon);
    carry_frames_ -= whole;
    int64_t frames = static_cast<int64_t>(whole);
    if (frames <= 0) return;

    std::vector<std::function<void()>> callbacks;
    block_.resize(2 * static_cast<size_t>(kBlockFrames));
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
        mix_block(block_.data(), n, callbacks);
        push_output(block_.data(), 2 * static_cast<size_t>(n));
        frames -= n;
    }
    run_callbacks(callbacks);
}

bool AudioServer::is_heard(const Voice& v) const {
    // The same gains as mix_block() applies: what one of them makes silent is not rendered.
    const auto silent = [](const Bus& bus) {
        return bus.mute || static_cast<float>(db_to_linear(bus.volume_db)) == 0.0f;
    };
    if (static_cast<float>(v.gain) == 0.0f || silent(buses_[0])) return false;
    return !valid_bus(v.bus) || v.bus == 0 || !silent(buses_[static_cast<size_t>(v.bus)]);
}

void AudioServer::add_to_bus(const Voice& v, int start, int stop, int frames, bool heard) {
    Bus& bus = buses_[static_cast<size_t>(valid_bus(v.bus) ? v.bus : 0)];
    const size_t n = 2 * static_cast<size_t>(frames);
    if (bus.buffer.size() < n) bus.buffer.resize(n);
    if (!bus.used) {
        std::fill(bus.buffer.begin(), bus.buffer.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        bus.used = true;
    }
    if (!heard) return;
    const float g = static_cast<float>(v.gain);
    for (size_t i = 2 * static_cast<size_t>(start); i < 2 * static_cast<size_t>(stop); ++i)
        bus.buffer[i] += scratch_[i] * g;
}

// A voice set to end with a lead renders after it, up to the lead's end, so that nothing past
// the cut is ever heard; a voice that plays its last frame starts what waits on it there.
void AudioServer::render_voice(size_t index, int frames, std::vector<BlockCall>& calls) {
    if (lanes_[index].rendered) return;
    lanes_[index].rendered = true;
    int limit = frames;
    bool lead_ends = false;
    if (const size_t lead = sounding_index(voices_[index]->ends_with); lead < voices_.size()) {
        render_voice(lead, frames, calls);
        lead_ends = lanes_[lead].ends;
        if (lead_ends) limit = lanes_[lead].stop;
    }

    Voice& v = *voices_[index];
    Lane& lane = lanes_[index];
    const int start = lane.start;
    const bool heard = is_heard(v);
    lane.stop = start + v.render(scratch_.data() + 2 * static_cast<size_t>(start),
                                 std::max(limit - start, 0), heard);
    lane.ends = v.ended;
    lane.cut = lead_ends && !v.ended;  // a voice that ends by then ends on its own
    add_to_bus(v, start, lane.stop, frames, heard);
    if (lane.cut) {
        release_followers(v.id);
        return;
    }
    if (!lane.ends) return;
    const int at = lane.stop;
    if (v.on_end) calls.push_back({at, index, 0, std::move(v.on_end)});
    const VoiceId id = v.id;
    for (size_t q = 0; q < queued_.size();) {
        if (queued_[q]->lead != id) {
            ++q;
            continue;
        }
        std::unique_ptr<Voice> next = std::move(queued_[q]);
        queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(q));
        next->lead = 0;
        if (!next->open(is_heard(*next))) continue;
        if (next->on_start) calls.push_back({at, index, 1, std::move(next->on_start)});
        voices_.push_back(std::move(next));
        lanes_.push_back(Lane{at, at});  // rendered from `at` by the block's loop
    }
}

void AudioServer::mix_block(float* out, int frames, std::vector<std::function<void()>>& callbacks) {
    const size_t n = 2 * static_cast<size_t>(frames);
    scratch_.resize(std::max(scratch_.size(), n));
    for (auto& bus : buses_)
        bus.used = false;
    lanes_.assign(voices_.size(), Lane{});
    std::vector<BlockCall> calls;
    // Voices started in this block at an end are appended, and rendered here in turn.
    for (size_t j = 0; j < voices_.size(); ++j)
        render_voice(j, frames, calls);
    // The block's starts and ends in the order of their samples (at one sample, of the voices'
    // order, each end before what it starts).
    std::stable_sort(calls.begin(), calls.end(), [](const BlockCall& a, const BlockCall& b) {
        return std::tie(a.at, a.voice, a.starts) < std::tie(b.at, b.voice, b.starts);
    });
    for (BlockCall& call : calls)
        callbacks.push_back(std::move(call.fn));
    // Voices that played their last frame or were cut leave now.
    size_t kept = 0;
    for (size_t j = 0; j < voices_.size(); ++j)
        if (!lanes_[j].ends && !lanes_[j].cut) voices_[kept++] = std::move(voices_[j]);
    voices_.resize(kept);

    Bus& master = buses_[0];
    if (master.buffer.size() < n) master.buffer.resize(n);
    if (!master.used)
        std::fill(master.buffer.begin(), master.buffer.begin() + static_cast<std::ptrdiff_t>(n),
                  0.0f);
    for (size_t b = 1; b < buses_.size(); ++b) {
        const Bus& bus = buses_[b];
        if (!bus.used || bus.mute) continue;
        const float g = static_cast<float>(db_to_linear(bus.volume_db));
        if (g == 0.0f) continue;
        for (size_t i = 0; i < n; ++i)
            master.buffer[i] += bus.buffer[i] * g;
    }
    const float mg = master.mute ? 0.0f : static_cast<float>(db_to_linear(master.volume_db));
    for (size_t i = 0; i < n; ++i)
        out[i] = std::clamp(master.buffer[i] * mg, -1.0f, 1.0f);
    mixed_frames_ += frames;
}

void AudioServer::run_callbacks(std::vector<std::function<void()>>& callbacks) {
    for (auto& fn : callbacks)
        fn();
}

void AudioServer::attach(SceneTree& tree) {
    if (auto* node = object_from_id_as<AudioDriverNode>(driver_)) {
        if (node->get_tree() == &tree) return;
        node->release();
    }
    auto* node = tree.get_root()->add_child(std::make_unique<AudioDriverNode>(this));
    driver_ = node->get_instance_id();
}

bool AudioServer::is_attached() const {
    return is_instance_valid(driver_);
}

void AudioServer::push_output(const float* samples, size_t count) {
    const size_t cap = 2 * static_cast<size_t>(kOutputCapFrames);
    if (output_.size() != cap) output_.assign(cap, 0.0f);
    if (count >= cap) {
        samples += count - cap;
        count = cap;
        output_start_ = 0;
        output_size_ = 0;
    }
    const size_t write = (output_start_ + output_size_) % cap;
    const size_t first = std::min(count, cap - write);
    std::copy_n(samples, first, output_.begin() + static_cast<std::ptrdiff_t>(write));
    std::copy_n(samples + first, count - first, output_.begin());
    output_size_ += count;
    if (output_size_ > cap) {
        output_start_ = (output_start_ + output_size_ - cap) % cap;
        output_size_ = cap;
    }
}

void AudioServer::take_output(std::vector<float>& out) {
    out.resize(output_size_);
    const size_t first = std::min(output_size_, output_.size() - output_start_);
    std::copy_n(output_.begin() + static_cast<std::ptrdiff_t>(output_start_), first, out.begin());
    std::copy_n(output_.begin(), output_size_ - first,
                out.begin() + static_cast<std::ptrdiff_t>(first));
    output_start_ = 0;
    output_size_ = 0;
}

// --- voices ---

size_t AudioServer::sounding_index(VoiceId id) const {
    if (id == 0) return voices_.size();
    size_t j = 0;
    while (j < voices_.size() && voices_[j]->id != id)
        ++j;
    return j;
}

AudioServer::Voice* AudioServer::find_sounding(VoiceId id) const {
    const size_t j = sounding_index(id);
    return j < voices_.size() ? voices_[j].get() : nullptr;
}

AudioServer::Voice* AudioServer::find_voice(VoiceId id) const {
    if (Voice* v = find_sounding(id)) return v;
    if (id == 0) return nullptr;
    for (auto& v : queued_)
        if (v->id == id) return v.get();
    return nullptr;
}

AudioServer::VoiceId AudioServer::start_voice(std::shared_ptr<const AudioStream> stream,
                                              double from_seconds, const VoiceSettings& settings,
                                              std::function<void()> on_end) {
    auto v =
        Voice::make(next_voice_id_, std::move(stream), from_seconds, settings, std::move(on_end));
    if (!v || !v->open(is_heard(*v))) return 0;
    ++next_voice_id_;
    const VoiceId id = v->id;
    voices_.push_back(std::move(v));
    return id;
}

AudioServer::VoiceId AudioServer::queue_voice(VoiceId lead,
                                              std::shared_ptr<const AudioStream> stream,
                                              double from_seconds, const VoiceSettings& settings,
                                              std::function<void()> on_start,
                                              std::function<void()> on_end) {
    if (!find_sounding(lead)) return 0;
    auto v =
        Voice::make(next_voice_id_, std::move(stream), from_seconds, settings, std::move(on_end));
    if (!v) return 0;
    ++next_voice_id_;
    v->lead = lead;
    v->on_start = std::move(on_start);
    const VoiceId id = v->id;
    queued_.push_back(std::move(v));
    return id;
}

void AudioServer::end_voice_with(VoiceId voice, VoiceId lead) {
    Voice* v = find_sounding(voice);
    if (!v) return;
    // Leads render before what ends with them, so a ring of links cannot be kept.
    for (const Voice* l = find_sounding(lead); l; l = find_sounding(l->ends_with))
        if (l == v) return;
    if (find_sounding(lead)) v->ends_with = lead;
}

void AudioServer::release_followers(VoiceId id) {
    std::erase_if(queued_, [id](const std::unique_ptr<Voice>& v) { return v->lead == id; });
    for (auto& v : voices_)
        if (v->ends_with == id) v->ends_with = 0;
}

void AudioServer::stop_voice(VoiceId id) {
    if (id == 0) return;
    if (std::erase_if(voices_, [id](const std::unique_ptr<Voice>& v) { return v->id == id; }) > 0)
        release_followers(id);
    else
        std::erase_if(queued_, [id](const std::unique_ptr<Voice>& v) { return v->id == id; });
}

bool AudioServer::is_voice_active(VoiceId id) const {
    return find_sounding(id) != nullptr;
}

bool AudioServer::is_voice_queued(VoiceId id) const {
    return find_voice(id) != nullptr && find_sounding(id) == nullptr;
}

void AudioServer::set_voice_volume_db(VoiceId id, double db) {
    if (Voice* v = find_voice(id)) v->gain = db_to_linear(db);
}

void AudioServer::set_voice_pitch_scale(VoiceId id, double pitch_scale) {
    if (Voice* v = find_voice(id))
        v->pitch = std::isnan(pitch_scale) ? 1.0 : std::clamp(pitch_scale, kMinPitch, kMaxPitch);
}

void AudioServer::set_voice_bus(VoiceId id, int bus) {
    if (Voice* v = find_voice(id)) v->bus = bus;
}

double AudioServer::get_voice_position(VoiceId id) const {
    const Voice* v = find_voice(id);
    if (!v) return 0.0;
    if (!v->playback) return std::isfinite(v->from_seconds) ? std::max(v->from_seconds, 0.0) : 0.0;
    return (static_cast<double>(v->a_index) + v->frac) / v->stream->get_sample_rate();
}

}  // namespace engine
