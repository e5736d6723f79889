// The engine side: loading songs by resource path off the main thread, sources on scene objects,
// the per-frame spectrum and the choice of output device.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include <unistd.h>

#include "platform/audio/audio_loader.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/spectrum_analyzer.hpp"
#include "platform/core/time.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace zen::test {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60.f;

// Gives each test its own resource root holding one decodable song and one broken file. The
// process id in the directory name keeps test processes running in parallel apart, and within one
// process TearDown removes the tree before the next SetUp builds it again.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zen_audio_res_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Songs");
        WriteSine(root_ / "Songs" / "tone441.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 3.0);
        std::ofstream(root_ / "Songs" / "broken.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
        Resources::SetRoots({root_});
    }
    void TearDown() override {
        // Roots are reset before the directory goes, so no lookup is left pointing at a deleted
        // tree.
        Resources::ResetRoots();
        fs::remove_all(root_);
    }
    // Writes a mono sine at half scale. At 44100 Hz a 441 Hz tone repeats every 100 samples, and 3
    // seconds make 132300 of them. With one channel, the sample count is also the frame count that
    // sf_writef_float expects.
    static void WriteSine(const fs::path& p, int format, double seconds) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = format;
        SNDFILE* f = sf_open(p.string().c_str(), SFM_WRITE, &info);
        // A fatal assertion needs a function returning void, and it leaves only this helper: SetUp
        // still carries on after a failure here.
        ASSERT_NE(f, nullptr);
        std::vector<float> s(std::size_t(seconds * 44100));
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 441.0 * double(i) / 44100));
        sf_writef_float(f, s.data(), sf_count_t(s.size()));
        sf_close(f);
    }
    fs::path root_;
};

// Starts four loads, one good and three that must fail, and checks that all of them complete in
// the same engine step. A failed load still counts as done and still gets its callback, with a
// null clip.
TEST_F(AudioSystemTest, SongsLoadOffTheMainThreadAndCompleteInAFrame) {
    Engine engine;
    AudioOptions o;
    o.headless = true;
    AudioSystem audio(o);
    LogCapture log;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    // Builds a callback that notes its tag and whether a clip came. The tag is captured by value
    // because the parameter is gone by the time the callback runs; the call list and thread id are
    // references to locals that outlive the step below.
    auto callback = [&](const char* tag) {
        return [&, tag](std::shared_ptr<AudioClip> clip) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            calls.push_back(std::string(tag) + (clip ? ":clip" : ":none"));
        };
    };
    auto good = AudioLoader::LoadAsync("Songs/tone441", callback("good"));
    auto missing = AudioLoader::LoadAsync("Songs/nothing_here", callback("missing"));
    auto broken = AudioLoader::LoadAsync("Songs/broken", callback("broken"));
    auto escape = AudioLoader::LoadAsync("../etc/passwd", callback("escape"));
    // Waiting here makes the next checks deterministic: the loads are still not done although the
    // workers have finished, so it is the frame that completes them and not a matter of timing.
    AudioLoader::WaitForWorkers();
    // Decoded, but handed over only by the next frame.
    EXPECT_FALSE(good->isDone());
    EXPECT_TRUE(calls.empty());
    engine.Step(kFrame);
    EXPECT_TRUE(good->isDone() && missing->isDone() && broken->isDone() && escape->isDone());
    // Comparing the whole list checks that each callback ran exactly once and in the order of the
    // requests, failures included.
    EXPECT_EQ(calls, (std::vector<std::string>{"good:clip", "missing:none", "broken:none", "escape:none"}));
    ASSERT_TRUE(good->clip());
    EXPECT_EQ(good->clip()->name(), "tone441");
    EXPECT_EQ(good->clip()->frequency(), 44100);
    EXPECT_NEAR(good->clip()->length(), 3.0, 0.05);
    EXPECT_EQ(missing->clip(), nullptr);
    EXPECT_TRUE(log.Contains("Songs/nothing_here"));
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_EQ(AudioLoader::pendingCount(), 0);
}

TEST_F(AudioSystemTest, MusicSourceAtPitchPlaysOnTheGameClockAndFeedsTheSpectrum) {
    Engine engine;
    AudioOptions o;
    o.headless = true;
    o.latencyMs = 15;
    AudioSystem audio(o);
    EXPECT_EQ(AudioSystem::current(), &audio);
    auto clip = AudioLoader::Load("Songs/tone441");
    ASSERT_TRUE(clip);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(clip);
    music->SetSyncToGameClock(true);
    music->SetPitch(1.3f);
    music->SetVolume(4.f);
    EXPECT_EQ(music->volume(), 1.f);
    engine.Step(kFrame);
    music->PlayDelayed(0.25f);
    EXPECT_TRUE(music->isPlaying());
    double maxError = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step(kFrame);
        // Counted from zero, the delayed start falls near 0.267 s: one frame plus 0.25 s.
        // Measuring only after 0.35 s leaves out the wait and the first moments of playback.
        if (Time::timeAsDouble() > 0.35) maxError = std::max(maxError, std::fabs(music->audibleTime() - music->expectedTime()));
    }
    EXPECT_LT(maxError, 0.001);
    // Sixty frames are 1 s; less the 0.25 s delay, 0.75 s were played, which at pitch 1.3 is 0.975
    // s of the clip.
    EXPECT_NEAR(music->time(), (60 * kFrame - 0.25) * 1.3, 1e-3);
    // 441 Hz played 1.3 times as fast is 573.3 Hz: bin 24.46 of 23.44 Hz bins.
    std::vector<float> spectrum(1024);
    audio.GetSpectrumData(spectrum);
    int peak = int(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    EXPECT_TRUE(peak == 24 || peak == 25) << peak;
    EXPECT_GT(spectrum[std::size_t(peak)], 0.3f);
    // Timed out of the scene: the song ends by itself, the spectrum falls silent.
    for (int i = 0; i < 150; ++i) engine.Step(kFrame);
    // About 2.025 s of clip were left, or 1.56 s at pitch 1.3. The 150 frames last 2.5 s, so
    // nearly a second of silence has passed before the spectrum is read again.
    EXPECT_FALSE(music->isPlaying());
    audio.GetSpectrumData(spectrum);
    EXPECT_LT(*std::max_element(spectrum.begin(), spectrum.end()), 1e-6f);
}

// Takes one source through no system, a first system and a second one. Playing needs a system at
// the time of the call, and each new system needs a new Play.
TEST_F(AudioSystemTest, SourcesWithoutAnAudioSystemStaySilentAndSafe) {
    Engine engine;
    auto* s = GameObject::Create("Orphan")->AddComponent<AudioSource>();
    s->SetClip(AudioLoader::Load("Songs/tone441"));
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count("without an audio system"), 1);
    {
        AudioOptions o;
        o.headless = true;
        AudioSystem audio(o);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
    }
    // The system that held its voice is gone; a new one does not inherit it.
    AudioOptions o;
    o.headless = true;
    AudioSystem again(o);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSystemTest, RealDeviceOpensOnTheDummyDriverAndFallsBackWhenNoneOpens) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    std::string saved = before ? before : "";
    AudioOptions o;
    o.headless = false;
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioSystem audio(o);
        EXPECT_FALSE(audio.headless());
        EXPECT_EQ(audio.device().name(), "sdl:dummy");
        // SDL's audio thread pulls from the mixer by itself.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Rendering happens on another thread, so the test polls for it. The deadline turns a
        // device that never pulls into a failed check instead of a hang.
        while (audio.mixer().renderedFrames() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GT(audio.mixer().renderedFrames(), 0);
    }
    {
        ::setenv("SDL_AUDIODRIVER", "zen_no_such_driver", 1);
        LogCapture log;
        AudioSystem audio(o);
        EXPECT_TRUE(audio.headless());
        EXPECT_TRUE(log.Contains("headless device instead"));
    }
    // The environment belongs to the whole process. An unset variable is removed again, since an
    // empty value is not the same as none. The checks above are non-fatal, so a failing one does
    // not skip this.
    if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

// Runs the built program as a child process and judges only the WAV it writes: format, length and
// strongest pitch.
TEST(AudioDemo, RecordsTheToneSequenceAtPitch) {
    fs::path exe = fs::path(ZEN_BINARY_DIR) / "zentrova";
    ASSERT_TRUE(fs::exists(exe)) << "build the zentrova target first";
    fs::path out = fs::temp_directory_path() / ("zen_demo_audio_" + std::to_string(::getpid()) + ".wav");
    std::string cmd = exe.string() + " demo audio --out " + out.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SF_INFO info{};
    SNDFILE* f = sf_open(out.string().c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> s(std::size_t(info.frames * info.channels));
    sf_readf_float(f, s.data(), info.frames);
    sf_close(f);
    fs::remove(out);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    // The 2 s sequence at pitch 1.3 lasts 1.538 s, and the demo adds a tail of 6 frames.
    double seconds = double(info.frames) / info.samplerate;
    EXPECT_NEAR(seconds, 2.0 / 1.3 + 0.1, 0.02);
    // Dominant frequency: the long 440 Hz note, 1.3 times higher. Averaged spectra of the left
    // channel, peak refined between bins.
    SpectrumAnalyzer a;
    std::vector<double> sum(SpectrumAnalyzer::kBins, 0.0);
    std::vector<float> left(SpectrumAnalyzer::kWindow);
    // Windows overlap by half and a last partial one is dropped. The stride of two picks the left
    // channel out of interleaved stereo. Summing over all windows lets the longest note outweigh
    // the shorter ones.
    for (std::int64_t at = 0; at + SpectrumAnalyzer::kWindow <= info.frames; at += SpectrumAnalyzer::kWindow / 2) {
        for (int i = 0; i < SpectrumAnalyzer::kWindow; ++i) left[std::size_t(i)] = s[std::size_t((at + i) * 2)];
        a.Analyze(left);
        for (int k = 0; k < SpectrumAnalyzer::kBins; ++k) sum[std::size_t(k)] += a.bins()[std::size_t(k)];
    }
    // The first and last bins are left out of the search so that the peak has a neighbour on both
    // sides for the refinement.
    int k = int(std::max_element(sum.begin() + 1, sum.end() - 1) - sum.begin());
    double y0 = std::log(sum[std::size_t(k - 1)]), y1 = std::log(sum[std::size_t(k)]), y2 = std::log(sum[std::size_t(k + 1)]);
    // Vertex of the parabola through the three log magnitudes. With logs of -2, 0 and -1 the shift
    // is 0.5 * -1 / -3, about 0.17 of a bin towards the stronger neighbour; equal neighbours give
    // no shift.
    double bin = k + 0.5 * (y0 - y2) / (y0 - 2 * y1 + y2);
    double hz = bin * 48000.0 / SpectrumAnalyzer::kWindow;
    std::printf("demo audio: %.4f s, dominant %.1f Hz\n", seconds, hz);
    EXPECT_NEAR(hz, 440.0 * 1.3, 3.0);
}

}  // namespace
}  // namespace zen::test
