/*
 * Gives each test its own engine and a way to check the order of lifecycle calls. Recorder
 * components write their hooks into a shared Journal, which the test then searches. Time advances
 * only when a test calls Frames, so results do not depend on the speed of the machine.
 */
#pragma once
// A fresh engine per test, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"

namespace zen::test {

/// Records lifecycle calls as "name:Hook".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
    // Gives the first occurrence, or -1 if there is none; check for -1 before comparing two
    // positions, since it sorts before every real one.
    int IndexOf(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the scenes still exist, and only then is the static scene
        // state cleared.
        engine.reset();
        SceneManager::Reset();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    Journal j;  // outlives the engine, which still calls OnDisable/OnDestroy when it goes
    std::unique_ptr<Engine> engine;
};

class Recorder : public Component {
public:
    // Keeps a reference to the journal, which therefore has to outlive the component.
    Recorder(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void Awake() override { journal.Add(name + ":Awake"); }
    void OnEnable() override { journal.Add(name + ":OnEnable"); }
    void Start() override { journal.Add(name + ":Start"); }
    void Update() override {
        if (logUpdates) journal.Add(name + ":Update");
    }
    void LateUpdate() override {
        if (logUpdates) journal.Add(name + ":LateUpdate");
    }
    void OnDisable() override { journal.Add(name + ":OnDisable"); }
    void OnDestroy() override { journal.Add(name + ":OnDestroy"); }
    Journal& journal;
    std::string name;
    bool logUpdates = true;
};

}  // namespace zen::test
