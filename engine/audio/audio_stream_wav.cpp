/*
 * Turns RIFF/WAVE bytes or float samples into playable streams. read_layout checks the headers
 * through a ReadAt callback, so memory and files share one parser, and the Layout it gives sizes
 * the later reads and decoding. load_from_file then either decodes the whole sound into samples_
 * or keeps only the path and Layout in file_, and instantiate_playback picks the playback class by
 * whether file_ is set. WavFilePlayback holds raw file bytes in one chunk, which read() refills
 * through fill() and decodes on the way out. Playbacks of one file share the immutable File but
 * keep their own handle and position.
 */
#include "engine/audio/audio_stream_wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "engine/core/log.h"

namespace engine {

namespace {

using Layout = AudioStreamWav::Layout;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Upper bound for file headers and from_samples alike; it also keeps a 32-bit header rate within
// int.
constexpr int kMaxSampleRate = 384000;
// Bytes of the format chunk we look at: the plain fields and the extensible sub-format.
constexpr size_t kFormatBytes = 26;
constexpr size_t kHeaderWindowBytes = 4096;

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Builds the value byte by byte, so neither host byte order nor alignment matters: 44 AC 00 00
// gives 44100. Each byte is widened to unsigned first, so a top byte of 0x80 or more is not
// shifted into the sign bit of an int.
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads up to n bytes at an offset of the file or memory being loaded; returns how many came.
using ReadAt = std::function<size_t(uint64_t at, uint8_t* dst, size_t n)>;

// Finds and checks the format and data chunks. On failure prints the one error line and gives
// nothing; a file cut short in its data is usable and says so in one line.
std::optional<Layout> read_layout(uint64_t size, const ReadAt& read_at, const std::string& name) {
    auto invalid = [&name](const std::string& why) -> std::optional<Layout> {
        print_error("audio: '" + name + "' is not a usable WAV file: " + why);
        return std::nullopt;
    };
    uint8_t head[12];
    // The order matters: the tags are compared only once all 12 bytes have been read, since head
    // starts uninitialised.
    if (size < 12 || read_at(0, head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return invalid("no RIFF/WAVE header");

    // Chunks are padded to an even size; one that runs past the end is cut to what is there.
    std::optional<uint64_t> fmt_at, data_at;
    uint64_t fmt_size = 0, data_size = 0;
    bool truncated = false;
    uint64_t pos = 12;
    // Chunks are only located here and parsed after the walk, so format and data may come in
    // either order. The loop condition leaves room for a full chunk header, which keeps size - pos
    // below from wrapping around.
    while (pos + 8 <= size) {
        uint8_t header[8];
        if (read_at(pos, header, 8) != 8) {
            truncated = true;
            break;
        }
        uint64_t chunk = u32(header + 4);
        pos += 8;
        // With size 50 and a header at 12, pos is now 20 and 30 bytes remain; a claimed 100
        // becomes 30, and the walk ends at 50.
        if (chunk > size - pos) {
            chunk = size - pos;
            truncated = true;
        }
        // The first chunk of each kind wins; later duplicates are stepped over.
        if (std::memcmp(header, "fmt ", 4) == 0 && !fmt_at) {
            fmt_at = pos;
            fmt_size = chunk;
        } else if (std::memcmp(header, "data", 4) == 0 && !data_at) {
            data_at = pos;
            data_size = chunk;
        }
        // A 5-byte chunk advances by 6. The sum is 64-bit, so a chunk size near the 32-bit limit
        // cannot wrap pos back into the file.
        pos += chunk + (chunk & 1);
    }
    // The bit depth is the last plain field and ends at byte 16, so a shorter chunk cannot hold
    // every field read below.
    if (!fmt_at || fmt_size < 16) return invalid("no format chunk");
    if (!data_at) return invalid("no data chunk");

    uint8_t fmt[kFormatBytes] = {};
    const size_t fmt_read = static_cast<size_t>(std::min<uint64_t>(fmt_size, kFormatBytes));
    if (read_at(*fmt_at, fmt, fmt_read) != fmt_read) return invalid("unreadable format chunk");
    uint16_t format = u16(fmt);
    const int channels = u16(fmt + 2);
    const uint32_t rate = u32(fmt + 4);
    const int bits = u16(fmt + 14);
    if (format == kFormatExtensible) {
        // The sub-format code sits in bytes 24 and 25, past the 16 that were enough until now.
        if (fmt_size < 26) return invalid("short extensible format chunk");
        format = u16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    if (channels < 1) return invalid("no channels");
    // Compared while still unsigned: a rate above the int range is refused here rather than
    // turning negative in the cast below.
    if (rate == 0 || rate > static_cast<uint32_t>(kMaxSampleRate))
        return invalid("sample rate " + std::to_string(rate));

    Layout layout;
    if (format == kFormatPcm && bits == 8)
        layout.encoding = Layout::Encoding::Pcm8;
    else if (format == kFormatPcm && bits == 16)
        layout.encoding = Layout::Encoding::Pcm16;
    else if (format == kFormatFloat && bits == 32)
        layout.encoding = Layout::Encoding::Float32;
    else
        return invalid("sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                       " bits (8-bit, 16-bit PCM and 32-bit float are read)");
    layout.file_channels = channels;
    // Exact, because only 8, 16 and 32 bits get this far. This and file_channels must be set
    // before block() is used for the frame count.
    layout.bytes_per_sample = bits / 8;
    layout.sample_rate = static_cast<int>(rate);
    layout.data_offset = *data_at;
    // Rounds down to whole frames: 10 data bytes in 4-byte frames give 2 frames, and the last 2
    // bytes are ignored. So frames * block() never exceeds the data found, which load_from_memory
    // relies on when it decodes in place.
    layout.frames = static_cast<int64_t>(data_size / layout.block());
    if (layout.frames == 0) return invalid("no samples");
    if (truncated) print_error("audio: '" + name + "' is cut short; playing what is there");
    return layout;
}

// Turns `frames` frames of raw file bytes into floats, `out_channels` a frame. Output channel c
// takes file channel c, or the last one the file has: mono written as stereo plays on both sides.
void decode(const Layout& layout, const uint8_t* raw, int64_t frames, float* out,
            int out_channels) {
    const size_t block = layout.block();
    const size_t bps = static_cast<size_t>(layout.bytes_per_sample);
    for (int64_t f = 0; f < frames; ++f) {
        const uint8_t* frame = raw + static_cast<size_t>(f) * block;
        for (int c = 0; c < out_channels; ++c) {
            // With 1 file channel both outputs read channel 0; with 6, outputs 0 and 1 read
            // channels 0 and 1, and the step by block skips the other four.
            const uint8_t* p =
                frame + static_cast<size_t>(std::min(c, layout.file_channels - 1)) * bps;
            float v = 0.0f;
            switch (layout.encoding) {
                case Layout::Encoding::Pcm8:
                    // Unsigned with its midpoint at 128: 0 gives -1, 128 gives 0 and 255 gives
                    // about 0.992.
                    v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
                    break;
                case Layout::Encoding::Pcm16:
                    // The int16_t cast restores the sign: bytes FF FF are 65535 as unsigned but -1
                    // here. Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below
                    // 1.
                    v = static_cast<float>(static_cast<int16_t>(u16(p))) / 32768.0f;
                    break;
                case Layout::Encoding::Float32: {
                    const uint32_t bits = u32(p);
                    std::memcpy(&v, &bits, sizeof v);
                    // One NaN or infinity would spread through later mixing arithmetic, so it
                    // becomes 0. Finite values outside [-1, 1] pass unchanged.
                    if (!std::isfinite(v)) v = 0.0f;
                    break;
                }
            }
            *out++ = v;
        }
    }
}

int kept_channels(const Layout& layout) {
    return std::min(layout.file_channels, 2);
}

// The whole sound of a file at its kept channel count; frames the file no longer holds are
// silence. False when the file cannot be opened.
bool read_whole(const std::string& path, const Layout& layout, std::vector<float>& samples) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const size_t bytes = static_cast<size_t>(layout.frames) * layout.block();
    std::vector<uint8_t> raw(bytes, 0);
    size_t got = 0;
    in.seekg(static_cast<std::streamoff>(layout.data_offset));
    if (in) {
        in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes));
        // If the seek failed, got stays 0. The result is true only when every data byte arrived,
        // so a short read also gives false, although samples has been filled to its full length by
        // then.
        got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    }
    samples.assign(static_cast<size_t>(layout.frames) * static_cast<size_t>(kept_channels(layout)),
                   0.0f);
    decode(layout, raw.data(), layout.frames, samples.data(), kept_channels(layout));
    return got == bytes;
}

}  // namespace

// --- the stream ---

AudioStreamWav::AudioStreamWav(std::string name)
    : AudioStream(std::move(name)), samples_(std::make_shared<std::vector<float>>()) {}

std::unique_ptr<AudioStreamPlayback> AudioStreamWav::instantiate_playback() const {
    if (!valid_) return nullptr;
    // Plain new because the constructor is private: this class is a friend of WavFilePlayback, but
    // make_unique is not.
    if (file_) return std::unique_ptr<AudioStreamPlayback>(new WavFilePlayback(file_));
    return std::make_unique<PcmPlayback>(samples_, channels_);
}

std::shared_ptr<AudioStream> AudioStreamWav::share() const {
    auto s = std::make_shared<AudioStreamWav>(get_name());
    s->valid_ = valid_;
    s->sample_rate_ = sample_rate_;
    s->channels_ = channels_;
    s->frame_count_ = frame_count_;
    s->file_ = file_;
    // A streamed source may be filling samples_ in get_samples() on another thread, so it is not
    // read here. The copy keeps the empty vector from its constructor and has its own once_flag,
    // so it decodes again if asked.
    if (!file_) s->samples_ = samples_;
    return s;
}

const std::vector<float>& AudioStreamWav::get_samples() const {
    if (file_)
        std::call_once(samples_read_, [this] {
            auto samples = std::make_shared<std::vector<float>>();
            if (!read_whole(file_->path, file_->layout, *samples))
                print_error("audio: '" + get_name() + "' can no longer be read whole");
            samples_ = std::move(samples);
        });
    return *samples_;
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::from_samples(std::vector<float> interleaved,
                                                             int channels, int sample_rate,
                                                             std::string name) {
    auto s = std::make_shared<AudioStreamWav>(std::move(name));
    // The channel test comes first so that the modulo never divides by zero.
    if ((channels != 1 && channels != 2) || sample_rate <= 0 || sample_rate > kMaxSampleRate ||
        interleaved.size() % static_cast<size_t>(channels) != 0 || interleaved.empty()) {
        // The name is taken from the stream because the parameter has already been moved from.
        print_error("audio: '" + s->get_name() + "': unusable samples (channels " +
                    std::to_string(channels) + ", rate " + std::to_string(sample_rate) + ", " +
                    std::to_string(interleaved.size()) + " values)");
        return s;
    }
    s->channels_ = channels;
    s->sample_rate_ = sample_rate;
    s->frame_count_ = static_cast<int64_t>(interleaved.size()) / channels;
    s->samples_ = std::make_shared<const std::vector<float>>(std::move(interleaved));
    s->valid_ = true;
    return s;
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::load_from_memory(std::span<const uint8_t> bytes,
                                                                 std::string name) {
    const ReadAt read_at = [bytes](uint64_t at, uint8_t* dst, size_t n) -> size_t {
        // Tested before the subtraction below, which would otherwise wrap around.
        if (at >= bytes.size()) return 0;
        n = static_cast<size_t>(std::min<uint64_t>(n, bytes.size() - at));
        std::memcpy(dst, bytes.data() + at, n);
        return n;
    };
    auto s = std::make_shared<AudioStreamWav>(name);
    const std::optional<Layout> layout = read_layout(bytes.size(), read_at, name);
    if (!layout) return s;
    auto samples = std::make_shared<std::vector<float>>(
        static_cast<size_t>(layout->frames) * static_cast<size_t>(kept_channels(*layout)));
    // No bounds check is needed: read_layout has cut the data chunk to the bytes present.
    decode(*layout, bytes.data() + layout->data_offset, layout->frames, samples->data(),
           kept_channels(*layout));
    s->channels_ = kept_channels(*layout);
    s->sample_rate_ = layout->sample_rate;
    s->frame_count_ = layout->frames;
    s->samples_ = std::move(samples);
    s->valid_ = true;
    return s;
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::load_from_file(const std::string& path,
                                                               size_t resident_bytes) {
    auto s = std::make_shared<AudioStreamWav>(path);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        print_error("audio: cannot open '" + path + "'");
        return s;
    }
    const std::streamoff end = in.tellg();
    const uint64_t size = end > 0 ? static_cast<uint64_t>(end) : 0;
    // The header is read through a small window of the file, so that walking the chunk
    // headers does not seek the file once per chunk.
    std::vector<uint8_t> window;
    uint64_t window_at = 0;
    const ReadAt read_at = [&](uint64_t at, uint8_t* dst, size_t n) -> size_t {
        // The window starts empty, so the first call always fills it. A refill starts at the
        // requested offset, so the small chunks that follow are usually served without another
        // read.
        if (at < window_at || at + n > window_at + window.size()) {
            window.resize(std::max<size_t>(n, kHeaderWindowBytes));
            window_at = at;
            // Filling the window near the end of a short file sets the eof and fail bits, and with
            // failbit set the next seekg would do nothing.
            in.clear();
            in.seekg(static_cast<std::streamoff>(at));
            size_t got = 0;
            if (in) {
                in.read(reinterpret_cast<char*>(window.data()),
                        static_cast<std::streamsize>(window.size()));
                got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
            }
            // Shrinking to what arrived makes a read past the end return a short count instead of
            // filler bytes.
            window.resize(got);
        }
        const uint64_t from = at - window_at;
        if (from >= window.size()) return 0;
        n = static_cast<size_t>(std::min<uint64_t>(n, window.size() - from));
        std::memcpy(dst, window.data() + from, n);
        return n;
    };
    const std::optional<Layout> layout = read_layout(size, read_at, path);
    if (!layout) return s;
    in.close();

    s->channels_ = kept_channels(*layout);
    s->sample_rate_ = layout->sample_rate;
    s->frame_count_ = layout->frames;
    const uint64_t decoded_bytes =
        static_cast<uint64_t>(layout->frames) * static_cast<uint64_t>(s->channels_) * sizeof(float);
    // With the default limit of 65536 bytes, 8192 stereo frames (8192 * 2 * 4) are held whole and
    // 8193 are streamed.
    if (decoded_bytes <= resident_bytes) {
        auto samples = std::make_shared<std::vector<float>>();
        if (!read_whole(path, *layout, *samples)) {
            print_error("audio: cannot read '" + path + "'");
            // A fresh stream, since s already carries this file's rate and channel count.
            return std::make_shared<AudioStreamWav>(path);
        }
        s->samples_ = std::move(samples);
    } else {
        s->file_ = std::make_shared<const File>(File{path, *layout});
    }
    s->valid_ = true;
    return s;
}

// --- the playback of a streamed file ---

WavFilePlayback::WavFilePlayback(std::shared_ptr<const AudioStreamWav::File> file)
    : file_(std::move(file)) {
    // Unbuffered: chunks are read straight into chunk_, which is the only buffer.
    in_.rdbuf()->pubsetbuf(nullptr, 0);
    // Opened after pubsetbuf because libstdc++ ignores that call on an open file. A failed open
    // still leaves a usable object: fill() returns early and read() gives silence.
    in_.open(file_->path, std::ios::binary);
    if (!in_.is_open()) report("can no longer be opened");
    const size_t frames =
        static_cast<size_t>(std::min<int64_t>(file_->layout.frames, AudioStreamWav::kChunkFrames));
    chunk_.resize(frames * file_->layout.block());
}

void WavFilePlayback::report(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    print_error("audio: '" + file_->path + "' " + what +
                " since it was loaded; what is missing plays as silence");
}

void WavFilePlayback::fill(int64_t frame) {
    const Layout& layout = file_->layout;
    const size_t block = layout.block();
    // The chunk is marked empty at `frame` before anything can fail, so after each early return
    // read() finds no frames held and writes silence.
    chunk_first_ = frame;
    chunk_frames_ = 0;
    if (!in_.is_open()) return;
    const int64_t want =
        std::min<int64_t>(layout.frames - frame, static_cast<int64_t>(chunk_.size() / block));
    // In steady playback the handle already stands at the next chunk, at frame 4096 after the
    // first one, and no seek is needed.
    if (in_frame_ != frame) {
        in_.clear();
        in_.seekg(
            static_cast<std::streamoff>(layout.data_offset + static_cast<uint64_t>(frame) * block));
        if (!in_) {
            in_frame_ = -1;
            report("was cut short");
            return;
        }
    }
    in_.read(reinterpret_cast<char*>(chunk_.data()), static_cast<std::streamsize>(want * block));
    const auto got_bytes = static_cast<size_t>(std::max<std::streamsize>(in_.gcount(), 0));
    chunk_frames_ = static_cast<int64_t>(got_bytes / block);
    // After a short read the handle may stand inside a frame and its error bits are set; -1 forces
    // the next fill() to clear them and seek. Whole frames that did arrive are still played.
    if (chunk_frames_ < want || got_bytes % block != 0) {
        in_frame_ = -1;
        report("was cut short");
    } else {
        in_frame_ = frame + chunk_frames_;
    }
}

// Returns the frames left in the sound, at most `frames`, and counts silent ones too: at 9000 of
// 10000, asking for 2000 gives 1000. One call may cross chunks: at frame 4000, asking for 512
// takes 96 from the first chunk, then refills at 4096 for the other 416.
int WavFilePlayback::read(float* stereo, int frames) {
    const int64_t n = std::clamp<int64_t>(file_->layout.frames - pos_, 0, frames);
    int64_t done = 0;
    while (done < n) {
        if (pos_ < chunk_first_ || pos_ >= chunk_first_ + chunk_frames_) fill(pos_);
        const int64_t held = chunk_first_ + chunk_frames_ - pos_;
        float* out = stereo + 2 * static_cast<size_t>(done);
        int64_t k;
        if (held > 0) {
            k = std::min(held, n - done);
            const uint8_t* raw =
                chunk_.data() + static_cast<size_t>(pos_ - chunk_first_) * file_->layout.block();
            decode(file_->layout, raw, k, out, 2);
        } else {
            // Nothing there: silence up to where the next chunk would start.
            k = std::min<int64_t>(n - done, AudioStreamWav::kChunkFrames);
            // pos_ still advances over the gap, which keeps timing intact, and the next pass or
            // call tries the file again.
            std::fill(out, out + 2 * static_cast<size_t>(k), 0.0f);
        }
        pos_ += k;
        done += k;
    }
    return static_cast<int>(n);
}

// The end itself is allowed, and read() then gives 0 frames. The chunk is kept, so a seek within
// it costs no file access.
bool WavFilePlayback::seek(int64_t frame) {
    if (frame < 0 || frame > file_->layout.frames) return false;
    pos_ = frame;
    return true;
}

size_t WavFilePlayback::get_memory_bytes() const {
    return sizeof(*this) + chunk_.capacity();
}

}  // namespace engine
