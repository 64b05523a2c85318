/*
 * Picks the loader for a sound from its first bytes and lets short sounds be shared between
 * callers. load_resource() resolves a relative path, then reaches load() either directly, for a
 * streamed sound, or through a process-wide cache. The playback over decoded samples is here too:
 * its cursors are separate while the samples behind them are shared.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/log.h"
#include "engine/io/file_cache.h"
#include "engine/io/resources.h"

namespace engine {

double AudioStream::get_length() const {
    if (!is_valid() || get_sample_rate() <= 0) return 0.0;
    // The cast keeps the fraction: 66150 frames at 44100 Hz give 1.5 seconds.
    return static_cast<double>(get_frame_count()) / get_sample_rate();
}

// The parameter has been moved from by the time frames_ is computed, so it reads samples_, which
// must stay declared before it. The samples must not be null, nor channels 0.
PcmPlayback::PcmPlayback(std::shared_ptr<const std::vector<float>> samples, int channels)
    : samples_(std::move(samples)),
      channels_(channels),
      frames_(static_cast<int64_t>(samples_->size()) / channels) {}

int PcmPlayback::read(float* stereo, int frames) {
    // Near the end n is what is left, and 0 once pos_ reaches frames_. A negative count is not
    // allowed: clamp needs its bounds in order.
    const int64_t n = std::clamp<int64_t>(frames_ - pos_, 0, frames);
    const float* src = samples_->data() + pos_ * channels_;
    for (int64_t i = 0; i < n; ++i) {
        const float l = src[i * channels_];
        stereo[2 * i] = l;
        stereo[2 * i + 1] = channels_ > 1 ? src[i * channels_ + 1] : l;
    }
    pos_ += n;
    return static_cast<int>(n);
}

// Reads into a throwaway buffer by pieces: 600 frames go as 256, 256 and 88.
int AudioStreamPlayback::skip(int frames) {
    float buffer[2 * 256];
    int done = 0;
    while (done < frames) {
        const int n = read(buffer, std::min(frames - done, 256));
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int PcmPlayback::skip(int frames) {
    const int64_t n = std::clamp<int64_t>(frames_ - pos_, 0, frames);
    pos_ += n;
    return static_cast<int>(n);
}

bool PcmPlayback::seek(int64_t frame) {
    // frames_ itself is accepted: a cursor there is at the end and reads 0 frames.
    if (frame < 0 || frame > frames_) return false;
    pos_ = frame;
    return true;
}

namespace detail {

bool read_audio_file(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace detail

std::shared_ptr<AudioStream> AudioStream::load(const std::string& path, Keep keep) {
    // Told apart by the first four bytes; each loader then streams a long file from disk and
    // holds a short one in memory.
    char magic[4] = {};
    bool opened = false;
    {
        std::ifstream in(path, std::ios::binary);
        opened = static_cast<bool>(in);
        if (opened) in.read(magic, sizeof magic);
        // A file shorter than four bytes fills the tag in part; clearing it sends the file to the
        // error at the end.
        if (in.gcount() != sizeof magic) std::memset(magic, 0, sizeof magic);
    }
    if (!opened) {
        print_error("audio: cannot open '" + path + "'");
        return std::make_shared<AudioStreamWav>(path);
    }
    const bool whole = keep == Keep::ShortWhole;
    if (std::memcmp(magic, "RIFF", 4) == 0)
        return AudioStreamWav::load_from_file(path, whole ? AudioStreamWav::kResidentBytes : 0);
    if (std::memcmp(magic, "OggS", 4) == 0)
        return AudioStreamOggVorbis::load_from_file(
            path, whole ? AudioStreamOggVorbis::kResidentBytes : 0);
    print_error("audio: '" + path + "' is neither a WAV nor an Ogg Vorbis file");
    return std::make_shared<AudioStreamWav>(path);
}

std::shared_ptr<AudioStream> AudioStream::load_resource(std::string_view relative, Keep keep) {
    const std::string path = resource_path(relative);
    if (path.empty()) {
        print_error("audio: no resource '" + std::string(relative) + "'");
        return std::make_shared<AudioStreamWav>(std::string(relative));
    }
    // A short sound is read, checked and decoded once: widgets load their sounds each time
    // they are made, and players load a sound at every play. A streamed one holds nothing worth
    // sharing (each voice reads the file) and is loaded afresh.
    if (keep == Keep::Streamed) return load(path, keep);
    // Calls that get here want ShortWhole, the default of load(). The kept stream is const and
    // callers get the result of share(), so setting a loop flag does not reach it.
    static FileCache<std::shared_ptr<const AudioStream>> loaded;
    const auto kept = loaded.get(
        path, [&path] { return std::shared_ptr<const AudioStream>(load(path)); },
        [](const std::shared_ptr<const AudioStream>& s) { return s->is_valid(); });
    return kept->share();
}

}  // namespace engine
