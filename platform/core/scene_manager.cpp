/*
 * Keeps a process-wide table of scene builders and turns load requests into a teardown followed by
 * a build. An immediate load does both on the spot, a plain load queues that work for the end of
 * the frame, and an async load waits in a pending list until Tick queues its activation. Each
 * route ends in LoadSceneImmediate, and they all share the one object returned by State().
 */
#include "platform/core/scene_manager.hpp"

#include <map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/engine_subsystem.hpp"
#include "platform/core/log.hpp"

namespace zen {
namespace {
struct SceneState {
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    bool loadQueued = false;
};
SceneState& State() {
    static SceneState s;
    return s;
}
constexpr float kProgressPerFrame = 0.3f;
}  // namespace

void SceneManager::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }
bool SceneManager::Has(std::string_view name) { return State().builders.find(name) != State().builders.end(); }
const std::string& SceneManager::activeSceneName() { return State().active; }
bool SceneManager::loading() { return State().loadQueued || !State().pending.empty(); }

void SceneManager::Reset() {
    State().active.clear();
    State().pending.clear();
    State().loadQueued = false;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    auto it = State().builders.find(name);
    if (it == State().builders.end()) {
        LogError("Scene not found: " + std::string(name));
        return false;
    }
    Engine& e = Engine::Get();
    e.DestroySceneObjects();
    State().active = std::string(name);
    e.BeginBuild();
    it->second();
    e.EndBuild();
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        LogError("Scene not found: " + std::string(name));
        return false;
    }
    // The queued lambda can run after the caller's view has expired, so it captures an owned copy
    // of the name.
    std::string scene(name);
    State().loadQueued = true;
    Engine::Get().RunAtFrameEnd([scene] {
        // Cleared before the build, so a LoadScene call made by the builder itself can set the
        // flag again and keep it set.
        State().loadQueued = false;
        LoadSceneImmediate(scene);
    });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        LogError("Scene not found: " + std::string(name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    State().pending.push_back(op);
    return op;
}

void SceneManager::Tick() {
    auto& pending = State().pending;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // A copy of the pointer, not a reference: the activation lambda erases the entry from
        // pending.
        auto op = pending[i];
        if (op->activating_ || op->done_) continue;
        // Steps run 0.3, 0.6, 0.9, so activation is queued on the third Tick at the earliest.
        // While activation is not allowed, progress holds at 0.9 and the flag is checked again on
        // each Tick.
        op->progress_ = std::min(0.9f, op->progress_ + kProgressPerFrame);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Stops later Ticks from queuing the same activation twice.
            op->activating_ = true;
            Engine::Get().RunAtFrameEnd([op] {
                LoadSceneImmediate(op->scene_);
                op->progress_ = 1.f;
                op->done_ = true;
                std::erase(State().pending, op);
            });
        }
    }
}

}  // namespace zen
