// Writing sound as Ogg Vorbis piece by piece: the file reads back as the same sound (every channel
// in its place, exactly as long) from either build of the encoder, samples out of range or not finite
// never reach the stream, and a file that cannot be written is reported and not left half written.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_decoder.hpp"
#include "platform/audio/audio_file_codec.hpp"
#include "platform/audio/ogg_vorbis_writer.hpp"
#include "platform/audio/vorbis_packet_encoder.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {
namespace {

// Channel c holds a sine of its own (330, 550, 770 ... Hz), so a channel out of place shows.
double Tone(int channel, std::int64_t frame, int rate) {
    return 0.6 * std::sin(2 * std::numbers::pi * (330.0 + 220.0 * channel) * double(frame) / rate);
}

// Correlation of channel `a` of the clip with the tone of channel `b` over the middle of the clip.
double Match(const AudioClip& clip, int a, int b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::int64_t i = clip.samples() / 10; i < clip.samples() * 9 / 10; ++i) {
        const double x = clip.Sample(i, a), y = Tone(b, i, clip.frequency());
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return ab / std::sqrt(aa * bb + 1e-30);
}

TEST(OggVorbisWriter, ReadsBackAsTheSameSound) {
    struct Case {
        int rate, channels;
        OggVorbisWriter::EncoderBuild build;
    } cases[] = {{44100, 2, OggVorbisWriter::EncoderBuild::Fastest},
                 {22050, 1, OggVorbisWriter::EncoderBuild::Fastest},
                 {48000, 3, OggVorbisWriter::EncoderBuild::Fastest},
                 {44100, 2, OggVorbisWriter::EncoderBuild::Portable},
                 {48000, 3, OggVorbisWriter::EncoderBuild::Portable}};
    testing::TempFolder dir;
    for (const auto& c : cases) {
        const bool fast = c.build == OggVorbisWriter::EncoderBuild::Fastest;
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                     (fast ? "fastest" : "portable") + " build");
        const std::int64_t frames = c.rate * 3 + 123;  // not a whole number of encoder blocks
        std::vector<float> x(std::size_t(frames * c.channels));
        for (std::int64_t i = 0; i < frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch) x[std::size_t(i * c.channels + ch)] = float(Tone(ch, i, c.rate));
        // Single samples far out of range and not finite: clipped to full scale and silenced.
        for (std::size_t i = 0; i < x.size(); i += 4999) x[i] = (i / 4999) % 3 == 0 ? NAN : (i / 4999) % 3 == 1 ? 40.0f : -INFINITY;
        const auto file = dir / ("out_" + std::to_string(c.rate) + (fast ? "_fast" : "") + ".ogg");
        std::string why;
        OggVorbisWriter writer(c.build);
        ASSERT_TRUE(writer.Open(file, c.channels, c.rate, 0.4, &why)) << why;
        // Pieces of any length, as a decoder delivers them.
        for (std::size_t at = 0, piece = 1; at < std::size_t(frames); at += piece, piece = piece * 3 + 1) {
            const std::size_t n = std::min<std::size_t>(piece, std::size_t(frames) - at);
            ASSERT_TRUE(writer.Write(std::span(x).subspan(at * c.channels, n * c.channels), &why)) << why;
        }
        ASSERT_TRUE(writer.Finish(&why)) << why;
        const auto facts = AudioFileCodec::Probe(file, &why);
        ASSERT_TRUE(facts) << why;
        EXPECT_TRUE(facts->oggVorbis);
        EXPECT_EQ(facts->frames, frames);
        const auto clip = AudioDecoder::DecodeFile(file);
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), frames);
        float peak = 0;
        for (std::int64_t i = 0; i < clip->samples() * c.channels; ++i) {
            ASSERT_TRUE(std::isfinite(clip->data()[i])) << "sample " << i;
            peak = std::max(peak, std::fabs(clip->data()[i]));
        }
        EXPECT_LT(peak, 1.3f);  // a clipped sample rings a little, a sample of 40 would be far louder
        for (int a = 0; a < c.channels; ++a)
            for (int b = 0; b < c.channels; ++b)
                if (a == b) {
                    EXPECT_GT(Match(*clip, a, b), 0.98) << "channel " << a;
                } else {
                    EXPECT_LT(std::fabs(Match(*clip, a, b)), 0.1) << "channel " << a << " holds " << b;
                }
    }
}

// The faster build is the one used wherever the processor runs it: were it left out of the build, or
// its check wrong, imports would quietly take a quarter longer.
TEST(OggVorbisWriter, TheFasterEncoderIsUsedWhereTheProcessorRunsIt) {
#if defined(__x86_64__)
    const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    const bool runs = false;
#endif
    EXPECT_STREQ(VorbisPacketEncoder::Create()->Build(), runs ? "avx2" : "portable");
    EXPECT_STREQ(VorbisPacketEncoder::CreatePortable()->Build(), "portable");
    EXPECT_EQ(VorbisPacketEncoder::CreateFast() != nullptr, runs);
}

TEST(OggVorbisWriter, WhatCannotBeWrittenIsReportedAndAnUnfinishedFileRemoved) {
    testing::TempFolder dir;
    const std::vector<float> x(4410 * 2, 0.1f);
    std::string why;
    {
        OggVorbisWriter writer;
        EXPECT_FALSE(writer.Open(dir / "missing" / "out.ogg", 2, 44100, 0.4, &why));
        EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
        why.clear();
        EXPECT_FALSE(writer.Open(dir / "out.ogg", 0, 44100, 0.4, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(writer.Write(x, &why)) << "nothing is open";
    }
    {
        OggVorbisWriter writer;
        ASSERT_TRUE(writer.Open(dir / "cut.ogg", 2, 44100, 0.4, &why)) << why;
        ASSERT_TRUE(writer.Write(x, &why)) << why;
    }  // never finished: no stream that ends short is left behind
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.ogg"));
}

}  // namespace
}  // namespace zen::test
