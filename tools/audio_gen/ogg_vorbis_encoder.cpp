// The only user of libvorbis's encoder: the game itself reads Ogg Vorbis with its own decoder.
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/audio_gen/sound_writer.h"

namespace audio_gen {

namespace {

// Samples handed to the encoder at a time.
constexpr int kChunkSamples = 4096;
// Every file is one logical stream; a fixed serial keeps the output the same at every build.
constexpr int kSerial = 0x68697473;

// The encoder's state, released in the order libvorbis asks for.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool start(int rate, float quality) {
        if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) return false;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kSerial);
        started = true;
        return true;
    }
};

void append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves the blocks the encoder has finished into pages.
void drain(Encoder& e, std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0)
                append(out, page);
        }
    }
}

}  // namespace

std::vector<uint8_t> encode_ogg_vorbis(const Buffer& mono, int rate, float quality) {
    Encoder e;
    if (!e.start(rate, quality)) return {};
    vorbis_comment_add_tag(&e.comment, "ENCODER", "hitstand audio_gen");

    std::vector<uint8_t> out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end their own page, so the sound starts on a page of its own.
    while (ogg_stream_flush(&e.stream, &page) != 0)
        append(out, page);

    for (size_t at = 0; at < mono.size(); at += kChunkSamples) {
        const int n = static_cast<int>(std::min<size_t>(kChunkSamples, mono.size() - at));
        float* into = vorbis_analysis_buffer(&e.dsp, n)[0];
        for (int i = 0; i < n; ++i)
            into[i] = std::clamp(mono[at + static_cast<size_t>(i)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, n);
        drain(e, out);
    }
    // The end: the encoder pads the last block, and gives the last page the granule position
    // of the last real sample, which tells a decoder to drop the padding.
    vorbis_analysis_wrote(&e.dsp, 0);
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0)
        append(out, page);
    return out;
}

}  // namespace audio_gen
