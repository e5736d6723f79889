// The presentation of the real "Game" scene over whole runs: tap to start, colour changes, the
// revival offer and the results panel. With ZEN_SCREENSHOT_DIR set, the moments are also saved
// as PNG pictures there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "data/game_manager.hpp"
#include "game/game_controller.hpp"
#include "game/game_scene_builder.hpp"
#include "app/game_session.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/label.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/ui_revival.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Tweens::Clear();
        dir = std::filesystem::temp_directory_path() / ("zen-game-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "cache");
        AppPaths::SetPersistentDataPath(dir);
        AppPaths::SetTemporaryCachePath(dir / "cache");
        engine = std::make_unique<Engine>();
        Input::Reset();
        Time::SetTimeScale(1);
        RenderHostOptions ro;
        ro.headless = true;
        std::string error;
        host = RenderHost::Create(*engine, ro, &error);
        ASSERT_TRUE(host) << error;
        physics = std::make_unique<PhysicsWorld>();
        AudioOptions ao;
        ao.headless = true;
        audio = std::make_unique<AudioSystem>(ao);
    }
    void TearDown() override {
        ShowRewardedVideoScript::SetAvailabilityOverride(std::nullopt);
        ShowRewardedVideoScript::autoWatch = false;
        if (engine) engine->DestroyAll();
        audio.reset();
        physics.reset();
        host.reset();
        engine.reset();
        Tweens::Clear();
        SceneManager::Reset();
        std::filesystem::remove_all(dir);
    }
    void Start(const std::string& song) {
        GameSessionOptions so;
        so.song = song;
        std::string error;
        ASSERT_TRUE(GameSession::Prepare(dir.string(), so, error)) << error;
        ShowRewardedVideoScript::Instance();  // the ad service lives from start-up on
        GameSession::LoadGameScene();
        gc = GameSceneBuilder::Current().gameController;
        ASSERT_NE(gc, nullptr);
    }
    void Step() {
        engine->Step(1.f / 60);
        SceneManager::Tick();
    }
    void Shot(const char* name) {
        if (const char* d = std::getenv("ZEN_SCREENSHOT_DIR")) Screenshot::Capture(std::filesystem::path(d) / name);
    }
    /// Taps at the start, then at the given game times (seconds after the first tap).
    void Play(const std::vector<double>& taps, double until, const std::function<bool()>& stop = {}) {
        std::size_t next = 0;
        const double t0 = Time::timeAsDouble();
        bool started = false;
        while (Time::timeAsDouble() - t0 < until) {
            const double t = Time::timeAsDouble() - t0;
            if (!started && GameManager::Instance()->stageScreen == StageScreen::tapToStart) {
                Input::InjectTap();
                started = true;
            } else if (next < taps.size() && t + 1.0 / 60 >= taps[next] - 1.0 / 120) {
                Input::InjectTap();
                ++next;
            }
            Step();
            if (stop && stop()) return;
        }
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderHost> host;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
    GameController* gc = nullptr;
};

// The first landings of a perfect run of "hyperdrive" (seconds after the first tap).
const std::vector<double> kHyperdriveTaps{3.533, 4.283, 5.033, 5.783, 6.533, 7.283, 8.033, 8.4, 8.783, 9.15,
                                          9.533, 9.9, 10.283, 10.65, 11.033, 11.4, 11.783, 12.15, 12.533, 12.9};

TEST_F(GameScene, DeathWithoutVideoOpensResultsThatCountTheRunUp) {
    ShowRewardedVideoScript::SetAvailabilityOverride(false);
    Start("hyperdrive");
    for (int i = 0; i < 3; ++i) Step();
    Shot("tap-to-start.png");
    Play(kHyperdriveTaps, 40, [&] { return gc->isGameOver; });
    ASSERT_TRUE(gc->isGameOver);
    EXPECT_GT(gc->scoreCurrent, 0);
    const double died = Time::timeAsDouble();
    while (!gc->uiGameOverObj->activeSelf() && Time::timeAsDouble() - died < 3) Step();
    EXPECT_NEAR(Time::timeAsDouble() - died, 1.5, 0.05);
    EXPECT_FALSE(gc->uiRevivalObj->activeSelf());
    auto* gm = gc->uiGameOverObj->GetComponent<GameOverManager>();
    while (Time::timeAsDouble() - died < 5.5) Step();
    EXPECT_EQ(gm->scoreTxt->text(), GameOverManager::FormatN0(gc->scoreCurrent));
    EXPECT_EQ(gm->perfectTxt->text(), std::to_string(gc->countPerfect));
    EXPECT_GT(gm->ticksPlayed, 0);
    Shot("results.png");
}

TEST_F(GameScene, DeathWithAVideoOffersTheRevivalAndAWatchedVideoResumesTheRun) {
    ShowRewardedVideoScript::SetAvailabilityOverride(true);
    Start("hyperdrive");
    Play(kHyperdriveTaps, 40, [&] { return gc->isGameOver; });
    ASSERT_TRUE(gc->isGameOver);
    ASSERT_TRUE(gc->isNotTileFirst);
    const double died = Time::timeAsDouble();
    while (!gc->uiRevivalObj->activeSelf() && Time::timeAsDouble() - died < 3) Step();
    ASSERT_TRUE(gc->uiRevivalObj->activeSelf());
    auto* revival = gc->uiRevivalObj->GetComponent<UIRevival>();
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(revival->countDownTimeTxt->text(), "3");
    Shot("revival.png");
    ShowRewardedVideoScript::autoWatchSeconds = 0.5f;
    ShowRewardedVideoScript::autoWatch = true;
    revival->VideoAdsClicked();
    // The video freezes the game like a suspended app: the countdown waits for it.
    const double clicked = Time::unscaledTimeAsDouble();
    while (!gc->countdownRevivalObj->activeSelf() && Time::unscaledTimeAsDouble() - clicked < 2) {
        Step();
        if (!gc->countdownRevivalObj->activeSelf()) EXPECT_EQ(Time::timeScale(), 0.f);
    }
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - clicked, 0.5, 0.05);  // the reward comes at the end of the video
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(revival->countDownTimeTxt->text(), "3");
    const double revived = Time::timeAsDouble();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(gc->uiRevivalObj->activeSelf());
    EXPECT_FALSE(gc->uiGameOverObj->activeSelf());
    Shot("revival-resume.png");
    while (gc->countdownRevivalObj->activeSelf() && Time::timeAsDouble() - revived < 5) Step();
    EXPECT_NEAR(Time::timeAsDouble() - revived, 3.5, 0.05);
    EXPECT_TRUE(gc->isPlaying);
}

}  // namespace zen::test
