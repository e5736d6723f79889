// songgen: composes every song of a folder of descriptions into music (Ogg Vorbis) and its beat chart,
// and renders the effect sounds. Outputs already made from the same description and tool are kept.
//
//   songgen --songs DIR --out DIR [--soundfont FILE] [--jobs N] [--only FILE] [--effects] [--force]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/common/content_stamp.hpp"
#include "tools/songgen/audio_file_writer.hpp"
#include "tools/songgen/chart_writer.hpp"
#include "tools/songgen/composer.hpp"
#include "tools/songgen/effect_composer.hpp"
#include "tools/songgen/fluid_renderer.hpp"
#include "tools/songgen/master_bus.hpp"
#include "tools/songgen/song_description.hpp"

#ifndef ZEN_TOOL_HASH
// Part of the stamp keys for songs and effects, so a different value makes earlier outputs count
// as out of date.
#define ZEN_TOOL_HASH "dev"
#endif

namespace fs = std::filesystem;
using namespace zen::tools;

namespace {

struct Options {
    fs::path songs, out;
    std::string soundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    // 0 means one job per usable core.
    unsigned jobs = 0;
    std::string only;
    bool effects = false;
    bool force = false;
};

[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "songgen: " << why
              << "\nusage: songgen --songs DIR --out DIR [--soundfont FILE] [--jobs N] [--only FILE] [--effects] "
                 "[--force]\n";
    std::exit(2);
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage("missing value after " + a);
            return argv[++i];
        };
        if (a == "--songs") o.songs = value();
        else if (a == "--out") o.out = value();
        else if (a == "--soundfont") o.soundFont = value();
        else if (a == "--jobs") o.jobs = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--only") o.only = value();
        else if (a == "--effects") o.effects = true;
        else if (a == "--force") o.force = true;
        else Usage("unknown option " + a);
    }
    if (o.out.empty()) Usage("--out is required");
    if (o.songs.empty() && !o.effects) Usage("nothing to do: give --songs and/or --effects");
    return o;
}

// Cores this process may run on (a CI container often allows fewer than the machine has).
unsigned UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Identifies the SoundFont by path and byte size, without reading its contents. A file whose size
// cannot be read counts as 0 here; the failure shows up when a render loads it.
std::string SoundFontKey(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return path + "#" + std::to_string(ec ? 0 : size);
}

std::string Summary(const SongDescription& d, const Score& s, double rms, double seconds) {
    std::map<int, int> types;
    int keys1 = 0, keys2 = 0;
    for (const auto& b : s.beats) {
        ++types[b.type];
        keys1 += b.key == 1;
        keys2 += b.key == 2;
    }
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "%-14s %-10s %3.0f bpm %5.1f s  %3zu beats  types 0:%d 1:%d 2:%d 3:%d 4:%d 5:%d  keys 1:%d 2:%d  "
                  "rms %.3f  %.1f s",
                  d.file.c_str(), d.style.c_str(), d.bpm, s.lengthSeconds, s.beats.size(), types[0], types[1],
                  types[2], types[3], types[4], types[5], keys1, keys2, rms, seconds);
    return buf;
}

// Loads all descriptions, picks those whose stamps are out of date, renders them in parallel and
// returns 1 if at least one failed, else 0.
int MakeSongs(const Options& o) {
    auto songs = SongDescription::LoadAll(o.songs);
    const std::string sfKey = SoundFontKey(o.soundFont);
    struct Job {
        // Points into the songs vector, which must not change while jobs exist.
        const SongDescription* d;
        std::string key;
    };
    // Skipped with --only, so such a run leaves the outputs of other songs alone.
    if (o.only.empty()) {
        // songs renamed or removed from the descriptions leave no stale music or chart behind
        std::set<fs::path> keepOgg, keepChart;
        for (const auto& d : songs) {
            keepOgg.insert(o.out / "Songs" / (d.file + ".ogg"));
            keepChart.insert(o.out / "Beats" / (d.file + ".txt"));
        }
        // The prefix is also the start of the song keys built below, while effect keys start with
        // "songgen-effects ". Change it together with the song key.
        int removed = ContentStamp::RemoveStale(o.out / "Songs", ".ogg", "songgen ", keepOgg) +
                      ContentStamp::RemoveStale(o.out / "Beats", ".txt", "songgen ", keepChart);
        if (removed) std::cout << "songgen: removed " << removed << " outputs of songs no longer described\n";
    }
    std::vector<Job> todo;
    for (const auto& d : songs) {
        if (!o.only.empty() && d.file != o.only) continue;
        // Hashes the whole description text, so even an edited remark in it causes a new render.
        std::string key = std::string("songgen ") + ZEN_TOOL_HASH + " " + sfKey + " " + ContentStamp::HexHash(d.sourceText);
        auto ogg = o.out / "Songs" / (d.file + ".ogg");
        auto chart = o.out / "Beats" / (d.file + ".txt");
        // Music and chart come from one composition, so both must be current; if either is not,
        // both are made again.
        if (!o.force && ContentStamp::IsCurrent(ogg, key) && ContentStamp::IsCurrent(chart, key)) continue;
        todo.push_back({&d, key});
    }
    if (todo.empty()) {
        std::cout << "songgen: " << songs.size() << " songs up to date\n";
        return 0;
    }
    unsigned jobs = o.jobs ? o.jobs : UsableCores();
    jobs = std::min<unsigned>(jobs, static_cast<unsigned>(todo.size()));
    // One song per child process: every render then starts from the same library state as a single
    // `--only` run (FluidSynth keeps process-wide state, and songs rendered side by side on threads
    // of one process came out different under load).
    auto renderOne = [&](const Job& item) -> bool {
        const auto& d = *item.d;
        auto start = std::chrono::steady_clock::now();
        // Exceptions end here as a false result, so one failing song does not stop the others.
        try {
            FluidRenderer renderer(o.soundFont);
            Score score = Composer::Compose(d);
            StereoBuffer audio = renderer.Render(score);
            MasterBus::Process(audio, 0.16, 2.0);
            // Measured after mastering, so the summary shows the finished level, which limiting
            // and fades can pull below the 0.16 target.
            double rms = MasterBus::Rms(audio);
            // Derived from the file name instead of drawn at random, so repeated runs hand the
            // encoder the same serial.
            auto serial = static_cast<std::uint32_t>(ContentStamp::Hash(d.file));
            std::string ogg = AudioFileWriter::EncodeOgg(audio, 0.4f, serial);
            auto oggPath = o.out / "Songs" / (d.file + ".ogg");
            auto chartPath = o.out / "Beats" / (d.file + ".txt");
            ContentStamp::WriteFileAtomic(oggPath, ogg);
            ContentStamp::WriteFileAtomic(chartPath, ChartWriter::Format(score.beats));
            // The stamps follow both files, so a failed write cannot record the new key for an
            // output that was not written.
            ContentStamp::Write(oggPath, item.key);
            ContentStamp::Write(chartPath, item.key);
            double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The flush matters in a child process, which leaves through _exit and would lose
            // buffered text.
            std::cout << "songgen: " << Summary(d, score, rms, secs) << "\n" << std::flush;
            return true;
        } catch (const std::exception& e) {
            std::cerr << "songgen: " << d.file << ": " << e.what() << "\n";
            return false;
        }
    };
    if (jobs <= 1) {
        int failures = 0;
        for (const auto& item : todo) failures += renderOne(item) ? 0 : 1;
        return failures ? 1 : 0;
    }
    int failures = 0;
    std::size_t next = 0;
    unsigned running = 0;
    // Empties the buffer before forking; otherwise children would inherit pending text and print
    // it again.
    std::cout << std::flush;
    // Fills the free slots, then waits for one child to end before starting more. With 2 jobs and
    // 3 songs, the third starts when either of the first two finishes.
    while (next < todo.size() || running > 0) {
        while (running < jobs && next < todo.size()) {
            const pid_t pid = fork();
            // Counts the song as failed and moves on to the next, so a failing fork cannot loop
            // forever on the same song.
            if (pid < 0) {
                std::cerr << "songgen: cannot start a render process\n";
                ++failures;
                ++next;
                continue;
            }
            // The child must end here, or it would continue this loop and fork renders of its own.
            // _exit also skips the exit handlers and static destructors inherited from the parent.
            if (pid == 0) _exit(renderOne(todo[next]) ? 0 : 1);
            ++running;
            ++next;
        }
        int status = 0;
        // wait fails when no child is left, for instance after every fork failed; leaving the loop
        // then keeps running from dropping below zero.
        if (wait(&status) > 0) {
            --running;
            // A child killed by a signal has no exit code and counts as a failure too.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        } else {
            break;
        }
    }
    return failures ? 1 : 0;
}

int MakeEffects(const Options& o) {
    const std::string key = std::string("songgen-effects ") + ZEN_TOOL_HASH + " " + SoundFontKey(o.soundFont);
    auto clips = EffectComposer::All();
    // All or nothing: one outdated clip causes the whole set to be rendered again.
    bool current = !o.force;
    for (const auto& c : clips) current = current && ContentStamp::IsCurrent(o.out / "Sounds" / (c.name + ".wav"), key);
    if (current) {
        std::cout << "songgen: " << clips.size() << " effect sounds up to date\n";
        return 0;
    }
    FluidRenderer renderer(o.soundFont);
    for (auto& c : clips) {
        StereoBuffer audio = renderer.Render(c.score);
        float peak = 0;
        for (std::size_t i = 0; i < audio.Frames(); ++i)
            peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
        // Brings the loudest sample to the clip's target: a measured peak of 0.3 and a target of
        // 0.6 give a gain of 2. A nearly silent clip keeps gain 1, which avoids dividing by zero.
        const float gain = peak > 1e-6f ? static_cast<float>(c.peak) / peak : 1.0f;
        // 2205 frames are 50 ms at 44.1 kHz. The factor falls from 1 to 1/2205 on the last frame,
        // so a note still ringing at the cut does not end in a click. Shorter clips fade over
        // their full length.
        const std::size_t n = audio.Frames(), fade = std::min<std::size_t>(n, 2205);
        for (std::size_t i = 0; i < n; ++i) {
            float f = i + fade >= n ? float(n - i) / fade : 1.0f;
            audio.left[i] *= gain * f;
            audio.right[i] *= gain * f;
        }
        auto path = o.out / "Sounds" / (c.name + ".wav");
        ContentStamp::WriteFileAtomic(path, AudioFileWriter::EncodeWav(audio));
        ContentStamp::Write(path, key);
    }
    std::cout << "songgen: wrote " << clips.size() << " effect sounds\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = ParseArgs(argc, argv);
    try {
        // A failure in either step makes the exit code 1. Failed songs still let the effects run,
        // but an exception, such as one from a bad description, skips them.
        int rc = 0;
        if (!o.songs.empty()) rc |= MakeSongs(o);
        if (o.effects) rc |= MakeEffects(o);
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "songgen: " << e.what() << "\n";
        return 1;
    }
}
