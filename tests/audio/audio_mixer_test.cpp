// Channel behaviour of the mixer: lengths at any pitch and rate, loops, volume, pause, seek,
// sample-exact scheduled starts and stale voice ids.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/audio_decoder.hpp"
#include "tests/audio/headless_rig.hpp"

namespace zen::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<AudioClip> ConstantClip(double seconds, int rate, float value = 0.5f) {
    return AudioClip::FromSamples("dc", rate, 1, std::vector<float>(std::size_t(seconds * rate), value));
}

// Runs the rig while recording, then hands back the first output channel.
struct Recording {
    // ctest runs the cases of this file in parallel processes: every recording gets its own file.
    explicit Recording(AudioOptions o = {})
        : path(std::filesystem::temp_directory_path() /
               ("zen_mixer_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".wav")) {
        o.recordPath = path.string();
        rig = std::make_unique<HeadlessRig>(o);
    }
    std::vector<float> Finish() {
        rig.reset();
        auto clip = AudioDecoder::DecodeFile(path);
        std::filesystem::remove(path);
        std::vector<float> left;
        if (clip)
            for (std::int64_t i = 0; i < clip->samples(); ++i) left.push_back(clip->Sample(i, 0));
        return left;
    }
    static inline int counter = 0;
    std::filesystem::path path;
    std::unique_ptr<HeadlessRig> rig;
};

std::int64_t CountAbove(const std::vector<float>& s, float level) {
    std::int64_t n = 0;
    for (float v : s) n += std::fabs(v) > level;
    return n;
}

TEST(AudioMixer, OneShotLastsItsLengthOverPitchAtAnyClipRate) {
    struct Case {
        int rate;
        float pitch;
        std::int64_t frames;  // device frames at 48 kHz
        int tolerance;
    };
    const Case cases[] = {
        {48000, 1.0f, 48000, 0},   // direct copy, sample exact
        {44100, 1.0f, 48000, 3},   // rate conversion only
        {48000, 2.0f, 24000, 3},
        {22050, 0.5f, 96000, 3},
        {44100, 1.3f, 36923, 3},
        {48000, 17.8f, 2697, 3},  // the song's rate deep into an endless run
        {44100, 40.f, 1200, 3},
        {48000, 200.f, 240, 3},   // past the resampler's own range: every other clip frame
        {44100, 1000.f, 48, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz at pitch " << c.pitch);
        Recording r;
        HeadlessRig& rig = *r.rig;
        VoiceId v = rig.mixer.CreateVoice();
        rig.mixer.SetClip(v, ConstantClip(1.0, c.rate));
        rig.mixer.SetPitch(v, c.pitch, rig.clock());
        rig.Step(kFrame, [&] { rig.mixer.Play(v, rig.clock()); });
        int guard = 0;
        while (rig.mixer.isPlaying(v) && ++guard < 1000) rig.Step(kFrame);
        for (int i = 0; i < 3; ++i) rig.Step(kFrame);
        EXPECT_FALSE(rig.mixer.isPlaying(v));
        EXPECT_EQ(rig.mixer.time(v), 0.0);
        EXPECT_NEAR(double(CountAbove(r.Finish(), 0.25f)), double(c.frames), c.tolerance);
    }
}

TEST(AudioMixer, LoopVolumeMasterAndPauseShapeTheOutput) {
    Recording r;
    HeadlessRig& rig = *r.rig;
    VoiceId v = rig.mixer.CreateVoice();
    rig.mixer.SetClip(v, ConstantClip(0.5, 48000, 0.8f));
    rig.mixer.SetLoop(v, true);
    rig.mixer.SetVolume(v, 3.f);  // clamped to 1
    EXPECT_EQ(rig.mixer.volume(v), 1.f);
    rig.Step(kFrame, [&] { rig.mixer.Play(v, rig.clock()); });
    for (int i = 0; i < 89; ++i) rig.Step(kFrame);  // 1.5 s: three times round the loop
    EXPECT_TRUE(rig.mixer.isPlaying(v));
    EXPECT_NEAR(rig.mixer.time(v), 0.0, 1e-9);  // exactly at a loop boundary
    rig.mixer.SetMasterVolume(0.5f);
    for (int i = 0; i < 30; ++i) rig.Step(kFrame);
    rig.Step(kFrame, [&] { rig.mixer.Pause(v, rig.clock()); });
    double pausedAt = rig.mixer.time(v);
    for (int i = 0; i < 30; ++i) rig.Step(kFrame);
    EXPECT_FALSE(rig.mixer.isPlaying(v));
    EXPECT_EQ(rig.mixer.time(v), pausedAt);
    rig.Step(kFrame, [&] {
        rig.mixer.UnPause(v, rig.clock());
        rig.mixer.SetVolume(v, 0.25f);
    });
    for (int i = 0; i < 30; ++i) rig.Step(kFrame);
    EXPECT_TRUE(rig.mixer.isPlaying(v));
    rig.mixer.SetVolume(v, -1.f);
    EXPECT_EQ(rig.mixer.volume(v), 0.f);
    std::vector<float> out = r.Finish();
    ASSERT_EQ(out.size(), std::size_t(182 * 800));
    EXPECT_NEAR(out[48000], 0.8f, 1e-6);          // looping at full volume
    EXPECT_NEAR(out[84000], 0.4f, 1e-6);          // master at one half
    EXPECT_NEAR(out[out.size() - 1], 0.1f, 1e-6);  // voice at a quarter, master at a half
    // Silent only while paused: the frame that pauses and the 30 after it, less the 5 ms over
    // which the pause fades out; the frame that resumes already sounds.
    std::int64_t silent = 0;
    for (float x : out) silent += x == 0.f;
    EXPECT_EQ(silent, 31 * 800 - 240);
}

TEST(AudioMixer, PauseResumeStopAndFrozenClockFadeInsteadOfClicking) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "clock-locked" : "plain");
        Recording r;
        HeadlessRig& rig = *r.rig;
        VoiceId v = rig.mixer.CreateVoice();
        rig.mixer.SetClip(v, SineClip(5.0, 441.0, 48000, 0.5f));
        rig.mixer.SetClockLocked(v, locked);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) rig.Step(kFrame);
        };
        rig.Step(kFrame, [&] { rig.mixer.Play(v, rig.clock()); });
        frames(17);
        rig.Step(kFrame, [&] { rig.mixer.Pause(v, rig.clock()); });
        frames(10);
        rig.Step(kFrame, [&] { rig.mixer.UnPause(v, rig.clock()); });
        frames(13);
        rig.Step(kFrame, [&] { rig.timeScale = 0; });
        frames(5);
        rig.Step(kFrame, [&] { rig.timeScale = 1; });
        frames(11);
        rig.Step(kFrame, [&] { rig.mixer.Stop(v); });
        frames(3);
        std::vector<float> out = r.Finish();
        // A 0.5 sine at 441 Hz moves at most 0.029 per sample; a hard cut would jump by up to 0.5.
        float worst = 0;
        for (std::size_t i = 1; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - out[i - 1]));
        EXPECT_LT(worst, 0.04f);
    }
}

TEST(AudioMixer, SeekStopAndPlayStartWhereAsked) {
    HeadlessRig rig;
    VoiceId v = rig.mixer.CreateVoice();
    rig.mixer.SetClip(v, ConstantClip(2.0, 44100));
    rig.mixer.SetTime(v, 1.5, rig.clock());
    EXPECT_DOUBLE_EQ(rig.mixer.time(v), 1.5);
    rig.Step(kFrame, [&] { rig.mixer.Play(v, rig.clock()); });  // starts at 1.5 s
    for (int i = 0; i < 40; ++i) rig.Step(kFrame);
    EXPECT_FALSE(rig.mixer.isPlaying(v));  // the remaining half second is over
    rig.mixer.SetTime(v, 5.0, rig.clock());
    EXPECT_DOUBLE_EQ(rig.mixer.time(v), 2.0);  // clamped to the clip
    rig.mixer.Stop(v);
    EXPECT_EQ(rig.mixer.time(v), 0.0);
    rig.mixer.SetTime(v, std::nan(""), rig.clock());
    EXPECT_EQ(rig.mixer.time(v), 0.0);
}

TEST(AudioMixer, ScheduledStartLandsOnTheExactDeviceFrame) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "clock-locked" : "plain");
        AudioOptions o;
        o.latencyMs = 12;
        o.jitterMs = 3;
        Recording r(o);
        HeadlessRig& rig = *r.rig;
        std::vector<float> s(4800, 0.f);
        s[0] = 1.f;  // the clip opens with a click
        VoiceId v = rig.mixer.CreateVoice();
        rig.mixer.SetClip(v, AudioClip::FromSamples("click", 48000, 1, s));
        rig.mixer.SetClockLocked(v, locked);
        double startGameTime = 0, speakerThen = 0, gameThen = 0;
        rig.Step(kFrame, [&] {
            gameThen = rig.gameTime;
            speakerThen = rig.device.speakerFrame();
            startGameTime = gameThen + 0.12345;
            rig.mixer.PlayScheduled(v, startGameTime, rig.clock());
        });
        for (int i = 0; i < 30; ++i) rig.Step(kFrame);
        std::vector<float> out = r.Finish();
        std::int64_t first = -1;
        for (std::size_t i = 0; i < out.size() && first < 0; ++i)
            if (out[i] > 0.5f) first = std::int64_t(i);
        double expected = speakerThen + (startGameTime - gameThen) * 48000;
        EXPECT_EQ(first, std::int64_t(std::ceil(expected)));
    }
}

TEST(AudioMixer, DestroyedVoiceIdsGoStale) {
    AudioMixer mixer(48000, 2);
    VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(mixer.CreateVoice());  // all taken
    mixer.DestroyVoice(a);
    VoiceId c = mixer.CreateVoice();
    ASSERT_TRUE(c);
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c, a);
    mixer.SetVolume(c, 0.25f);
    mixer.SetVolume(a, 0.75f);  // the stale id touches nothing
    EXPECT_EQ(mixer.volume(c), 0.25f);
    EXPECT_EQ(mixer.volume(a), 0.f);
}

}  // namespace
}  // namespace zen::test
