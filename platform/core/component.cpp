/*
 * Forwards a component's requests to the one running Engine, which holds the routines and the
 * timed calls. The component passes itself along as their owner, and that is how StopAllCoroutines
 * and CancelInvoke find its entries. The calls need a living engine, and those that look at the
 * object's state also need owner_ to be set.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace zen {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object just the flag changes; Engine::Activate reads it later to decide
    // whether OnEnable is due.
    if (!owner_->activeInHierarchy()) return;
    if (enabled)
        Engine::Get().Activate(this);
    else
        Engine::Get().Deactivate(this, false);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartRoutineKept(std::move(routine), nullptr); }

RoutineHandle Component::StartRoutineKept(Routine routine, std::shared_ptr<void> keepAlive) {
    // A destroyed component is refused as well, so no routine is registered for an owner about to
    // be freed.
    if (!owner_->activeInHierarchy() || destroyed_) {
        LogWarning("Coroutine couldn't be started because the game object '" + owner_->name() +
                   "' is inactive!");
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine), std::move(keepAlive));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Get().routines().StopAllOf(this); }

void Component::Invoke(std::string name, float seconds, std::function<void()> fn) {
    if (!owner_->activeInHierarchy() || destroyed_) return;
    Engine::Get().invokes().Add(this, std::move(name), seconds, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float first, float every, std::function<void()> fn) {
    if (!owner_->activeInHierarchy() || destroyed_) return;
    // Invoke passes an interval of 0 for a single call, so a repeating one has to be above 0.
    if (every <= 0) {
        LogError("InvokeRepeating '" + name + "' needs a positive interval");
        return;
    }
    Engine::Get().invokes().Add(this, std::move(name), first, every, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().invokes().Cancel(this, name); }
void Component::CancelInvoke() { Engine::Get().invokes().CancelAllOf(this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().invokes().IsInvoking(this, name); }

}  // namespace zen
