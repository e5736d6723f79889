// Listens to every generated song: it decodes, lasts 1.5 to 3 minutes, sits in a sane loudness band
// without clipping, and the walls fall on the music: at least 90 % of the chart's beats lie within
// 20 ms of an onset that the separate aubioonset program finds in the audio.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>

#include "tests/content/content_folder.hpp"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawnp so that
// the child runs with the same environment as the test.
extern char** environ;

namespace zen::content_test {
namespace {

// Runs a program with the given arguments (no shell involved) and returns its standard output;
// `ok` is false when it could not be started or did not exit with 0.
std::string RunProgram(const std::vector<std::string>& args, bool& ok) {
    ok = false;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they are added: standard output goes to the
    // pipe, the unused read end is closed, and error output is dropped so it cannot mix with the
    // result.
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The pointers refer to the strings in args, which stay alive for the whole call. The null
    // pointer at the end is required, as it marks the end of the list.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end before reading. While it is open the pipe never
    // reports its end, and the read loop would wait forever.
    close(pipeFd[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        // The output is drained before waitpid. In the other order, a child that fills the pipe
        // would block on writing while the parent waits for it to exit.
        for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(pipeFd[0]);
    return out;
}

struct Decoded {
    bool ok = false;
    double seconds = 0, rmsDb = -200, peak = 0;
};

// Reads 4096 frames at a time, so memory use does not grow with the length of the song; sum and
// peak cover the samples of all channels together.
Decoded Decode(const fs::path& p) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
    if (!f) return d;
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    double sum = 0;
    long long frames = 0;
    for (sf_count_t n; (n = sf_readf_float(f, block.data(), 4096)) > 0;) {
        for (sf_count_t i = 0; i < n * info.channels; ++i) {
            sum += double(block[i]) * block[i];
            d.peak = std::max(d.peak, double(std::abs(block[i])));
        }
        frames += n;
    }
    sf_close(f);
    d.ok = frames > 0;
    d.seconds = double(frames) / info.samplerate;
    // Taking 10 * log10 of the mean square equals 20 * log10 of the RMS: a mean square of 0.01
    // gives -20 dB. The floor of 1e-20 keeps digital silence at -200 dB instead of minus infinity.
    d.rmsDb = 10 * std::log10(std::max(1e-20, sum / (double(frames) * info.channels)));
    return d;
}

class Listening : public ::testing::TestWithParam<std::string> {};

TEST_P(Listening, SongDecodesAtASaneLevelAndWallsLandOnOnsets) {
    const auto audio = ContentFolder::Generated() / "Songs" / (GetParam() + ".ogg");
    const auto chart = ContentFolder::Generated() / "Beats" / (GetParam() + ".txt");
    ASSERT_TRUE(fs::exists(audio)) << audio;
    ASSERT_TRUE(fs::exists(chart)) << chart;

    Decoded d = Decode(audio);
    ASSERT_TRUE(d.ok) << "cannot decode " << audio;
    EXPECT_GE(d.seconds, 90.0);
    EXPECT_LE(d.seconds, 180.0);
    EXPECT_GT(d.rmsDb, -24.0) << "too quiet";
    EXPECT_LT(d.rmsDb, -10.0) << "too loud";
    EXPECT_LT(d.peak, 0.999) << "clipped";

    bool ran = false;
    const std::string out = RunProgram({"aubioonset", "-i", audio.string()}, ran);
    ASSERT_TRUE(ran) << "aubioonset (package aubio-tools) did not run";
    std::vector<double> onsets;
    for (const auto& tok : ContentFolder::Split(out, '\n'))
        if (!tok.empty()) onsets.push_back(std::stod(tok));
    // The binary search below needs ascending times.
    std::sort(onsets.begin(), onsets.end());
    ASSERT_FALSE(onsets.empty());

    auto lines = ContentFolder::Split(ContentFolder::Read(chart), '\n');
    int beats = 0, matched = 0;
    double worst = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double t = std::stod(ContentFolder::Split(lines[i], '\t')[3]);
        // Finds the first onset at or after the beat; the nearest one is either that or its
        // predecessor. With onsets at 1.00 and 1.50, a beat at 1.49 is compared at distances 0.01
        // and 0.49 and counts as matched. The two checks cover beats before the first and after
        // the last onset.
        auto it = std::lower_bound(onsets.begin(), onsets.end(), t);
        double best = 1e9;
        if (it != onsets.end()) best = *it - t;
        if (it != onsets.begin()) best = std::min(best, t - *(it - 1));
        ++beats;
        if (best <= 0.020) ++matched;
        else worst = std::max(worst, best);
        EXPECT_LT(t, d.seconds) << "beat " << i - 1 << " after the end of the music";
    }
    // The lower limit of 1 avoids a division by zero: a chart without beats gets a share of 0 and
    // fails the 90 % check.
    const double share = 100.0 * matched / std::max(1, beats);
    std::printf("listening %-14s %6.1f s  rms %6.1f dBFS  peak %.3f  onsets %4zu  beats %4d  on onset %5.1f %%\n",
                GetParam().c_str(), d.seconds, d.rmsDb, d.peak, onsets.size(), beats, share);
    RecordProperty("on_onset_percent", std::to_string(share));
    EXPECT_GE(share, 90.0);
}

// The song's file name becomes the test name, so it may hold only letters, digits and underscores,
// and must be unique, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Songs, Listening, ::testing::ValuesIn(ContentFolder::SongFiles()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zen::content_test
