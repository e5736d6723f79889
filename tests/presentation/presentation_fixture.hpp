/*
 * Engine time moves only when a test steps it, so results depend on frame counts and not on the
 * machine's speed. State that outlives an engine, such as scenes, tweens, input, preferences and
 * the time scale, is reset around it to keep tests independent.
 */
#pragma once
// A fresh engine with the headless audio output per test, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen::test {

class PresentationTest : public ::testing::Test {
protected:
    // A derived fixture calls this before creating objects; preferences live in memory, so saved
    // values start empty.
    void SetUp() override {
        SceneManager::Reset();
        Tweens::Clear();
        engine = std::make_unique<Engine>();
        PlayerPrefs::OpenInMemory();
        Input::Reset();
        Time::SetTimeScale(1);
        AudioOptions o;
        o.headless = true;
        audio = std::make_unique<AudioSystem>(o);
    }
    void TearDown() override {
        // Objects go first, while the engine and audio system still exist for their clean-up.
        engine->DestroyAll();
        audio.reset();
        engine.reset();
        Tweens::Clear();
        SceneManager::Reset();
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    /// Steps until pred holds; the number of frames taken, or -1 after `limit`.
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 2000, float dt = kDt) {
        // Steps before testing, so a condition that already holds still costs one frame and
        // returns 1.
        for (int i = 1; i <= limit; ++i) {
            engine->Step(dt);
            if (pred()) return i;
        }
        return -1;
    }
    static std::shared_ptr<AudioClip> Tone(double seconds, int rate = 48000) {
        // The samples are a constant 0.25, not a wave; 0.5 s gives 24,000 of them.
        std::vector<float> s(std::size_t(seconds * rate), 0.25f);
        return AudioClip::FromSamples("tone", rate, 1, std::move(s));
    }
    static constexpr float kDt = 1.f / 60.f;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace zen::test
