#pragma once
// The real "Game" scene built headless with the software renderer, the physics world and the
// headless audio output, on a temporary data folder; Play() taps at given game times.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "data/game_manager.hpp"
#include "game/game_controller.hpp"
#include "game/game_scene_builder.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/storage/app_paths.hpp"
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
    /// The frame as drawn now, with and without what `show(false)` hides (no time passes between).
    std::pair<FrameCapture, FrameCapture> WithAndWithout(const std::function<void(bool)>& show) {
        host->renderSystem().RenderFrame();
        FrameCapture with = Screenshot::Grab();
        show(false);
        host->renderSystem().RenderFrame();
        FrameCapture without = Screenshot::Grab();
        show(true);
        return {std::move(with), std::move(without)};
    }
    static const std::uint8_t* Pixel(const FrameCapture& f, int x, int y) {
        return &f.rgb[(static_cast<std::size_t>(y) * f.width + x) * 3];
    }
    /// The largest difference of a colour channel between two frames at one pixel.
    static int Difference(const FrameCapture& a, const FrameCapture& b, int x, int y) {
        const std::uint8_t *p = Pixel(a, x, y), *q = Pixel(b, x, y);
        return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderHost> host;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
    GameController* gc = nullptr;
};

// The first landings of a perfect run of "hyperdrive" (seconds after the first tap).
inline const std::vector<double> kHyperdriveTaps{3.533, 4.283, 5.033, 5.783, 6.533, 7.283, 8.033, 8.4, 8.783, 9.15,
                                                 9.533, 9.9, 10.283, 10.65, 11.033, 11.4, 11.783, 12.15, 12.533, 12.9};

}  // namespace zen::test
