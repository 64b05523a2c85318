// Loads arbitrary bytes as a WAV sound, both held in memory and streamed from a file, and plays
// every frame of it. A sound that loads must play exactly its length and never read outside
// its data; one that does not load must be silent and empty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

// The WAV reader, compiled in for coverage (see io_sources.inc for why).
#include "engine/audio/audio_stream_wav.cpp"

namespace {

// Plays the stream to its end in uneven reads, then seeks back once; returns the frames read.
int64_t play_through(const engine::AudioStream& stream) {
    auto playback = stream.instantiate_playback();
    if (!playback) return 0;
    std::vector<float> buffer(2 * 1500);
    int64_t frames = 0;
    for (int step = 1;; step = step % 1499 + 97) {
        const int got = playback->read(buffer.data(), step);
        if (got <= 0) break;
        frames += got;
    }
    if (stream.get_frame_count() > 0 && playback->seek(stream.get_frame_count() / 2))
        (void)playback->read(buffer.data(), 1500);
    return frames;
}

void check(const engine::AudioStream& stream) {
    const int64_t frames = play_through(stream);
    if (!stream.is_valid() ? frames != 0 : frames != stream.get_frame_count()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(*engine::AudioStreamWav::load_from_memory(std::span<const uint8_t>(data, size), "fuzz"));

    // The same bytes from a file, streamed however short they are.
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr ? dir : "/tmp") + "/hitstand_wav_fuzz_" +
               std::to_string(getpid()) + ".wav";
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        if (written) check(*engine::AudioStreamWav::load_from_file(path, 0));
        std::remove(path.c_str());
    }
    return 0;
}
