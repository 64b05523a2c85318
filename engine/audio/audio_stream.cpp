#include "engine/audio/audio_stream.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace engine {

double AudioStream::get_length() const {
    if (!is_valid() || get_sample_rate() <= 0) return 0.0;
    return static_cast<double>(get_frame_count()) / get_sample_rate();
}

namespace detail {

bool read_audio_file(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace detail

std::shared_ptr<AudioStream> AudioStream::load(const std::string& path) {
    // Told apart by the first four bytes; each loader then streams a long file from disk and
    // holds a short one in memory.
    char magic[4] = {};
    bool opened = false;
    {
        std::ifstream in(path, std::ios::binary);
        opened = static_cast<bool>(in);
        if (opened) in.read(magic, sizeof magic);
        if (in.gcount() != sizeof magic) std::memset(magic, 0, sizeof magic);
    }
    if (!opened) {
        print_error("audio: cannot open '" + path + "'");
        return std::make_shared<AudioStreamWav>(path);
    }
    if (std::memcmp(magic, "RIFF", 4) == 0) return AudioStreamWav::load_from_file(path);
    if (std::memcmp(magic, "OggS", 4) == 0) return AudioStreamOggVorbis::load_from_file(path);
    print_error("audio: '" + path + "' is neither a WAV nor an Ogg Vorbis file");
    return std::make_shared<AudioStreamWav>(path);
}

std::shared_ptr<AudioStream> AudioStream::load_resource(std::string_view relative) {
    const std::string path = resource_path(relative);
    if (path.empty()) {
        print_error("audio: no resource '" + std::string(relative) + "'");
        return std::make_shared<AudioStreamWav>(std::string(relative));
    }
    return load(path);
}

}  // namespace engine
