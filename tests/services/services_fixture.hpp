/*
 * Gives tests a known starting state and moves the engine by hand. SetUp resets static state and
 * writes the settings file before it creates the engine, then attaches the input subsystem.
 * TearDown destroys the game objects while the engine still exists, then resets the static state
 * again for the next test. The engine steps only when a test calls Frames.
 */
#pragma once
// A fresh engine, an in-memory preference store and a settings file of the test's own per test,
// stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/storage/installation_settings.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen::test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Tweens::Clear();
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("zen-services-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Settings("{}");
        engine = std::make_unique<Engine>();
        PlayerPrefs::OpenInMemory();
        Input::Reset();
        input = std::make_unique<InputSystem>();
        engine->AddSubsystem(input.get());
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine->DestroyAll();
        // The engine was given a raw pointer, so the subsystem is detached before `input` is
        // freed.
        engine->RemoveSubsystem(input.get());
        input.reset();
        engine.reset();
        Tweens::Clear();
        SceneManager::Reset();
        PlayerPrefs::OpenInMemory();
        InstallationSettings::SetPath({});
        std::filesystem::remove_all(dir);
    }
    /// The installation settings file holds exactly `json`.
    void Settings(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is set.
        std::ofstream(dir / "settings.json") << json;
        InstallationSettings::SetPath(dir / "settings.json");
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    static constexpr float kDt = 1.f / 60.f;
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
};

}  // namespace zen::test
