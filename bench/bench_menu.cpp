// The menu under load, headless: a library of 500 songs (the shipped songs repeated), the software
// renderer at 540 x 960.
//   BM_SongRowBind        binding one row of the song list to a song (SetData)
//   BM_MenuScrollFrame    one whole frame (update + drawing) while the list scrolls; p99 in ms
//   BM_PreviewToMusic     a preview press to the music playing, in real time with frames drawn
//                         meanwhile; the latency and the longest frame during the load, in ms
//   BM_MenuGameRoundTrips 100 round trips Menu -> Game -> Menu; resident memory growth (MB) and live
//                         objects/components compared with the first visit
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <ctime>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runtime.hpp"
#include "app/scene_registry.hpp"
#include "app/startup/long_lived_objects.hpp"
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "menu/hub/menu_scene_builder.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/scroll_list.hpp"
#include "presentation/sound_manager.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Drives the application's runtime headless and times menu work on it. MenuRun writes a temporary
// song library, starts the runtime on it and opens the menu; each benchmark owns one and steps
// frames through it. Its stepping helpers let the audio workers finish before each frame, which
// keeps loading repeatable, while the preview benchmark steps the engine directly so that decoding
// and frames overlap.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// CPU time of this thread, ms: on a loaded machine a frame's own work, without the waits for a core.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The second field of statm is the resident set in pages: with 4096-byte pages, 25,600 of them
// give 100 MB. The result is 0 if the file cannot be opened.
double ResidentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// A data folder whose songs file lists `count` songs: the shipped ones over and over.
fs::path LibraryFolder(int count) {
    // The process id keeps runs that go on at the same time in separate folders.
    fs::path dir = fs::temp_directory_path() / ("zen-bench-menu-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto shipped = nlohmann::json::parse(zen::Resources::LoadText("SongsDataJson").value_or("[]"));
    nlohmann::json out = nlohmann::json::array();
    // The emptiness test also guards the modulo below: without shipped songs the result is an
    // empty array.
    for (int i = 0; i < count && !shipped.empty(); ++i) {
        nlohmann::json s = shipped[static_cast<std::size_t>(i) % shipped.size()];
        // Repeated songs get their own ids, so copies of one shipped song stay distinct.
        s["id"] = i;
        // Spreads the star prices over 0 to 89: song 12 costs 84 stars, song 13 costs 1.
        s["starUnlock"] = (i * 7) % 90;
        out.push_back(s);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // folder is returned.
    std::ofstream(dir / "SongsDataJson.txt") << out.dump();
    return dir;
}

// Owns the library folder and the runtime that reads it. The folder is written in the initialiser
// list, before the runtime is started with its path.
struct MenuRun {
    explicit MenuRun(bool render, int songs = 500) : dir(LibraryFolder(songs)) {
        zen::app::RuntimeOptions o;
        o.headless = true;
        o.render = render;
        o.dataDir = dir.string();
        rt = std::make_unique<zen::app::Runtime>(o, global);
        std::string error;
        if (!rt->Start(&error)) throw std::runtime_error(error);
        // All of this comes before OpenMenu, which goes through the scene loader's instance and
        // asks for a scene by name.
        zen::DataManager::SetBool(zen::SaveTag::ViewTutorial, true);
        zen::LongLivedObjects::Create();
        zen::SceneRegistry::RegisterAll();
        OpenMenu();
    }
    // The workers finish before the runtime goes, and the folder is removed last, when the runtime
    // is gone. The error_code overload keeps a failed removal from throwing out of the destructor.
    ~MenuRun() {
        zen::AudioLoader::WaitForWorkers();
        rt.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void OpenMenu() {
        zen::SceneLoaderAsync::Instance()->LoadScene("Menu");
        WaitFor("Menu");
        Frames(60);  // the first preview and the text caches settle
    }
    // Waiting before each step makes the frame in which loaded audio arrives independent of how
    // busy the machine is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            zen::AudioLoader::WaitForWorkers();
            rt->StepFrame();
        }
    }
    // Gives up with an exception after 3000 frames, so a scene that does not open cannot hang the
    // benchmark.
    void WaitFor(const std::string& scene) {
        for (int i = 0; i < 3000; ++i) {
            zen::AudioLoader::WaitForWorkers();
            rt->StepFrame();
            // The scene name alone would not show that the loader has finished, so both are
            // tested.
            if (zen::SceneManager::activeSceneName() == scene && !zen::SceneLoaderAsync::Instance()->isLoading()) return;
        }
        throw std::runtime_error("scene " + scene + " did not open");
    }
    // Looked up on each call instead of being kept, because the round trips open the menu again.
    zen::ListSongViewController* songs() { return zen::MenuSceneBuilder::Current().listSongViewController; }

    fs::path dir;
    zen::app::GlobalOptions global;
    std::unique_ptr<zen::app::Runtime> rt;
};

void BM_SongRowBind(benchmark::State& state) {
    MenuRun run(false);
    auto* list = run.songs();
    zen::SongCellView* row = list->scroller->CellAt(list->scroller->VisibleRows().front())->GetComponent<zen::SongCellView>();
    std::size_t i = 0;
    for (auto _ : state) {
        // Each pass binds the next song, so the row gets new content rather than the same record
        // again.
        row->SetData(list->listSongs[i % list->listSongs.size()], list->TotalStar);
        ++i;
    }
    state.counters["songs"] = static_cast<double>(list->listSongs.size());
}

void BM_MenuScrollFrame(benchmark::State& state) {
    MenuRun run(true);
    zen::ScrollList* list = run.songs()->scroller;
    std::vector<double> frames, cpu;
    float direction = 1;
    for (auto _ : state) {
        // A fling's pace: 3000 canvas units a second, back and forth over the whole list.
        float p = list->scrollPosition() + direction * 50.f;
        // Turns round at either end, and the clamp keeps the position valid. With a range of
        // 10,000, a step from 9,980 aims at 10,030, stops at 10,000, and the next frame moves to
        // 9,950.
        if (p >= list->scrollRange() || p <= 0) direction = -direction;
        list->SetScrollPosition(std::clamp(p, 0.f, list->scrollRange()));
        // These clocks start after the scroll position is set, so the percentiles cover the frame
        // step alone.
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        run.rt->StepFrame();
        cpu.push_back(ThreadCpuMs() - c0);
        frames.push_back(Ms(Clock::now() - t0));
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpu.begin(), cpu.end());
    // With 600 sorted frames this is index 594, leaving five values above it.
    state.counters["cpu_p99_ms"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
    state.counters["p50_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["cells"] = list->createdCellCount();
}

void BM_PreviewToMusic(benchmark::State& state) {
    MenuRun run(true, 20);
    auto* list = run.songs();
    zen::SoundManager* sound = zen::SoundManager::Instance();
    std::vector<double> latency, worstFrame;
    int k = 0;
    for (auto _ : state) {
        const zen::SongRecord* song = list->listSongs[static_cast<std::size_t>(k++ % 20)];
        // Read before the click, so a preview that completes inside the call still ends the wait
        // below.
        const int before = list->previewsCompleted;
        const auto pressed = Clock::now();
        list->SongCellView_PlaySongClicked(song);
        double worst = 0;
        auto last = Clock::now();
        while (list->previewsCompleted == before) {  // real time: the decoder runs beside the frames
            const auto f0 = Clock::now();
            // The engine is given the real time since the previous frame began. Frames() would
            // wait for the decoder first and hide the very overlap being measured.
            run.rt->engine().Step(static_cast<float>(std::chrono::duration<double>(f0 - last).count()));
            last = f0;
            // Covers the step only, not the 1 ms sleep that follows.
            worst = std::max(worst, Ms(Clock::now() - f0));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        latency.push_back(Ms(Clock::now() - pressed));
        worstFrame.push_back(worst);
        if (!sound->musicChannel->isPlaying()) state.SkipWithError("the preview did not start its music");
    }
    std::sort(latency.begin(), latency.end());
    state.counters["latency_median_ms"] = latency[latency.size() / 2];
    state.counters["latency_max_ms"] = latency.back();
    state.counters["worst_frame_ms"] = *std::max_element(worstFrame.begin(), worstFrame.end());
}

void BM_MenuGameRoundTrips(benchmark::State& state) {
    MenuRun run(false, 20);
    for (auto _ : state) {
        std::size_t objects = 0, components = 0;
        double rss = 0;
        for (int trip = 0; trip < 100; ++trip) {
            run.songs()->CheckConditionPlaySong();
            run.WaitFor("Game");
            run.Frames(30);
            run.OpenMenu();
            // The baseline is taken after the first full round trip, so whatever the first visit
            // creates and keeps does not count as growth. The deltas cover the other 99 trips.
            if (trip == 0) {
                objects = run.rt->engine().objectCount();
                components = run.rt->engine().componentCount();
                rss = ResidentMb();
            }
        }
        state.counters["rss_growth_mb"] = ResidentMb() - rss;
        // Converted before subtracting, because an unsigned difference would wrap if the count had
        // fallen: 10 - 12 must give -2.
        state.counters["objects_delta"] = static_cast<double>(run.rt->engine().objectCount()) - static_cast<double>(objects);
        state.counters["components_delta"] =
            static_cast<double>(run.rt->engine().componentCount()) - static_cast<double>(components);
    }
}

}  // namespace

BENCHMARK(BM_SongRowBind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_PreviewToMusic)->Unit(benchmark::kMillisecond)->Iterations(10);
// One iteration already holds all 100 trips.
BENCHMARK(BM_MenuGameRoundTrips)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
