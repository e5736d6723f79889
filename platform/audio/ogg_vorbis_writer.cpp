/*
 * Encodes interleaved float samples into an Ogg Vorbis file. Write fills the packet encoder's
 * planes chunk by chunk; the packets it yields pass through the toPages sink into the Ogg stream,
 * and finished pages go to the file. Open must succeed before Write, and Finish ends the stream,
 * flushes what is left and closes the file. The first failed write is remembered in the Encoder
 * and stops further output, and Abandon deletes a file whose stream was not completed.
 */
#include "platform/audio/ogg_vorbis_writer.hpp"

#include "platform/audio/vorbis_packet_encoder.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zen {
namespace {

// One logical stream per file: any serial number will do, and a fixed one gives the same bytes for
// the same samples.
constexpr int kOggSerial = 0x7a656e31;

}  // namespace

struct OggVorbisWriter::Encoder {
    std::filesystem::path file;
    std::FILE* out = nullptr;
    int channels = 0;
    bool ok = true;
    int error = 0;  // errno of the first failed write
    std::unique_ptr<VorbisPacketEncoder> vorbis;
    ogg_stream_state os;
    VorbisPacketEncoder::PacketSink toPages;

    Encoder() {
        ogg_stream_init(&os, kOggSerial);
        // The sink captures this, so an Encoder must stay at one address; moving the unique_ptr
        // that holds it is fine.
        toPages = [this](ogg_packet& op) {
            ogg_stream_packetin(&os, &op);
            ogg_page og;
            while (ogg_stream_pageout(&os, &og) != 0) WritePage(og);
        };
    }
    ~Encoder() {
        ogg_stream_clear(&os);
        if (out) std::fclose(out);
    }

    void WritePage(const ogg_page& og) {
        // After a failure later pages are dropped, so nothing is written past the gap and error
        // keeps the first errno.
        if (!ok) return;
        ok = std::fwrite(og.header, 1, std::size_t(og.header_len), out) == std::size_t(og.header_len) &&
             std::fwrite(og.body, 1, std::size_t(og.body_len), out) == std::size_t(og.body_len);
        if (!ok) error = errno;
    }
};

OggVorbisWriter::OggVorbisWriter(EncoderBuild build) : fast_(build == EncoderBuild::Fastest) {}

OggVorbisWriter::~OggVorbisWriter() { Abandon(); }

void OggVorbisWriter::Abandon() {
    if (!e_) return;
    // The path is copied because the reset destroys it with the Encoder; the reset also closes the
    // file before it is removed.
    const std::filesystem::path file = e_->file;
    e_.reset();
    std::error_code ec;
    // The error_code overloads report failure without throwing, which matters because the
    // destructor runs this.
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
}

bool OggVorbisWriter::Open(const std::filesystem::path& file, int channels, int sampleRate, double quality,
                           std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (e_) return fail("a file is open already");
    if (channels <= 0 || sampleRate <= 0) return fail("cannot encode sound without channels or a sample rate");
    auto vorbis = fast_ ? VorbisPacketEncoder::Create() : VorbisPacketEncoder::CreatePortable();
    auto e = std::make_unique<Encoder>();
    e->file = file;
    e->channels = channels;
    // The headers wait in the stream until the file exists: their page is written below.
    auto headers = [&e](ogg_packet& op) { ogg_stream_packetin(&e->os, &op); };
    // The encoder starts before the file is opened, so a refused format leaves an existing file
    // untouched.
    if (!vorbis->Start(channels, sampleRate, static_cast<float>(std::clamp(quality, 0.0, 1.0)), "zentrova import",
                       headers))
        return fail("the Vorbis encoder does not take " + std::to_string(channels) + " channels at " +
                    std::to_string(sampleRate) + " Hz");
    e->vorbis = std::move(vorbis);
    e->out = std::fopen(file.c_str(), "wb");
    if (!e->out) return fail("cannot write " + file.string() + ": " + std::strerror(errno));
    std::setvbuf(e->out, nullptr, _IOFBF, 1 << 16);
    // Earlier returns leave e_ empty, so Open can be tried again; from here on an unfinished file
    // is removed on destruction.
    e_ = std::move(e);
    // The audio starts on a page of its own.
    ogg_page og;
    while (ogg_stream_flush(&e_->os, &og) != 0) e_->WritePage(og);
    return e_->ok || Failed(reason);
}

void OggVorbisWriter::Encode(int frames) { e_->vorbis->Wrote(frames, e_->toPages); }  // 0: the end of the stream

bool OggVorbisWriter::Write(std::span<const float> interleaved, std::string* reason) {
    if (!e_) {
        if (reason) *reason = "no file is open";
        return false;
    }
    Encoder& e = *e_;
    const std::size_t channels = static_cast<std::size_t>(e.channels);
    // An incomplete last frame is dropped by the division. With two channels, 5000 samples make
    // 2500 frames, encoded as chunks of 1024, 1024 and 452.
    const std::size_t frames = interleaved.size() / channels;
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < frames && e.ok; at += kChunk) {
        const std::size_t n = std::min(kChunk, frames - at);
        float** planes = e.vorbis->Buffer(static_cast<int>(n));
        const float* src = interleaved.data() + at * channels;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < channels; ++c) {
                const float s = src[i * channels + c];
                // std::clamp would let a NaN through, so finiteness is tested first; an infinity
                // becomes 0, not full scale.
                planes[c][i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            }
        Encode(static_cast<int>(n));
    }
    return e.ok || Failed(reason);
}

bool OggVorbisWriter::Finish(std::string* reason) {
    if (!e_) {
        if (reason) *reason = "no file is open";
        return false;
    }
    Encoder& e = *e_;
    if (e.ok) Encode(0);
    ogg_page og;
    while (e.ok && ogg_stream_flush(&e.os, &og) != 0) e.WritePage(og);
    // Earlier fwrite calls may only have filled the 64 KiB buffer, so a full disk can first show
    // up here.
    if (e.ok && std::fflush(e.out) != 0) {
        e.ok = false;
        e.error = errno;
    }
    if (!e.ok) return Failed(reason);  // the destructor removes the file
    const bool closed = std::fclose(e.out) == 0;
    // Cleared even when fclose failed, so that ~Encoder does not close the stream a second time.
    e.out = nullptr;
    if (!closed) {
        e.error = errno;
        // Failed reads the path and errno from e_, so it has to run before Abandon destroys it.
        Failed(reason);
        Abandon();
        return false;
    }
    // A plain reset, not Abandon, so the finished file stays on disk.
    e_.reset();
    return true;
}

bool OggVorbisWriter::Failed(std::string* reason) {
    if (reason) *reason = "writing " + e_->file.string() + " failed: " + std::strerror(e_->error);
    return false;
}

}  // namespace zen
