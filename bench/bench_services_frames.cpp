// Main-thread frame cost with and without the online services. The run with services has a
// remote-configuration server on 127.0.0.1 that answers after 10 s and 10,000 queued analytics
// events uploading to a loopback collector, while the game logs a few events a frame. Frames are
// paced at 60 Hz of real time; the figures are the time each engine step took.
//   build/release/bench/bench_services_frames [FRAMES]
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "data/game_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/analytics/local_analytics_client.hpp"
#include "services/cloud/cloud_services_manager.hpp"
#include "services/cloud/game_initial_manager.hpp"
#include "services/cloud/http_remote_config_client.hpp"
#include "services/foundation/do_on_main_thread.hpp"
#include "presentation/spectrum_kernel.hpp"

using namespace zen;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the same paced frame loop twice, without and with the online services, and prints the step
// times side by side. main serves the configuration and collects events on a loopback server in
// its own thread. Measure builds an engine, audio system and preferences for each run and takes
// them down again, so the two runs differ in the services and not in leftovers.
struct Figures {
    double p50, p99, max;
};

// Returns the figures in milliseconds. The URLs are used only when services is true; the spectrum
// object and the analytics client exist in both runs.
Figures Measure(int frames, bool services, const std::string& configUrl, const std::string& eventsUrl,
                const std::filesystem::path& dir) {
    SceneManager::Reset();
    // Separate folders keep files saved by one run away from the other.
    AppPaths::SetPersistentDataPath(dir / (services ? "with" : "without"));
    AppPaths::SetTemporaryCachePath(dir / (services ? "with-cache" : "without-cache"));
    PlayerPrefs::OpenInMemory();
    auto engine = std::make_unique<Engine>();
    AudioOptions ao;
    ao.headless = true;
    auto audio = std::make_unique<AudioSystem>(ao);
    GameManager::Instance()->SetDataDefaul();
    GameObject::Create("Spectrum")->AddComponent<SpectrumKernel>();
    // The tracker takes ownership just below. This raw pointer stays usable until the client is
    // replaced at the end of the function.
    auto* client = new LocalAnalyticsClient();
    AnalyticsTracker::SetClient(std::unique_ptr<AnalyticsClient>(client));
    if (services) {
        client->EnableUpload(AppPaths::PersistentDataPath(), BatchUploader::Options{eventsUrl});
        // The backlog is logged before the first timed frame.
        for (int i = 0; i < 10000; ++i) client->LogEvent({"queued_" + std::to_string(i), {{"k", "v"}}});
        auto rc = std::make_unique<HttpRemoteConfigClient>(configUrl, AppPaths::TemporaryCachePath() / "rc.json");
        // The 15 s limit is longer than the 10 s for which the server holds back its answer.
        rc->SetTimeouts(std::chrono::seconds(5), std::chrono::seconds(15));
        // Installed before GameInitialManager is created, so the client is in place when that
        // component starts.
        CloudServicesManager::SetRemoteConfigClient(std::move(rc));
        GameObject::Create("Init")->AddComponent<GameInitialManager>();
    }
    std::vector<double> ms;
    // Reserved up front so that the vector does not reallocate between frames.
    ms.reserve(std::size_t(frames));
    auto next = Clock::now();
    for (int f = 0; f < frames; ++f) {
        // One event every 20 frames, about three a second, logged before the clock for the step
        // starts.
        if (services && f % 20 == 0) AnalyticsTracker::Instance()->TrackingEvent("frame_event", "f", std::to_string(f));
        const auto t0 = Clock::now();
        engine->Step(1.f / 60.f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // The deadline moves on from the previous deadline, not from the time of waking, so small
        // delays do not add up. After a 5 ms step the thread sleeps about 11.7 ms; after an
        // overrun it does not sleep until the schedule is caught up.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    if (services) {
        std::printf("  events still queued at the end: %zu\n", client->queue()->PendingCount());
        // The setup has to end before the objects and the engine it works with are destroyed.
        CloudServicesManager::Instance()->WaitForSetup();
    }
    engine->DestroyAll();
    audio.reset();
    engine.reset();
    // Work still posted for the main thread is run off here instead of reaching the next run.
    DoOnMainThread::Drain();
    // These clients are held statically and would outlive this call, so both are replaced.
    CloudServicesManager::SetRemoteConfigClient(nullptr);
    AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
    std::sort(ms.begin(), ms.end());
    // Picks from the sorted times, with the index capped at the last element: for 900 frames the
    // median is element 450.
    auto at = [&](double p) { return ms[std::min(ms.size() - 1, std::size_t(p * double(ms.size())))]; };
    return {at(0.5), at(0.99), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    // The default of 900 frames lasts 15 s, long enough for the delayed configuration to arrive
    // during the run. Text that is not a number gives 0 and is raised to 60.
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 900;
    SetConsoleLogLevel(LogLevel::Warning);
    httplib::Server server;
    std::atomic<bool> stop{false};
    std::atomic<int> received{0};
    server.Get("/config.json", [&](const httplib::Request&, httplib::Response& res) {
        // The 10 s delay is cut into 10 ms slices so that setting stop ends it early.
        for (int i = 0; i < 1000 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(R"({"mode_main":1})", "application/json");
    });
    server.Post("/events", [&](const httplib::Request& req, httplib::Response&) {
        // One upload can carry many events, so each id key in the body is counted.
        for (std::size_t at = req.body.find("\"id\":"); at != std::string::npos; at = req.body.find("\"id\":", at + 1))
            ++received;
    });
    // Binding happens before the thread starts, so the port is known when the URLs are built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const auto dir = std::filesystem::temp_directory_path() / ("zen-bench-services-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::printf("%d frames at 60 Hz each\n", frames);
    const Figures without = Measure(frames, false, "", "", dir);
    std::printf("without services: step p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", without.p50, without.p99, without.max);
    const Figures with = Measure(frames, true, base + "/config.json", base + "/events", dir);
    std::printf("with services:    step p50 %.3f ms  p99 %.3f ms  max %.3f ms  (collector got %d events)\n", with.p50,
                with.p99, with.max, received.load());
    std::printf("p99 difference: %+.3f ms\n", with.p99 - without.p99);
    // The flag releases a handler that is still sleeping, then stop() makes the listening call
    // return so that the thread can be joined.
    stop = true;
    server.stop();
    t.join();
    std::filesystem::remove_all(dir);
    return 0;
}
