/*
 * Gives game tests a complete scene that they advance by hand, one fixed step at a time. A test
 * adjusts the song record, writes a chart and calls Load, in that order, since Load copies the
 * record and builds the scene. Taps are injected ahead of a step and take effect in it. The
 * engine, scene manager, tweens and resource roots share process-wide state, so set-up and
 * tear-down both clear what another test could have left.
 */
#pragma once
// A game scene built headless on a chart written by the test: engine, input, physics and the
// simulated audio device; an in-memory store; one song record pointing at the chart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/scene_registry.hpp"
#include "data/enumerations.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "game/auto_player.hpp"
#include "game/game_controller.hpp"
#include "game/game_scene_builder.hpp"
#include "game/player_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/pool.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/ads/show_rewarded_video_script.hpp"

namespace zen::test {

/// One chart line: type, key, time.
struct Beat {
    int type;
    int key;
    float time;
};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene and tween state is static and would otherwise carry over from the previous test.
        SceneManager::Reset();
        Tweens::Clear();
        dir = std::filesystem::temp_directory_path() / ("zen-game-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "Beats");
        // The overlay lets the normal resource lookup find the chart in the temporary folder.
        Resources::AddOverlay(dir);
        engine = std::make_unique<Engine>();
        PlayerPrefs::OpenInMemory();
        Input::Reset();
        Time::SetTimeScale(1);
        input = std::make_unique<InputSystem>();
        // The engine gets a plain pointer while the fixture keeps ownership, so the system must be
        // removed before it is freed.
        engine->AddSubsystem(input.get());
        physics = std::make_unique<PhysicsWorld>();
        AudioOptions o;
        o.headless = true;
        audio = std::make_unique<AudioSystem>(o);
        // Fixes the answer to "no video available", so the outcome does not depend on an ad
        // service.
        ShowRewardedVideoScript::SetAvailabilityOverride(false);
        song.id = 3;
        song.nameSongGetFile = "testsong";
        song.speedPlayerRun = 10;
        song.speedPlayerRun2 = 20;
        song.spaceTileTop = 1;
        song.spaceTileBottom = 0.5f;
        song.timeOffsetPerfect = 0;
    }
    void TearDown() override {
        // Objects go first, while the audio and physics they may use still exist.
        engine->DestroyAll();
        audio.reset();
        physics.reset();
        // Taken out of the engine before the reset below, or the engine would be left with a
        // dangling pointer.
        engine->RemoveSubsystem(input.get());
        input.reset();
        engine.reset();
        Tweens::Clear();
        SceneManager::Reset();
        Resources::ResetRoots();
        // An empty optional lifts the override, where false would keep it in force.
        ShowRewardedVideoScript::SetAvailabilityOverride(std::nullopt);
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing and failing the test.
        std::filesystem::remove_all(dir, ec);
    }

    void WriteChart(const std::vector<Beat>& beats) {
        // Binary mode keeps line feeds as written on every platform.
        std::ofstream f(dir / "Beats" / "testsong.txt", std::ios::binary);
        f << "index\ttype\tkey\ttime";
        // The line feed goes before each row, so the file does not end with one, which the chart
        // parser would refuse.
        for (std::size_t i = 0; i < beats.size(); ++i)
            f << "\n" << i << "\t" << beats[i].type << "\t" << beats[i].key << "\t" << beats[i].time;
    }
    /// n ordinary beats every `spacing` seconds from 2 s.
    static std::vector<Beat> Plain(int n, float spacing = 1.f) {
        std::vector<Beat> b;
        // Plain(10) gives beats at 2, 3 and so on up to 11 seconds; a spacing of 0.5 would end at
        // 6.5.
        for (int i = 0; i < n; ++i) b.push_back({0, 0, 2.f + spacing * static_cast<float>(i)});
        return b;
    }

    /// Builds the scene with the mode and tutorial flags; runs its first frame.
    GameController* Load(int mode, bool tutorialDone = true) {
        GameManager* gm = GameManager::Instance();
        gm->modeGamePlay = static_cast<ModeGamePlay>(mode);
        SongManager* sm = SongManager::Instance();
        sm->listSongsData.clear();
        sm->listSongsData.push_back(song);
        // The address is taken after the push, as growing the vector could move its elements. The
        // list holds a copy, so later changes to `song` have no effect until the next Load.
        sm->songDataCurrent = &sm->listSongsData.back();
        PlayerPrefs::SetInt(SaveTag::IsCompleteTutorialMode1, tutorialDone ? 1 : 0);
        PlayerPrefs::SetInt(SaveTag::IsCompleteTutorialMode2, tutorialDone ? 1 : 0);
        SceneRegistry::RegisterAll();
        SceneManager::LoadSceneImmediate(SceneRegistry::kGame);
        // The controller belongs to the scene, so this pointer is good until another Load or the
        // tear-down.
        gc = GameSceneBuilder::Current().gameController;
        Frames(1);
        return gc;
    }
    void Tap() {
        // The tap waits in the input until the following step picks it up, so a tap costs one
        // frame.
        Input::InjectTap();
        Frames(1);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 3000) {
        // The condition is tested after the step, so the smallest result is 1 even if it held from
        // the start. The default limit of 3000 frames is 50 seconds of game time.
        for (int i = 1; i <= limit; ++i) {
            engine->Step(kDt);
            if (pred()) return i;
        }
        return -1;
    }
    /// Steps frames with `player` deciding the taps (their game times go to `taps` if given)
    /// until `until` holds; the frame count, or -1 after `limit` frames.
    template <class Pred>
    int PlayUntil(AutoPlayer& player, Pred until, int limit = 3000, std::vector<double>* taps = nullptr) {
        for (int i = 1; i <= limit; ++i) {
            // Read before the step, so the recorded time is the one the player decided on, not the
            // time after the frame.
            const double now = Time::timeAsDouble();
            // The player sees the state left by the previous frame, and its tap goes into the step
            // below.
            if (player.Decide(*gc, *gc->playermanager, now, kDt)) {
                Input::InjectTap();
                if (taps) taps->push_back(now);
            }
            engine->Step(kDt);
            if (until()) return i;
        }
        return -1;
    }
    /// Active pooled objects carrying component T, in spawn order of their beat index.
    template <class T>
    std::vector<T*> Active() {
        return FindObjectsOfType<T>();
    }

    static constexpr float kDt = 1.f / 60.f;
    std::filesystem::path dir;
    SongRecord song;
    GameController* gc = nullptr;
    // Held by pointer so that TearDown can choose the order of destruction instead of following
    // the order of the members.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace zen::test
