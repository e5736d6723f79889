#pragma once
// Base of every behaviour attached to a scene object; the engine calls the lifecycle hooks in the
// documented frame order.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>

#include "platform/core/routine.hpp"

namespace zen {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Disabling calls OnDisable (running routines keep their state, as for an inactive object
    /// they would be stopped); enabling calls OnEnable when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // inline, in game_object.hpp
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the engine's order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as not taking part in that phase, so the engine stops
    // calling a hook the class never overrode (most components use one or none of the three).
    virtual void FixedUpdate() { unusedPhases_ |= kFixedPhase; }
    virtual void Update() { unusedPhases_ |= kUpdatePhase; }
    virtual void LateUpdate() { unusedPhases_ |= kLatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    /// The window gained (true) or lost (false) the keyboard focus.
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks (delivered after each physics step).
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

    /// Runs the routine at once up to its first wait. Fails (invalid handle, warning) when the
    /// object is inactive. The routine stops for good when the object becomes inactive or dies.
    RoutineHandle StartCoroutine(Routine routine);
    /// Starts a routine made by a lambda, keeping the lambda (and its captures) alive as long as
    /// the routine runs: `StartCoroutine([this]() -> Routine { co_await NextFrame(); ... });`.
    /// Never write `StartCoroutine([..]() -> Routine {...}())`: the called temporary lambda dies at
    /// the end of the statement while its coroutine still uses the captures.
    template <class F>
        requires std::is_invocable_r_v<Routine, F&>
    RoutineHandle StartCoroutine(F&& makeRoutine) {
        auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(makeRoutine));
        return StartRoutineKept((*holder)(), holder);
    }
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls fn after `seconds` of scaled time, once.
    void Invoke(std::string name, float seconds, std::function<void()> fn);
    /// Calls fn after `first` seconds, then every `every` seconds (the remainder carries over).
    void InvokeRepeating(std::string name, float first, float every, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    RoutineHandle StartRoutineKept(Routine routine, std::shared_ptr<void> keepAlive);
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    std::size_t slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    static constexpr std::uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
    std::uint8_t unusedPhases_ = 0;
};

}  // namespace zen

// GameObject needs the complete Component; it also defines Component::GetComponent.
#include "platform/core/game_object.hpp"
