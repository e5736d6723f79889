/*
 * Turns a StereoBuffer into the bytes of a complete audio file, returned in a string. EncodeOgg
 * feeds the samples to libvorbis in blocks, passes the resulting packets to libogg and appends
 * each finished page to the result. EncodeWav writes a 44-byte header followed by interleaved
 * 16-bit samples. Both read left and right with the same index, so each channel must hold at least
 * Frames() samples.
 */
#include "tools/songgen/audio_file_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zen::tools {

std::string AudioFileWriter::EncodeOgg(const StereoBuffer& buffer, float quality, std::uint32_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, buffer.sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder rejected the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "zentrova songgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the serial within 31 bits, so the int passed on is not negative.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));

    std::string out;
    ogg_page og;
    ogg_packet op;
    auto writePage = [&](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<std::size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<std::size_t>(p.body_len));
    };
    {
        // The three Vorbis headers must come first and in this order. Flushing them closes their
        // page, so audio data starts on a fresh one.
        ogg_packet header, headerComm, headerCode;
        vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &headerComm);
        ogg_stream_packetin(&os, &headerCode);
        while (ogg_stream_flush(&os, &og) != 0) writePage(og);
    }
    const std::size_t frames = buffer.Frames();
    const std::size_t block = 4096;
    bool eos = false;
    // For 10000 frames the counts are 4096, 4096, 1808 and then 0; the zero-length write tells the
    // encoder that the input has ended. An empty buffer goes straight to that step.
    for (std::size_t pos = 0; !eos;) {
        std::size_t count = std::min(block, frames - pos);
        if (count == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** in = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            std::copy_n(buffer.left.data() + pos, count, in[0]);
            std::copy_n(buffer.right.data() + pos, count, in[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(count));
            pos += count;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Input is finished but no page carried the end flag, so write what is left and stop, or
        // the loop would not end.
        if (count == 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0) writePage(og);
            eos = true;
        }
    }
    // Teardown runs from the dependent objects back to vorbis_info, which libvorbis wants cleared
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string AudioFileWriter::EncodeWav(const StereoBuffer& buffer) {
    const std::uint32_t frames = static_cast<std::uint32_t>(buffer.Frames());
    // Two channels of two bytes each make 4 bytes per frame.
    const std::uint32_t dataBytes = frames * 4;
    std::string out;
    // Bytes go out lowest first by shifting, so the file is little-endian on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte prefix: 36 further header bytes plus the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<std::uint32_t>(buffer.sampleRate));
    u32(static_cast<std::uint32_t>(buffer.sampleRate) * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (float s : {buffer.left[i], buffer.right[i]}) {
            // Clamping before scaling prevents wrap-around: 1.5 becomes 32767, and -1.0 becomes
            // -32767.
            auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            u16(static_cast<std::uint16_t>(v));
        }
    }
    return out;
}

}  // namespace zen::tools
