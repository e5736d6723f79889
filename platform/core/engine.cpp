#include "platform/core/engine.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/component.hpp"
#include "platform/core/engine_subsystem.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/time_state.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/wall_clock.hpp"

namespace zen {

namespace {
Engine* gEngine = nullptr;
// Enough for the longest frame the clock accepts (1/3 s) at the default step; longer frames at a
// shorter configured step take longer steps rather than fall behind.
constexpr int kMaxFixedStepsPerFrame = 64;
}  // namespace

Engine::Engine() {
    assert(gEngine == nullptr && "one engine at a time");
    gEngine = this;
    TimeState::Get() = TimeState{};
    Tweens::Clear();
}

Engine::~Engine() {
    DestroyAll();
    Tweens::Clear();
    if (gEngine == this) gEngine = nullptr;
}

Engine& Engine::Get() {
    assert(gEngine && "no engine");
    return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::AddSubsystem(EngineSubsystem* s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end()) return;
    subsystems_.push_back(s);
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](EngineSubsystem* a, EngineSubsystem* b) { return a->order() < b->order(); });
}

void Engine::RemoveSubsystem(EngineSubsystem* s) { std::erase(subsystems_, s); }

GameObject* Engine::NewObject(std::string name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), ++nextObjectId_));
    GameObject* raw = obj.get();
    byId_[raw->id()] = raw;
    objects_.push_back(std::move(obj));
    return raw;
}

GameObject* Engine::FindObject(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void Engine::Register(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
}

void Engine::Activate(Component* c) {
    if (c->destroyed_) return;
    if (buildDepth_ > 0) {
        buildQueue_.push_back(c);
        return;
    }
    if (!c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy() && !c->destroyed_) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!c->started_) startQueue_.push_back(c);
    }
}

void Engine::Deactivate(Component* c, bool objectDeactivated) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (objectDeactivated) {
        routines_.StopAllOf(c);
        invokes_.CancelAllOf(c);
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Awake and OnEnable in creation order, after the builder has set every value.
    std::vector<Component*> queue;
    queue.swap(buildQueue_);
    for (Component* c : queue) Activate(c);
}

void Engine::ScheduleDestroy(GameObject* o) {
    if (!o || o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.push_back(o);
}

void Engine::DestroyNow(GameObject* o) {
    // Children first, so a parent's OnDestroy still sees nothing half-removed of its own.
    while (!o->transform_.children().empty()) {
        GameObject* child = &o->transform_.children().back()->gameObject();
        DestroyNow(child);
    }
    if (o->activeInHierarchy_) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) Deactivate(c.get(), true);
    }
    for (auto& c : o->components_) {
        routines_.StopAllOf(c.get());
        invokes_.CancelAllOf(c.get());
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
        if (c->slot_ < components_.size() && components_[c->slot_] == c.get()) components_[c->slot_] = nullptr;
        std::erase(startQueue_, c.get());
        std::erase(buildQueue_, c.get());
        needsCompact_ = true;
    }
    Tweens::Kill(&o->transform_);
    o->transform_.DetachFromParent();
    byId_.erase(o->id());
    std::erase(destroyQueue_, o);
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    if (it != objects_.end()) objects_.erase(it);
}

void Engine::DestroyPending() {
    while (!destroyQueue_.empty()) {
        GameObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        if (byId_.count(o->id())) DestroyNow(o);
    }
}

void Engine::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->persistent_) roots.push_back(o.get());
    for (GameObject* r : roots)
        if (byId_.count(r->id())) DestroyNow(r);
    Compact();
}

void Engine::DestroyAll() {
    while (!objects_.empty()) {
        GameObject* root = objects_.front().get();
        while (root->transform_.parent()) root = &root->transform_.parent()->gameObject();
        DestroyNow(root);
    }
    components_.clear();
    startQueue_.clear();
    buildQueue_.clear();
    destroyQueue_.clear();
}

void Engine::Compact() {
    if (!needsCompact_) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    needsCompact_ = false;
}

std::size_t Engine::componentCount() const {
    return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(),
                                                  [](Component* c) { return c != nullptr; }));
}

void Engine::ForEachComponent(const std::function<void(Component*)>& fn) const {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i)
        if (Component* c = components_[i]) fn(c);
}

void Engine::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Keep entries that could not start yet (disabled before their first frame).
    std::erase_if(startQueue_, [](Component* c) { return c->started_ || !c->isActiveAndEnabled(); });
}

void Engine::RunFixedStep(float h) {
    TimeState& ts = TimeState::Get();
    ts.stepDelta = h;
    ts.inFixed = true;
    const std::size_t n = components_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Component* c = components_[k];
        if (c && !(c->unusedPhases_ & Component::kFixedPhase) && c->started_ && c->isActiveAndEnabled())
            c->FixedUpdate();
    }
    for (EngineSubsystem* s : subsystems_) s->OnFixedStep(h);
    ts.inFixed = false;
    routines_.ResumeFixedStep();
}

void Engine::RunFixedSteps() {
    // The frame's scaled time is split into equal physics steps no longer than the fixed step, so
    // the physics world always stands at the frame's own time: with a carried remainder the bodies
    // would lag the clock by up to one step whenever the frame rate is not a divisor of the step
    // rate, and everything that reads positions against the song's clock would be off by it.
    // At rates that divide the step rate (60, 30, 120 fps at 1/120 s) this is exactly the fixed step.
    // A break (an input event's instant) ends a step there; each part is split the same way.
    TimeState& ts = TimeState::Get();
    std::vector<double> cuts;
    if (ts.delta > 0 && ts.unscaledDelta > 0) {
        const double frameStartU = ts.unscaledTime - ts.unscaledDelta;
        for (double b : stepBreaks_) {
            const double f = (b - frameStartU) / ts.unscaledDelta;
            if (f > 1e-6 && f < 1 - 1e-6) cuts.push_back(f * ts.delta);
        }
    }
    stepBreaks_.clear();
    if (!(ts.delta > 0)) return;
    std::sort(cuts.begin(), cuts.end());
    const double frameStart = ts.time - ts.delta;
    double from = 0;
    const auto run = [&](double to, bool whole) {
        const double len = to - from;
        const double ratio = len / static_cast<double>(ts.fixedDelta);
        const int steps = std::clamp(static_cast<int>(std::ceil(ratio - 1e-4)), 1, kMaxFixedStepsPerFrame);
        // The whole frame in float as before, so runs without breaks step exactly as they did.
        const float h = whole ? (steps == 1 ? ts.delta : ts.delta / static_cast<float>(steps))
                              : static_cast<float>(len / steps);
        for (int i = 0; i < steps; ++i) {
            ts.stepTime = frameStart + from + static_cast<double>(h) * i;
            RunFixedStep(h);
        }
        from = to;
    };
    for (double c : cuts)
        if (c - from > 1e-7) run(c, false);
    run(static_cast<double>(ts.delta), from == 0);
}

void Engine::Step(float unscaledDt, double realInstant) {
    TimeState& ts = TimeState::Get();
    if (unscaledDt < 0) unscaledDt = 0;
    ts.frameRealInstant = realInstant;
    ts.frameCount += 1;
    ts.unscaledDelta = unscaledDt;
    ts.unscaledTime += unscaledDt;
    ts.delta = std::min(unscaledDt, maxDeltaTime_) * ts.timeScale;
    ts.time += ts.delta;
    WallClock::Tick(unscaledDt);  // a set wall clock runs on with the frames

    for (EngineSubsystem* s : subsystems_) s->OnFrameBegin();
    SceneManager::Tick();  // background scene loads advance once per frame
    RunStarts();  // Start comes before a component's first FixedUpdate as well
    RunFixedSteps();

    RunStarts();
    {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && !(c->unusedPhases_ & Component::kUpdatePhase) && c->started_ && c->isActiveAndEnabled())
                c->Update();
        }
    }
    routines_.ResumeFrame();
    invokes_.Run();
    Tweens::Update(ts.delta, ts.unscaledDelta);
    {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && !(c->unusedPhases_ & Component::kLatePhase) && c->started_ && c->isActiveAndEnabled())
                c->LateUpdate();
        }
    }
    for (EngineSubsystem* s : subsystems_) s->OnAfterUpdate();
    for (EngineSubsystem* s : subsystems_) s->OnRender();
    routines_.ResumeEndOfFrame();
    for (EngineSubsystem* s : subsystems_) s->OnFrameEnd();
    DestroyPending();
    Compact();
    std::vector<std::function<void()>> actions;
    actions.swap(frameEndActions_);
    for (auto& a : actions) a();
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    });
}

void Engine::SendApplicationQuit() {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    });
}

}  // namespace zen
