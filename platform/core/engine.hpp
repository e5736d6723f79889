#pragma once
// Owns every scene object and runs one frame in a fixed order:
//   input -> fixed steps (FixedUpdate, physics, contacts, fixed-step routines) -> Start/Update ->
//   routines (next frame, seconds, until) -> delayed calls -> tweens -> LateUpdate -> render ->
//   end-of-frame routines -> deferred destroys -> pending scene load.
// Destruction comes last so that every hook of the frame may still use the objects it touches.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/invoke_scheduler.hpp"
#include "platform/core/routine_scheduler.hpp"

namespace zen {

class GameObject;
class Component;
class EngineSubsystem;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (one at a time; tests make a fresh one per case).
    static Engine& Get();
    static bool Exists();

    /// Runs exactly one frame lasting `unscaledDt` seconds of real time. `realInstant`: the
    /// monotonic-clock instant (MonotonicClock::Now) the frame's end stands for, when the frame
    /// clock follows real time (window runs), so input stamped on that clock maps onto the frame.
    void Step(float unscaledDt, double realInstant = std::numeric_limits<double>::quiet_NaN());
    /// Ends a physics step at this instant of the current frame (unscaled clock; called before
    /// the physics steps, e.g. by input at frame start), so whatever happened then is handled
    /// with the bodies where they were at that instant.
    void BreakStepAt(double unscaledInstant) { stepBreaks_.push_back(unscaledInstant); }
    /// Largest scaled frame time the clock accepts (default 1/3 s), as a guard after stalls.
    void SetMaximumDeltaTime(float seconds) { maxDeltaTime_ = seconds; }

    void AddSubsystem(EngineSubsystem* subsystem);
    void RemoveSubsystem(EngineSubsystem* subsystem);
    template <class T>
    T* GetSubsystem() const {
        for (auto* s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    /// Application events, sent to every component of active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void SendApplicationFocus(bool focused);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    /// While a build batch is open, Awake/OnEnable of new components wait until it closes, so a
    /// builder can set every value first (scenes and templates build inside a batch).
    void BeginBuild();
    void EndBuild();

    /// Destroys every object not marked to survive scene changes, at once.
    void DestroySceneObjects();
    /// Destroys everything, persistent objects too (end of a test or of the program).
    void DestroyAll();

    void ForEachComponent(const std::function<void(Component*)>& fn) const;
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t componentCount() const;
    GameObject* FindObject(std::uint64_t id) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    /// Runs fn at the very end of this frame, after deferred destroys (scene loads use it).
    void RunAtFrameEnd(std::function<void()> fn) { frameEndActions_.push_back(std::move(fn)); }

    // Used by GameObject / Component.
    GameObject* NewObject(std::string name);
    void Register(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c, bool objectDeactivated);
    void ScheduleDestroy(GameObject* o);

private:
    void RunFixedSteps();
    void RunFixedStep(float h);
    void RunStarts();
    void DestroyNow(GameObject* o);
    void DestroyPending();
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::vector<Component*> components_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<EngineSubsystem*> subsystems_;
    std::vector<std::function<void()>> frameEndActions_;
    std::vector<double> stepBreaks_;  // unscaled instants of this frame
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::uint64_t nextObjectId_ = 0;
    float maxDeltaTime_ = 1.f / 3.f;
    int buildDepth_ = 0;
    bool needsCompact_ = false;
    bool quitRequested_ = false;
};

}  // namespace zen
