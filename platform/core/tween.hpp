#pragma once
// Tweens: values driven from a start to an end over a duration of scaled time, with an ease,
// a start delay, loops and a completion callback. Every tween belongs to a target (an object id or
// any pointer) so that all tweens of a target can be killed together.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ease.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Transform;
class GameObject;

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    /// loops = -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    Tween& OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
    /// Runs on unscaled time (keeps going while timeScale is 0).
    Tween& SetUpdateUnscaled(bool unscaled = true) { unscaled_ = unscaled; return *this; }
    /// Ties the tween to an object: it stops (without completing) once that object is destroyed.
    Tween& SetLink(const GameObject* object);

    /// Jumps to the end (calls completion when asked) and stops.
    void Kill(bool complete = false);
    bool active() const { return !killed_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    std::uint64_t id() const { return id_; }

private:
    friend class Tweens;
    void Step(float dt);
    void Apply(float linear);

    std::uint64_t id_ = 0;
    const void* target_ = nullptr;
    std::uint64_t linkId_ = 0;
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;      // inside the current loop
    float delayLeft_ = -1;   // < 0 until started
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool killed_ = false;
    std::function<void()> onStart_;          // captures the start value when the delay ends
    std::function<void(float, int)> apply_;  // eased 0..1 (may overshoot), loop index
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
};

/// Creation and bookkeeping of all running tweens.
class Tweens {
public:
    static Tween& Move(Transform& t, Vec3 to, float seconds);
    static Tween& MoveX(Transform& t, float to, float seconds);
    static Tween& MoveY(Transform& t, float to, float seconds);
    static Tween& LocalMove(Transform& t, Vec3 to, float seconds);
    static Tween& LocalMoveX(Transform& t, float to, float seconds);
    static Tween& LocalMoveY(Transform& t, float to, float seconds);
    static Tween& LocalMoveZ(Transform& t, float to, float seconds);
    static Tween& Scale(Transform& t, Vec3 to, float seconds);
    static Tween& Scale(Transform& t, float to, float seconds) { return Scale(t, Vec3{to, to, to}, seconds); }
    /// World rotation to `to` degrees; Fast takes the short way per axis, FastBeyond360 turns
    /// the full difference (e.g. 0 -> 720 spins twice).
    static Tween& Rotate(Transform& t, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform& t, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
    /// A float from `from` to `to`, written through `set`, killed with `target`.
    static Tween& Value(const void* target, float from, float to, float seconds,
                        std::function<void(float)> set);
    /// Same, reading the start value when the tween starts (after its delay).
    static Tween& To(const void* target, std::function<float()> get, std::function<void(float)> set,
                     float to, float seconds);
    static Tween& ToVec3(const void* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                         Vec3 to, float seconds);
    static Tween& ToColor(const void* target, std::function<Color()> get,
                          std::function<void(Color)> set, Color to, float seconds);
    /// A tween that does nothing but wait (a timer with a completion callback).
    static Tween& Delay(const void* target, float seconds, std::function<void()> done);

    /// Kills every tween of the target; with complete they first jump to their end values.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
    static bool IsTweening(const void* target);

    /// Advances all tweens (called by the engine once per frame).
    static void Update(float scaledDt, float unscaledDt);
    static void Clear();

private:
    static Tween& Create(const void* target, float seconds);
};

}  // namespace zen
