// Loads arbitrary bytes as an Ogg Vorbis sound and plays it to its end. A sound that loads plays
// at most its length (a damaged stream may end early) and never reads outside its data; one that
// does not load is silent and empty. Most mutations break a page checksum and stop at the page
// check; those that keep the pages whole reach the decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

// The Ogg reader and its decoder, compiled in for coverage (see io_sources.inc for why).
#include "engine/audio/audio_stream_ogg_vorbis.cpp"
#include "engine/audio/ogg_check.cpp"
#include "engine/audio/stb_vorbis_impl.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet([](std::string_view, bool) {});
    const auto stream = engine::AudioStreamOggVorbis::load_from_memory(
        std::vector<uint8_t>(data, data + size), "fuzz");
    auto playback = stream->instantiate_playback();
    if (!stream->is_valid()) {
        if (stream->get_frame_count() != 0) std::abort();
        if (playback) {
            std::vector<float> buffer(2 * 64);
            if (playback->read(buffer.data(), 64) > 0) std::abort();
        }
        return 0;
    }
    if (stream->get_channels() < 1 || stream->get_sample_rate() <= 0) std::abort();
    if (!playback) return 0;
    // Stereo output, room for the longest read below.
    std::vector<float> buffer(2 * 1600);
    int64_t frames = 0;
    for (int step = 1; frames <= stream->get_frame_count(); step = step % 1499 + 97) {
        const int got = playback->read(buffer.data(), step);
        if (got <= 0) break;
        frames += got;
    }
    if (frames > stream->get_frame_count()) std::abort();
    if (stream->get_frame_count() > 0 && playback->seek(stream->get_frame_count() / 2))
        (void)playback->read(buffer.data(), 1500);
    return 0;
}
