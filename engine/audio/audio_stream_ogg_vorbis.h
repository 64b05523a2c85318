#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

struct stb_vorbis;  // the decoder, compiled in stb_vorbis_impl.cpp

namespace engine {

class OggVorbisPlayback;

// An Ogg Vorbis sound.
//
// A file loaded from a path is checked whole once at load (every page and its checksum, the
// headers, the length). A short sound (at most resident_bytes once decoded: sound effects) is
// then decoded whole at once and held as samples, so that playing it costs no decoder: building
// one takes longer than decoding a short sound. A longer one is streamed: each playback opens
// its own handle on the file and reads it a page at a time, so a piece of music costs a decoder
// per voice rather than its file, let alone its decoded sound. Sounds loaded from bytes keep
// their compressed bytes in memory when they are too long to hold decoded.
//
// The decoder only ever sees pages whose checksum holds. Its length is the granule position of
// the last page: the encoder's padding after the last sample is dropped, so a loop's last frame
// meets its first. A streamed file that no longer gives its pages when played (cut, removed or
// changed since it was loaded) plays silence for the rest of its length, with one error line
// per playback, so that layered stems stay aligned and the end comes on time.
class AudioStreamOggVorbis : public AudioStream {
  public:
    // Sounds that take at most this many bytes decoded are held decoded: about three seconds
    // of mono at 44100 Hz, more than the longest sound effect.
    static constexpr size_t kResidentBytes = 512 * 1024;

    // Never null: failures print one error line and give an invalid stream.
    static std::shared_ptr<AudioStreamOggVorbis> load_from_file(
        const std::string& path, size_t resident_bytes = kResidentBytes);
    static std::shared_ptr<AudioStreamOggVorbis> load_from_memory(
        std::vector<uint8_t> bytes, std::string name, size_t resident_bytes = kResidentBytes);

    bool is_valid() const override { return valid_; }
    int get_sample_rate() const override { return sample_rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_frame_count() const override { return valid_ ? frame_count_ : 0; }
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

    // True for a file played from disk rather than held in memory.
    bool is_streamed() const { return !path_.empty(); }
    // True for a sound decoded at load and held as samples.
    bool is_held_decoded() const { return pcm_ != nullptr; }
    // Bytes of the compressed file.
    size_t get_compressed_size() const { return compressed_size_; }

    explicit AudioStreamOggVorbis(std::string name);  // an invalid stream; use the factories

  protected:
    std::shared_ptr<AudioStream> share() const override;

  private:
    // A playback at the first frame; for a file that cannot be read, one that plays silence.
    std::unique_ptr<OggVorbisPlayback> open_playback() const;
    // The same, whose decoder is built (and file opened) at its first read.
    std::unique_ptr<OggVorbisPlayback> unopened_playback() const;
    // Decodes the sound from `p`, which stands at its first frame, into `pcm_`.
    void hold_decoded(OggVorbisPlayback& p);

    bool valid_ = false;
    int sample_rate_ = 44100;
    int channels_ = 1;
    int64_t frame_count_ = 0;
    size_t compressed_size_ = 0;
    std::string path_;                                  // set for a streamed file
    std::shared_ptr<const std::vector<uint8_t>> data_;  // set for compressed bytes held
    std::shared_ptr<const std::vector<float>> pcm_;     // or the sound decoded, 1 or 2 channels
};

// The playback of an Ogg stream: its own decoder, fed one checked page at a time from the file
// (its own handle) or from the bytes held. Visible so that tests can check what it holds.
class OggVorbisPlayback : public AudioStreamPlayback {
  public:
    ~OggVorbisPlayback() override;
    int read(float* stereo, int frames) override;
    // A seek or a skip only notes where to go: the decoder starts over (for a seek back) and
    // decodes and drops the frames passed over when sound is read again, never when nobody
    // reads it.
    bool seek(int64_t frame) override;
    int skip(int frames) override;
    // Bytes this playback holds beside the stream: the decoder's tables and work memory and the
    // pages waiting to be decoded. Does not depend on the length of the sound.
    size_t get_memory_bytes() const;

  private:
    friend class AudioStreamOggVorbis;
    OggVorbisPlayback() = default;

    // Back to the first frame with a new decoder; false when the headers do not decode.
    bool restart();
    void close_decoder();
    // Appends the next page to `pending_`; false at the end of the sound or of what is sound.
    bool next_page();
    // Decodes the next frame of sound into `out_`; false when the sound runs out.
    bool decode();
    // Gives up to `frames` frames into `stereo`, or drops them when it is null.
    int take(float* stereo, int frames);
    // Decodes and drops the frames a seek or a skip passed over.
    void drop_owed();
    // A streamed file that stopped giving its pages: one line, then silence to the end.
    void fail(const std::string& why);

    std::string name_;
    std::string path_;                                  // streamed file, or empty
    std::shared_ptr<const std::vector<uint8_t>> data_;  // or the bytes held
    int channels_ = 1;
    int64_t frame_count_ = 0;

    ::stb_vorbis* decoder_ = nullptr;
    std::ifstream in_;
    size_t data_at_ = 0;            // next page in `data_`
    std::vector<uint8_t> pending_;  // checked pages, not yet taken by the decoder
    size_t pending_at_ = 0;         // first byte of `pending_` the decoder has not taken
    bool pages_ended_ = false;      // the last page was read
    float** out_ = nullptr;         // the decoder's last frame, one array per channel
    int out_len_ = 0;
    int out_pos_ = 0;
    int64_t pos_ = 0;      // next frame the decoder gives
    int64_t owed_ = 0;     // frames from pos_ on that the next read() drops first
    bool rewind_ = false;  // the next read() starts the decoder over (and then drops owed_)
    int open_error_ = 0;   // the decoder's, when the headers do not decode
    bool failed_ = false;  // the file stopped giving pages: silence to the end
    bool reported_ = false;
};

}  // namespace engine
