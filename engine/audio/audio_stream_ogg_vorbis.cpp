/*
 * Turns Ogg Vorbis bytes into a stream and plays it back. Loading checks the pages, takes the
 * length from the last of them and tries a decoder, then keeps one of three things: decoded
 * samples, the compressed bytes, or just the path. In a playback, read() first settles what seek()
 * and skip() have noted, then take() pulls blocks from decode(), which asks next_page() for data
 * when the decoder runs dry. Once a streamed file fails, take() gives silence up to the known
 * length.
 */
#include "engine/audio/audio_stream_ogg_vorbis.h"

#include <algorithm>
#include <climits>

#include "engine/audio/ogg_check.h"
#include "engine/core/log.h"

// Declarations only; the implementation is compiled in stb_vorbis_impl.cpp.
#define STB_VORBIS_HEADER_ONLY
#include "engine/audio/stb_vorbis_config.h"  // before the decoder, which it configures

#include <stb_vorbis.h>

namespace engine {

namespace detail {
// Defined in audio_stream.cpp and declared here by hand, so the two signatures must change
// together.
bool read_audio_file(const std::string& path, std::vector<uint8_t>& out);
}

namespace {

// Pages the headers may take at most; an encoder needs two or three.
constexpr int kMostHeaderPages = 64;
// A Vorbis packet gives at most half its longest block, 4096 frames, and takes a byte at least.
constexpr int64_t kMostFramesPerByte = 4096;

// The granule position of the last page that has one: the length of the sound in frames, or 0
// when no page tells it. `bytes` are whole, checked pages.
int64_t last_granule(const std::vector<uint8_t>& bytes) {
    int64_t last = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = ogg_page_length(bytes.data() + at, bytes.size() - at);
        if (length == 0) break;
        const int64_t granule = ogg_page_granule(bytes.data() + at);
        // A negative granule marks a page on which no packet ends, so the earlier value stands: 0,
        // -1, 88200, -1 gives 88200.
        if (granule >= 0) last = granule;
        at += length;
    }
    return last;
}

}  // namespace

AudioStreamOggVorbis::AudioStreamOggVorbis(std::string name) : AudioStream(std::move(name)) {}

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_file(const std::string& path,
                                                                           size_t resident_bytes) {
    std::vector<uint8_t> bytes;
    if (!detail::read_audio_file(path, bytes)) {
        print_error("audio: cannot open '" + path + "'");
        return std::make_shared<AudioStreamOggVorbis>(path);
    }
    auto s = load_from_memory(std::move(bytes), path, resident_bytes);
    // A sound too long to hold decoded becomes a streamed one: the path takes the place of the
    // bytes, and is_streamed() goes by the path alone. An invalid stream keeps its path empty.
    if (s->valid_ && !s->pcm_) {
        s->path_ = path;
        s->data_.reset();
    }
    return s;
}

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_memory(
    std::vector<uint8_t> bytes, std::string name, size_t resident_bytes) {
    auto s = std::make_shared<AudioStreamOggVorbis>(std::move(name));
    // Each use comes before valid_ is set, so the stream returned is still an invalid one.
    auto fail = [&s](const std::string& why) {
        print_error("audio: '" + s->get_name() + "' is not a usable Ogg Vorbis file: " + why);
        s->data_.reset();
        return s;
    };
    if (bytes.empty()) return fail("empty");
    // The decoder takes its sizes as int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("too large");
    if (!ogg_pages_are_sound(bytes.data(), bytes.size())) return fail("damaged pages");

    s->compressed_size_ = bytes.size();
    s->frame_count_ = last_granule(bytes);
    // Dividing avoids the overflow a multiplication could bring. A file of 1000 bytes is refused
    // from 4100096 frames on, which is 1001 times 4096.
    if (s->frame_count_ / kMostFramesPerByte > static_cast<int64_t>(bytes.size()))
        return fail("its pages cannot hold the length they give");
    s->data_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    // path_ is still empty here, so this playback reads the bytes, and its own fail() prints
    // nothing; the error is reported below.
    auto p = s->open_playback();
    if (!p->decoder_) return fail("decoder error " + std::to_string(p->open_error_));
    const stb_vorbis_info info = stb_vorbis_get_info(p->decoder_);
    if (info.channels < 1 || info.sample_rate == 0 || info.sample_rate > 384000)
        return fail("unusable channels or sample rate");
    // The playback was made while channels_ was still 1, so it must be told as well: decode() and
    // take() go by its own copy.
    s->channels_ = p->channels_ = info.channels;
    const bool counted = s->frame_count_ == 0;
    if (counted) {
        // No page tells the length: count the frames by decoding once.
        p->frame_count_ = INT64_MAX;
        int64_t frames = 0;
        while (p->decode()) {
            frames += p->out_len_;
            p->out_pos_ = p->out_len_;
        }
        s->frame_count_ = frames;
    }
    if (s->frame_count_ <= 0) return fail("no samples");

    s->sample_rate_ = static_cast<int>(info.sample_rate);
    s->valid_ = true;
    // With the default limit of 524288 bytes, 131072 mono frames or 65536 stereo ones still fit.
    const size_t decoded_bytes = static_cast<size_t>(s->frame_count_) *
                                 static_cast<size_t>(std::min(s->channels_, 2)) * sizeof(float);
    // Counting has used the playback up, so it must go back to the first frame before it can fill
    // pcm_. If it cannot, the sound stays compressed. A limit of 0 holds nothing decoded, since
    // there is at least one frame here.
    if (decoded_bytes <= resident_bytes && (!counted || p->restart())) s->hold_decoded(*p);
    return s;
}

void AudioStreamOggVorbis::hold_decoded(OggVorbisPlayback& p) {
    const int kept = std::min(channels_, 2);
    auto pcm = std::make_shared<std::vector<float>>();
    pcm->reserve(static_cast<size_t>(frame_count_) * static_cast<size_t>(kept));
    // What decodes of the sound: a voice ends where a damaged sound stops decoding.
    for (int64_t frames = 0; frames < frame_count_ && p.decode(); p.out_pos_ = p.out_len_) {
        // Cuts the encoder's padding off the last block: a sound of 2500 frames in blocks of 1024
        // takes 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<int64_t>(p.out_len_, frame_count_ - frames));
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < kept; ++c)
                pcm->push_back(p.out_[c][i]);
        frames += n;
    }
    pcm_ = std::move(pcm);
    // The playback has its own reference to the bytes, so they last until it is destroyed.
    data_.reset();
}

std::shared_ptr<AudioStream> AudioStreamOggVorbis::share() const {
    // The copy shares the samples or bytes through their pointers. It takes the loop flag along
    // too, hence the reset.
    auto s = std::make_shared<AudioStreamOggVorbis>(*this);
    s->set_loop(false);
    return s;
}

std::unique_ptr<OggVorbisPlayback> AudioStreamOggVorbis::unopened_playback() const {
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<OggVorbisPlayback> p(new OggVorbisPlayback());
    p->name_ = get_name();
    p->path_ = path_;
    p->data_ = data_;
    p->channels_ = channels_;
    p->frame_count_ = frame_count_;
    // Makes the first read go through restart(), which opens the file and builds the decoder.
    p->rewind_ = true;
    return p;
}

std::unique_ptr<OggVorbisPlayback> AudioStreamOggVorbis::open_playback() const {
    auto p = unopened_playback();
    p->rewind_ = false;
    if (!p->restart()) p->fail("cannot be read again since it was loaded");
    return p;
}

// Null for an invalid stream, or when no decoder can be built over held bytes. A streamed file
// gives a playback even if it has since gone: that shows at the first read, as silence.
std::unique_ptr<AudioStreamPlayback> AudioStreamOggVorbis::instantiate_playback() const {
    if (!valid_) return nullptr;
    if (pcm_) return std::make_unique<PcmPlayback>(pcm_, std::min(channels_, 2));
    // A streamed file is opened at the first read: a stem nobody hears builds no decoder.
    if (is_streamed()) return unopened_playback();
    auto p = open_playback();
    if (!p->decoder_) {
        print_error("audio: '" + get_name() + "': decoder error " + std::to_string(p->open_error_));
        return nullptr;
    }
    return p;
}

// --- playback ---

OggVorbisPlayback::~OggVorbisPlayback() {
    close_decoder();
}

void OggVorbisPlayback::close_decoder() {
    if (decoder_) stb_vorbis_close(decoder_);
    decoder_ = nullptr;
}

bool OggVorbisPlayback::restart() {
    close_decoder();
    pending_.clear();
    pending_at_ = 0;
    data_at_ = 0;
    pages_ended_ = false;
    // out_ pointed into the decoder just closed. Equal positions make take() decode a new block
    // before it touches out_ again.
    out_len_ = out_pos_ = 0;
    pos_ = 0;
    owed_ = 0;
    rewind_ = false;
    // reported_ is left as it is, so a playback that fails again after a rewind prints no second
    // line.
    failed_ = false;
    open_error_ = 0;
    if (!path_.empty()) {
        in_.close();
        // Closing a file that is not open sets the fail bit, and an earlier read to the end leaves
        // its own bits.
        in_.clear();
        in_.open(path_, std::ios::binary);
        if (!in_) return false;
    }
    // The headers may take several pages: offer the decoder one more until they are whole.
    for (int pages = 0; pages < kMostHeaderPages && next_page(); ++pages) {
        int used = 0;
        // Nothing is consumed until the headers are whole, so each try offers pending_ again from
        // its first byte, one page longer. Any error but a lack of data is final.
        decoder_ = stb_vorbis_open_pushdata(pending_.data(), static_cast<int>(pending_.size()),
                                            &used, &open_error_, nullptr);
        if (decoder_) {
            pending_at_ = static_cast<size_t>(used);
            return true;
        }
        if (open_error_ != VORBIS_need_more_data) return false;
    }
    return false;
}

bool OggVorbisPlayback::next_page() {
    if (pages_ended_) return false;
    // Dropping what the decoder has taken keeps pending_ from growing with the length of the
    // sound. Bytes not yet taken stay in front of the new page.
    if (pending_at_ > 0) {
        pending_.erase(pending_.begin(),
                       pending_.begin() + static_cast<std::ptrdiff_t>(pending_at_));
        pending_at_ = 0;
    }
    if (data_) {
        const uint8_t* page = data_->data() + data_at_;
        const size_t left = data_->size() - data_at_;
        const size_t length = ogg_page_length(page, left);
        if (length == 0 || length > left || !ogg_page_is_sound(page, length)) {
            pages_ended_ = true;
            return false;
        }
        pending_.insert(pending_.end(), page, page + length);
        data_at_ += length;
        return true;
    }

    const size_t start = pending_.size();
    // Grows pending_ before it reads, so after a short read the tail is not real data; refuse()
    // cuts back to where the page began.
    auto take = [this](size_t n) {
        const size_t at = pending_.size();
        pending_.resize(at + n);
        in_.read(reinterpret_cast<char*>(pending_.data() + at), static_cast<std::streamsize>(n));
        return static_cast<size_t>(in_.gcount()) == n;
    };
    auto refuse = [this, start](const std::string& why) {
        pending_.resize(start);
        pages_ended_ = true;
        fail(why);
        return false;
    };
    if (!take(kOggPageHeaderBytes)) {
        // Not one byte read means the file ends between two pages, which is no damage in itself. A
        // partial header is a cut page.
        if (pending_.size() - start == kOggPageHeaderBytes && in_.gcount() == 0) {
            pending_.resize(start);  // the end of the file
            pages_ended_ = true;
            return false;
        }
        return refuse("ends within a page");
    }
    // Byte 26 of the header counts the entries of the segment table that follows, one byte each.
    // The page's length is known once that table is in: with 30 entries, 57 bytes are read before
    // it can be told.
    if (!take(pending_[start + 26])) return refuse("ends within a page");
    const size_t length = ogg_page_length(pending_.data() + start, pending_.size() - start);
    if (length == 0) return refuse("has lost its page structure");
    if (!take(length - (pending_.size() - start))) return refuse("ends within a page");
    if (!ogg_page_is_sound(pending_.data() + start, length)) return refuse("has a damaged page");
    return true;
}

bool OggVorbisPlayback::decode() {
    while (decoder_) {
        int channels = 0, samples = 0;
        float** out = nullptr;
        const int used = stb_vorbis_decode_frame_pushdata(
            decoder_, pending_.data() + pending_at_,
            static_cast<int>(pending_.size() - pending_at_), &channels, &out, &samples);
        pending_at_ += static_cast<size_t>(std::max(used, 0));
        // A frame with fewer channels than expected is passed over, as take() and hold_decoded()
        // index out_ by channels_.
        if (samples > 0 && out != nullptr && channels >= channels_) {
            out_ = out;
            out_len_ = samples;
            out_pos_ = 0;
            return true;
        }
        // Bytes used without samples are still progress, as with a new decoder's first frame, so
        // the loop tries again. A new page is fetched just when nothing was used.
        if (used <= 0 && !next_page()) break;
    }
    fail("ends before its length");
    return false;
}

int OggVorbisPlayback::take(float* stereo, int frames) {
    int done = 0;
    while (done < frames && pos_ < frame_count_) {
        // failed_ is tested again because decode() may set it. A streamed file then goes on with
        // silence, while held bytes end short.
        if (!failed_ && out_pos_ == out_len_ && !decode() && !failed_) break;
        // Stopping at frame_count_ keeps the encoder's padding from being heard.
        const int want = static_cast<int>(std::min<int64_t>(frames - done, frame_count_ - pos_));
        const int n = failed_ ? want : std::min(want, out_len_ - out_pos_);
        if (stereo) {
            float* dst = stereo + 2 * static_cast<size_t>(done);
            if (failed_) {
                std::fill(dst, dst + 2 * static_cast<size_t>(n), 0.0f);
            } else {
                const float* left = out_[0] + out_pos_;
                const float* right = out_[channels_ > 1 ? 1 : 0] + out_pos_;
                for (int i = 0; i < n; ++i) {
                    dst[2 * i] = left[i];
                    dst[2 * i + 1] = right[i];
                }
            }
        }
        if (!failed_) out_pos_ += n;
        done += n;
        pos_ += n;
    }
    return done;
}

int OggVorbisPlayback::read(float* stereo, int frames) {
    drop_owed();
    return take(stereo, frames);
}

int OggVorbisPlayback::skip(int frames) {
    // With a rewind pending, pos_ is out of date and the count starts from 0. After a seek back
    // from 5000 to 1000, skip(256) finds 1000 and leaves 1256 owed.
    const int64_t at = (rewind_ ? 0 : pos_) + owed_;
    const int n = static_cast<int>(std::clamp<int64_t>(frame_count_ - at, 0, std::max(frames, 0)));
    owed_ += n;
    return n;
}

void OggVorbisPlayback::drop_owed() {
    if (rewind_) {
        // restart() clears owed_, so the count is carried across it.
        const int64_t owed = owed_;
        rewind_ = false;
        if (!restart()) fail("cannot be read again since it was loaded");
        owed_ = owed;
    }
    // Vorbis frames lap into each other: the frames passed over are decoded and dropped.
    while (owed_ > 0) {
        const int n = take(nullptr, static_cast<int>(std::min<int64_t>(owed_, INT_MAX)));
        // Held bytes that ran out give 0, which would otherwise loop for ever.
        if (n == 0) break;
        owed_ -= n;
    }
    owed_ = 0;
}

bool OggVorbisPlayback::seek(int64_t frame) {
    if (frame < 0 || frame > frame_count_) return false;
    if (frame >= pos_ && decoder_ && !failed_ && !rewind_) {
        // Replaces what was owed rather than adding to it, as pos_ has not moved yet: at 1000 with
        // 500 owed, seek(1200) leaves 200. A failed or unopened playback takes the other branch
        // and tries the file from its start.
        owed_ = frame - pos_;
    } else {
        rewind_ = true;
        owed_ = frame;
    }
    return true;
}

void OggVorbisPlayback::fail(const std::string& why) {
    pages_ended_ = true;
    // Held bytes stop here without a message and without silence.
    if (path_.empty() || failed_) return;
    failed_ = true;
    if (reported_) return;
    reported_ = true;
    print_error("audio: '" + name_ + "' " + why + "; the rest of it plays as silence");
}

size_t OggVorbisPlayback::get_memory_bytes() const {
    size_t decoder = 0;
    if (decoder_) {
        const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
        decoder = info.setup_memory_required + info.temp_memory_required;
    }
    // Counts capacity, since erasing pages frees no storage.
    return sizeof(*this) + decoder + pending_.capacity();
}

}  // namespace engine
