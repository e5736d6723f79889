// The whole application headless: start-up scene, splash timing, first-launch events, the hand-over
// to the menu with the library loaded, and round trips Menu → Game → Menu that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/runtime.hpp"
#include "app/startup/application.hpp"
#include "app/startup/init_manager.hpp"
#include "app/startup/startup_scene_builder.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "menu/hub/menu_scene_builder.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "platform/audio/audio_loader.hpp"
#include <fstream>

#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/button.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/scene_loading/scene_loader_async.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {
namespace {

// Steps the application frame by frame in a temporary data folder and reads the outcome from
// process-wide state: the active scene, the song library, the menu's list and the analytics events
// sent. A test creates its folder, then the fixture that starts the runtime, then calls
// Application::Launch, and steps until a named scene is active and the loader is idle. Durations
// are measured on the game clock.
int Count(const std::string& name) {
    const auto& sent = AnalyticsTracker::Client().sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.name == name; }));
}

struct Launch {
    explicit Launch(const std::filesystem::path& data) {
        app::RuntimeOptions o;
        o.headless = true;
        o.dataDir = data.string();
        rt = std::make_unique<app::Runtime>(o, global);
        std::string error;
        EXPECT_TRUE(rt->Start(&error)) << error;
    }
    /// Frames until the scene is active and the loader's cover is gone; seconds of game time taken.
    double WaitForScene(const std::string& name, double limit = 30) {
        // A scene that is already showing still costs one frame. A name that no scene has turns
        // the wait into a plain run of `limit` seconds, which the tests use to let the menu
        // settle.
        const double t0 = Time::timeAsDouble();
        while (Time::timeAsDouble() - t0 < limit) {
            // Audio workers finish before the frame is stepped, so their real speed does not
            // decide how many frames of game time the wait takes.
            AudioLoader::WaitForWorkers();
            rt->StepFrame();
            if (SceneManager::activeSceneName() == name && !SceneLoaderAsync::Instance()->isLoading())
                return Time::timeAsDouble() - t0;
        }
        // The limit passed first. Since -1 is below any real duration, callers detect it with a
        // check against 0 or a lower bound.
        return -1;
    }
    // Declared before `rt`, which is constructed with it: members are destroyed in reverse order,
    // so the runtime goes first.
    app::GlobalOptions global;
    std::unique_ptr<app::Runtime> rt;
};

}  // namespace

TEST(Startup, SplashThenMenuWithTheLibraryAndFirstLaunchEventsOnce) {
    testing::TempFolder data("zen-app-");
    // Cleared once, outside the loop, because the counts at the end cover both launches.
    AnalyticsTracker::Client().ClearSent();
    // Both launches use the same data folder, so the second one starts from what the first one
    // stored and must add no further first-launch events.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        Launch l(data.path());
        app::Application::Launch();
        ASSERT_EQ(SceneManager::activeSceneName(), "Init");
        EXPECT_TRUE(SongManager::Instance()->listSongsData.empty());  // loaded behind the black cover
        // From the first frame: 3.5 s of splash, then 0.2 s of fade-in and 0.2 s of wait.
        double splash = -1;
        const double t0 = Time::timeAsDouble();
        while (splash < 0 && Time::timeAsDouble() - t0 < 10) {
            l.rt->StepFrame();
            if (SceneLoaderAsync::Instance()->isLoading()) splash = Time::timeAsDouble() - t0;
        }
        // If the loader never started, `splash` is still -1 and fails here.
        EXPECT_NEAR(splash, 3.5, 0.05);
        const double toMenu = l.WaitForScene("Menu");
        ASSERT_GT(toMenu, 0);
        // The sum is 4.1 s; the tolerance leaves room for whole frames and loading steps.
        EXPECT_NEAR(splash + toMenu, 3.5 + 0.2 + 0.2 + 0.2, 0.15);  // and 0.2 s of fade-out
        EXPECT_EQ(GameManager::Instance()->stageScreen, StageScreen::menu);
        EXPECT_EQ(SongManager::Instance()->listSongsData.size(), 20u);
        EXPECT_EQ(MenuSceneBuilder::Current().listSongViewController->listSongs.size(), 20u);
    }
    EXPECT_EQ(Count("first_scene_init"), 1);
    EXPECT_EQ(Count("first_scene_menu"), 1);
}

TEST(Startup, RoundTripsToTheGameLeaveNoObjectsBehind) {
    testing::TempFolder data("zen-app-");
    Launch l(data.path());
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    app::Application::Launch();
    ASSERT_GT(l.WaitForScene("Menu"), 0);
    l.WaitForScene("never", 1.0);  // the first preview settles
    std::size_t objects = 0, components = 0;
    for (int trip = 0; trip < 4; ++trip) {
        SCOPED_TRACE(trip);
        MenuSceneBuilder::Current().listSongViewController->CheckConditionPlaySong();
        ASSERT_GT(l.WaitForScene("Game"), 0);
        EXPECT_NE(GameObject::Find("GameScene"), nullptr);
        SceneLoaderAsync::Instance()->LoadScene("Menu");
        ASSERT_GT(l.WaitForScene("Menu"), 0);
        l.WaitForScene("never", 1.0);
        // The counts are taken after the first trip, so objects that one visit creates and keeps
        // belong to the baseline. The three later trips must match it exactly, so even one object
        // left per trip fails.
        if (trip == 0) {
            objects = l.rt->engine().objectCount();
            components = l.rt->engine().componentCount();
        } else {
            EXPECT_EQ(l.rt->engine().objectCount(), objects);
            EXPECT_EQ(l.rt->engine().componentCount(), components);
        }
    }
}

}  // namespace zen::test

namespace zen::test {

TEST(Startup, ASongWhoseChartDoesNotReadShowsWhyAndReturnsToTheMenu) {
    testing::TempFolder data("zen-app-");
    testing::TempFolder overlay("zen-app-res-");
    Launch l(data.path());
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    app::Application::Launch();
    ASSERT_GT(l.WaitForScene("Menu"), 0);
    const std::string name = SongManager::Instance()->songDataCurrent->nameSongGetFile;
    std::filesystem::create_directories(overlay.path() / "Beats");
    std::ofstream(overlay.path() / "Beats" / (name + ".txt")) << "not a chart\n";
    // Added once the menu is up and before the song is started, so the broken chart is in place
    // when the game scene loads.
    Resources::AddOverlay(overlay.path());
    MenuSceneBuilder::Current().listSongViewController->CheckConditionPlaySong();
    ASSERT_GT(l.WaitForScene("Game"), 0);
    // Timed from the moment the game scene is ready, so it covers how long the reason stays up
    // plus the change of scene.
    const double back = l.WaitForScene("Menu", 10);
    // The roots are process-wide: without the reset, later tests would still look in this overlay.
    Resources::ResetRoots();
    EXPECT_GT(back, 3.0);
    EXPECT_LT(back, 4.0);
}

}  // namespace zen::test
