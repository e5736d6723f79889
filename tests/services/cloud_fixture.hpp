/*
 * Gives each service test a known process state and takes it apart afterwards. Setup sets the
 * paths and opens the store before Launch, because Launch creates the engine and writes the
 * default data on top of them. A test may call Quit and then Launch to act out a restart: folders
 * and store are left alone in between, so saved values carry over. Frames run when a test steps
 * them, with a fixed 1/60 s of engine time each.
 */
#pragma once
// A fresh engine, an in-memory preference store with first-start values, temporary data and
// cache folders and a loopback server per test; the service singletons' clients are reset.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/net/http_client.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/analytics/local_analytics_client.hpp"
#include "services/attribution/attribution_service.hpp"
#include "services/cloud/cloud_services_manager.hpp"
#include "services/foundation/do_on_main_thread.hpp"
#include "tests/storage/temp_folder.hpp"
#include "tests/support/loopback_server.hpp"

namespace zen::test {

class CloudServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::SetPersistentDataPath(data.path());
        AppPaths::SetTemporaryCachePath(cache.path());
        SceneManager::Reset();
        PlayerPrefs::OpenInMemory();
        Launch();
    }
    // Quit comes first, so that the objects are gone before their clients are replaced. The
    // clients, events and paths are static and outlive the fixture; a subscriber left behind could
    // hold references to locals of a finished test.
    void TearDown() override {
        Quit();
        CloudServicesManager::SetRemoteConfigClient(nullptr);
        CloudServicesManager::SetMessagingClient(nullptr);
        AttributionService::SetClient(nullptr);
        AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
        CloudServicesManager::onCheckDependencyFinish.Clear();
        CloudServicesManager::onRemoteConfigFetchComplete.Clear();
        SceneManager::Reset();
        AppPaths::SetPersistentDataPath({});
        AppPaths::SetTemporaryCachePath({});
    }
    /// A new process start on the same folders and store.
    void Launch() {
        engine = std::make_unique<Engine>();
        GameManager::Instance()->SetDataDefaul();
    }
    // May be called twice: after a test's own Quit the one in TearDown returns at once. Set-up is
    // waited for before the objects it works with are destroyed, and the main-thread queue is
    // drained last so that nothing queued reaches the next engine.
    void Quit() {
        if (!engine) return;
        if (CloudServicesManager::IsInstanceValid()) CloudServicesManager::Instance()->WaitForSetup();
        engine->DestroyAll();
        engine.reset();
        DoOnMainThread::Drain();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    /// Steps frames (with a short real pause each) until pred holds or the time passes.
    template <class Pred>
    bool FramesUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // The limit is real time, not engine time. With at least 2 ms of sleep per frame, the
        // default five seconds allow at most about 2500 frames, some 41 s of engine time. The
        // pause lets background threads get on. The condition is tested after a step, so one frame
        // passes even if it already holds.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            engine->Step(1.f / 60.f);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as
    // an empty file.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are destroyed in reverse order, so the folders outlast the server and the engine.
    testing::TempFolder data{"zen-services-data-"};
    testing::TempFolder cache{"zen-services-cache-"};
    testing::LoopbackServer server;
    std::unique_ptr<Engine> engine;
};

}  // namespace zen::test
