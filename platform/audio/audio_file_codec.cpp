#include "platform/audio/audio_file_codec.hpp"

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zen {
namespace {

// One logical stream per file: any serial number will do, and a fixed one gives the same bytes for
// the same samples.
constexpr int kOggSerial = 0x7a656e31;

}  // namespace

std::optional<AudioFileFacts> AudioFileCodec::Probe(const std::filesystem::path& file, std::string* reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (reason) *reason = "not a regular file";
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
    if (!snd) {
        if (reason) *reason = std::string("not a sound file this game can read (") + sf_strerror(nullptr) + ")";
        return std::nullopt;
    }
    AudioFileFacts facts;
    facts.frames = info.frames;
    facts.sampleRate = info.samplerate;
    facts.channels = info.channels;
    facts.oggVorbis = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG &&
                      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
    sf_close(snd);
    if (facts.sampleRate <= 0 || facts.channels <= 0) {
        if (reason) *reason = "the file names no sample rate or channels";
        return std::nullopt;
    }
    return facts;
}

bool AudioFileCodec::WriteOggVorbis(const std::filesystem::path& file, std::span<const float> interleaved,
                                    int channels, int sampleRate, double quality, std::string* reason,
                                    const std::function<void(double)>& progress) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (channels <= 0 || sampleRate <= 0) return fail("cannot encode sound without channels or a sample rate");
    // Straight into the encoder: its analysis buffer is filled from the caller's samples, with no
    // copy of the song in between.
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, static_cast<float>(std::clamp(quality, 0.0, 1.0))) != 0) {
        vorbis_info_clear(&vi);
        return fail("the Vorbis encoder does not take " + std::to_string(channels) + " channels at " +
                    std::to_string(sampleRate) + " Hz");
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        vorbis_info_clear(&vi);
        return fail("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "zentrova import");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kOggSerial);
    ogg_page og;
    ogg_packet op;
    bool ok = true;
    auto writePage = [&] {
        ok = ok && std::fwrite(og.header, 1, std::size_t(og.header_len), out) == std::size_t(og.header_len) &&
             std::fwrite(og.body, 1, std::size_t(og.body_len), out) == std::size_t(og.body_len);
    };
    {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        // The audio starts on a page of its own.
        while (ogg_stream_flush(&os, &og) != 0) writePage();
    }
    const std::size_t frames = interleaved.size() / std::size_t(channels);
    constexpr std::size_t kChunk = 1024;
    const float* src = interleaved.data();
    for (std::size_t at = 0; ok;) {
        const std::size_t n = std::min(kChunk, frames - at);
        if (n > 0) {
            float** planes = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) {
                    const float s = src[(at + i) * std::size_t(channels) + std::size_t(c)];
                    planes[c][i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
                }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0: the end of the stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) writePage();
            }
        }
        if (n == 0) break;
        at += n;
        if (progress && (at / kChunk) % 64 == 0) progress(double(at) / double(frames));
    }
    while (ok && ogg_stream_flush(&os, &og) != 0) writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) {
        const int err = errno;
        std::fclose(out);
        return fail("writing " + file.string() + " failed: " + std::strerror(err));
    }
    if (std::fclose(out) != 0) return fail("writing " + file.string() + " failed: " + std::strerror(errno));
    if (progress) progress(1.0);
    return true;
}

}  // namespace zen
