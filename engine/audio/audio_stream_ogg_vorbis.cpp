#include "engine/audio/audio_stream_ogg_vorbis.h"

#include <algorithm>
#include <climits>

#include "engine/audio/ogg_check.h"
#include "engine/core/log.h"

// Declarations only; the implementation is compiled in stb_vorbis_impl.cpp.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace engine {

namespace detail {
bool read_audio_file(const std::string& path, std::vector<uint8_t>& out);
}

namespace {

stb_vorbis* open_decoder(const std::vector<uint8_t>& data, int* error) {
    return stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), error, nullptr);
}

}  // namespace

AudioStreamOggVorbis::AudioStreamOggVorbis(std::string name) : AudioStream(std::move(name)) {}

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_file(
    const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!detail::read_audio_file(path, bytes)) {
        print_error("audio: cannot open '" + path + "'");
        return std::make_shared<AudioStreamOggVorbis>(path);
    }
    return load_from_memory(std::move(bytes), path);
}

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_memory(
    std::vector<uint8_t> bytes, std::string name) {
    auto s = std::make_shared<AudioStreamOggVorbis>(std::move(name));
    auto fail = [&s](const std::string& why) {
        print_error("audio: '" + s->get_name() + "' is not a usable Ogg Vorbis file: " + why);
        return s;
    };
    if (bytes.empty()) return fail("empty");
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("too large");
    if (!ogg_pages_are_sound(bytes.data(), bytes.size())) return fail("damaged pages");

    int error = 0;
    stb_vorbis* v = open_decoder(bytes, &error);
    if (!v) return fail("decoder error " + std::to_string(error));
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    int64_t frames = stb_vorbis_stream_length_in_samples(v);
    if (frames == 0) {
        // No usable end marker: count the frames by decoding once, a chunk at a time.
        std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * std::max(info.channels, 1));
        int n;
        while ((n = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                             static_cast<int>(chunk.size()))) > 0)
            frames += n;
    }
    stb_vorbis_close(v);
    if (info.channels < 1 || info.sample_rate == 0 || info.sample_rate > 384000)
        return fail("unusable channels or sample rate");
    if (frames <= 0) return fail("no samples");

    s->channels_ = info.channels;
    s->sample_rate_ = static_cast<int>(info.sample_rate);
    s->frame_count_ = frames;
    s->data_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    s->valid_ = true;
    return s;
}

std::unique_ptr<AudioStreamPlayback> AudioStreamOggVorbis::instantiate_playback() const {
    if (!valid_) return nullptr;
    int error = 0;
    stb_vorbis* v = open_decoder(*data_, &error);
    if (!v) {
        print_error("audio: '" + get_name() + "': decoder error " + std::to_string(error));
        return nullptr;
    }
    std::unique_ptr<OggVorbisPlayback> p(new OggVorbisPlayback());
    p->data_ = data_;
    p->decoder_ = v;
    p->channels_ = channels_;
    p->chunk_.resize(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(channels_));
    return p;
}

OggVorbisPlayback::~OggVorbisPlayback() {
    if (decoder_) stb_vorbis_close(decoder_);
}

int OggVorbisPlayback::read(float* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        const int want = std::min(frames - done, AudioStreamOggVorbis::kChunkFrames);
        const int got = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, chunk_.data(),
                                                                 want * channels_);
        if (got <= 0) break;
        for (int i = 0; i < got; ++i) {
            const float* src = chunk_.data() + static_cast<size_t>(i) * channels_;
            float* dst = stereo + 2 * static_cast<size_t>(done + i);
            dst[0] = src[0];
            dst[1] = channels_ > 1 ? src[1] : src[0];
        }
        done += got;
    }
    return done;
}

bool OggVorbisPlayback::seek(int64_t frame) {
    if (frame < 0 || frame > UINT_MAX) return false;
    if (frame == 0) return stb_vorbis_seek_start(decoder_) != 0;
    return stb_vorbis_seek(decoder_, static_cast<unsigned int>(frame)) != 0;
}

size_t OggVorbisPlayback::get_memory_bytes() const {
    const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
    return sizeof(*this) + info.setup_memory_required + info.temp_memory_required +
           chunk_.capacity() * sizeof(float);
}

}  // namespace engine
