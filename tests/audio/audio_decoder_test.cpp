// Decoding every supported container, and refusing damaged files without crashing.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_decoder.hpp"
#include "platform/core/log.hpp"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// Makes its own input: libsndfile writes a sine or a long noisy tone to a temporary file, and
// AudioDecoder reads it back whole, from memory, as a stream or only from its start. Good files
// are checked for rate, channels, length and samples; damaged ones, made by cutting or editing
// good bytes, must yield no result and exactly one error line naming the input. Streamed and
// sliced decodes are held to exact sample equality.
struct Format {
    const char* ext;
    int format;
    int rate, channels;
    // Allows a looser length check, since a lossy encoder may add padding.
    bool lossy;
};

// The damage test takes wav, flac and ogg by index 0, 1 and 2, so their order matters. Rates and
// channel counts vary so that a decoder assuming fixed values fails.
const Format kFormats[] = {
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, false},
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, false},
    {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 2, true},
    {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, true},
};

// Which formats can be written depends on how libsndfile was built, MP3 above all, so the
// table-driven tests ask first and skip what is not available.
bool Writable(const Format& f) {
    SF_INFO info{};
    info.samplerate = f.rate;
    info.channels = f.channels;
    info.format = f.format;
    return sf_format_check(&info) != 0;
}

// Two seconds of a 0.5-amplitude 441 Hz sine, written with libsndfile.
fs::path WriteSine(const Format& f, const std::string& stem) {
    // The stem keeps the tests apart and the process id keeps test processes running at the same
    // time apart.
    fs::path path = fs::temp_directory_path() / (stem + "_" + std::to_string(::getpid()) + "." + f.ext);
    SF_INFO info{};
    info.samplerate = f.rate;
    info.channels = f.channels;
    info.format = f.format;
    SNDFILE* out = sf_open(path.string().c_str(), SFM_WRITE, &info);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the path is returned without a finished file behind it.
    EXPECT_NE(out, nullptr) << sf_strerror(nullptr);
    if (!out) return path;
    const int frames = 2 * f.rate;
    std::vector<float> s(std::size_t(frames * f.channels));
    // Every channel gets the same value, which lets the peak check look at channel 0 alone.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < f.channels; ++c)
            s[std::size_t(i * f.channels + c)] = 0.5f * float(std::sin(2 * std::numbers::pi * 441.0 * i / f.rate));
    sf_writef_float(out, s.data(), frames);
    sf_close(out);
    return path;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioDecoder, DecodesEachContainerWithItsRateChannelsAndLength) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.ext);
        if (!Writable(f)) {
            std::printf("libsndfile here cannot write %s; not checked\n", f.ext);
            continue;
        }
        fs::path p = WriteSine(f, "zen_decode");
        auto clip = AudioDecoder::DecodeFile(p);
        fs::remove(p);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), f.rate);
        EXPECT_EQ(clip->channels(), f.channels);
        // Lossy codecs may pad by an encoder frame or so.
        EXPECT_NEAR(clip->length(), 2.0, f.lossy ? 0.06 : 1e-9);
        // The peak shows that samples come out at the right scale and are not silent. At 22050 Hz
        // a period is 50 samples, so the sample nearest the crest reaches 0.5 × sin(86.4°), about
        // 0.499; the rest of the tolerance is for lossy codecs.
        float peak = 0;
        for (std::int64_t i = 0; i < clip->samples(); ++i) peak = std::max(peak, std::fabs(clip->Sample(i, 0)));
        EXPECT_NEAR(peak, 0.5f, 0.05f);
    }
}

TEST(AudioDecoder, DamagedInputGivesNoClipAndAnErrorLine) {
    fs::path wav = WriteSine(kFormats[0], "zen_damage");
    fs::path flac = WriteSine(kFormats[1], "zen_damage");
    fs::path ogg = WriteSine(kFormats[2], "zen_damage");
    auto wavBytes = ReadBytes(wav), flacBytes = ReadBytes(flac), oggBytes = ReadBytes(ogg);
    fs::remove(wav);
    fs::remove(flac);
    fs::remove(ogg);
    // Takes the bytes by value, so each case cuts its own copy; `keep` is the share of the file
    // that stays, from the front.
    auto cut = [](std::vector<std::uint8_t> b, double keep) {
        b.resize(std::size_t(double(b.size()) * keep));
        return b;
    };
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> noise(5000);
    for (auto& b : noise) b = std::uint8_t(rng());
    std::vector<std::uint8_t> badHeader = wavBytes;
    // A WAV header holds the channel count as a 16-bit number in bytes 22 and 23, so both are
    // cleared.
    badHeader[22] = 0;  // channel count 0
    badHeader[23] = 0;
    std::vector<std::uint8_t> oggWithoutLastPage = oggBytes;
    // Every Ogg page begins with "OggS", so searching backwards meets the last page first.
    // Starting 4 bytes before the end keeps the comparison inside the buffer.
    for (std::size_t i = oggBytes.size() - 4; i > 0; --i) {
        if (std::memcmp(oggBytes.data() + i, "OggS", 4) == 0) {
            oggWithoutLastPage.resize(i);  // ends cleanly between pages, but before the last
            break;
        }
    }
    struct Case {
        // Also passed to the decoder as the clip's name, and so expected in the error line.
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases{
        {"empty", {}},
        {"noise", noise},
        {"wav header only", cut(wavBytes, 44.0 / double(wavBytes.size()))},
        {"wav cut in its data", cut(wavBytes, 0.6)},
        {"wav with zero channels", badHeader},
        {"flac cut in its frames", cut(flacBytes, 0.5)},
        {"ogg cut before its last page", cut(oggBytes, 0.9)},
        {"ogg cut in half", cut(oggBytes, 0.5)},
        {"ogg cut near its start", cut(oggBytes, 0.3)},
        {"ogg without its last page", oggWithoutLastPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count of one error from including earlier cases.
        LogCapture log;
        EXPECT_EQ(AudioDecoder::DecodeMemory(c.bytes, c.name), nullptr);
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
    }
    LogCapture log;
    EXPECT_EQ(AudioDecoder::DecodeFile(fs::temp_directory_path() / "zen_no_such_file.ogg"), nullptr);
    EXPECT_TRUE(log.Contains("zen_no_such_file.ogg"));
}

// A streamed decode reads the file in place and hands out the samples piece by piece: together
// they are exactly the samples of a whole decode, and damaged files are refused just the same.
TEST(AudioDecoder, StreamingGivesTheSamplesOfAWholeDecodeAndRefusesDamage) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.ext);
        if (!Writable(f)) continue;
        const fs::path p = WriteSine(f, "zen_stream");
        const auto clip = AudioDecoder::DecodeFile(p);
        std::vector<float> streamed;
        const auto facts = AudioDecoder::StreamFile(p, [&](std::span<const float> chunk) {
            streamed.insert(streamed.end(), chunk.begin(), chunk.end());
        });
        // Read before the file is removed, because the shortened copy below is made from these
        // bytes.
        const auto bytes = ReadBytes(p);
        fs::remove(p);
        ASSERT_TRUE(clip);
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->frequency, f.rate);
        EXPECT_EQ(facts->channels, f.channels);
        EXPECT_EQ(facts->frames, clip->samples());
        // Chunks hold interleaved samples, so the total is frames times channels. The sizes must
        // agree before the comparison below, which reads as many values from the clip as were
        // streamed.
        ASSERT_EQ(streamed.size(), std::size_t(clip->samples() * clip->channels()));
        EXPECT_TRUE(std::equal(streamed.begin(), streamed.end(), clip->data()));
        // Cut short: refused with a line naming the file, whichever way the file is read.
        const fs::path cut = fs::temp_directory_path() / ("zen_stream_cut_" + std::to_string(::getpid()) + "." + f.ext);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is decoded. A file of 1000 bytes is cut to 600.
        std::ofstream(cut, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() * 6 / 10));
        LogCapture log;
        EXPECT_FALSE(AudioDecoder::StreamFile(cut, [](std::span<const float>) {}));
        fs::remove(cut);
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(cut.filename().string()), std::string::npos) << errors[0];
    }
    LogCapture log;
    // A folder exists but cannot be streamed, so it must be refused with its own reason.
    EXPECT_FALSE(AudioDecoder::StreamFile(fs::temp_directory_path(), [](std::span<const float>) {}));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// A long Vorbis song is decoded in slices on several threads; every sample must equal a plain
// front-to-back decode, or the music would click or slip at the slice edges.
TEST(AudioDecoder, LongVorbisDecodedInSlicesEqualsAPlainDecode) {
    const fs::path path = fs::temp_directory_path() / ("zen_long_" + std::to_string(::getpid()) + ".ogg");
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(path.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    const int frames = 90 * info.samplerate;  // long enough for several slices
    std::vector<float> s(std::size_t(frames) * 2);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (int i = 0; i < frames; ++i) {
        // The pitch term changes with every sample and noise is added, so a slice placed at the
        // wrong offset shows up; a steady sine could still match after slipping by whole periods.
        const float tone = 0.4f * float(std::sin(2 * std::numbers::pi * (220.0 + i % 5000) * i / info.samplerate));
        s[std::size_t(i) * 2] = tone + noise(rng);
        // Inverted and with its own noise, so swapped channels would be noticed too.
        s[std::size_t(i) * 2 + 1] = -tone + noise(rng);
    }
    sf_writef_float(out, s.data(), frames);
    sf_close(out);

    // The reference comes from libsndfile directly, with one handle and one read from front to
    // back.
    SF_INFO readInfo{};
    SNDFILE* in = sf_open(path.string().c_str(), SFM_READ, &readInfo);
    ASSERT_NE(in, nullptr);
    sf_command(in, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::vector<float> plain(std::size_t(readInfo.frames) * 2);
    ASSERT_EQ(sf_readf_float(in, plain.data(), readInfo.frames), readInfo.frames);
    sf_close(in);

    auto clip = AudioDecoder::DecodeFile(path);
    // A preview's quick start: only the first 5 s, the same samples as the whole decode.
    auto head = AudioDecoder::DecodeFile(path, "head", 5.0);
    fs::remove(path);
    ASSERT_TRUE(clip);
    // Checked before the loop, which indexes the clip by the reference's length.
    ASSERT_EQ(clip->samples(), readInfo.frames);
    // Differences are counted, not expected one by one, so a bad decode gives one failure and not
    // millions. The comparison is exact, with no tolerance.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differing += clip->data()[i] != plain[i];
    EXPECT_EQ(differing, 0u);
    ASSERT_TRUE(head);
    // 5 s at 22050 Hz is 110250 frames, so 220500 values are compared below.
    ASSERT_EQ(head->samples(), 5 * info.samplerate);
    differing = 0;
    for (std::size_t i = 0; i < std::size_t(head->samples()) * 2; ++i) differing += head->data()[i] != plain[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace zen::test
