/*
 * Owns the running tweens in one store and advances them once per Update. A factory creates a
 * tween, gives it a function that captures the start value and one that writes the eased value,
 * and returns a reference for chaining options. Step then spends the delay, captures the start,
 * plays the loops and finishes through Kill(true), the same route an early completion takes.
 * Killing only marks a tween; Update and Clear remove it from the store, and neither does so while
 * an update is running.
 */
#include "platform/core/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace zen {

namespace {
struct TweenStore {
    // Held by pointer so that a Tween reference stays valid when the vector grows, for example
    // when a callback creates another tween.
    std::vector<std::unique_ptr<Tween>> tweens;
    std::uint64_t nextId = 0;
    // Depth of running Update calls; entries may be erased only at 0, since an outer loop is still
    // indexing the vector.
    int updating = 0;
};
TweenStore& Store() {
    static TweenStore store;
    return store;
}

// Signed turn in the range -180 to 180. From 350 to 10 the difference is -340, which becomes +20;
// from 0 to 720 it becomes 0.
float ShortAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}
}  // namespace

Tween& Tween::SetLink(const GameObject* object) {
    // Stores the id rather than the pointer, so Step can ask whether the object still exists
    // without touching it. 0 means no link.
    linkId_ = object ? object->id() : 0;
    return *this;
}

void Tween::Apply(float linear) {
    // Odd loops of a yoyo run back. The time is mirrored before easing, so the return retraces the
    // same curve.
    const bool backwards = loopType_ == LoopType::Yoyo && (loopsDone_ % 2 == 1);
    const float t = backwards ? 1.f - linear : linear;
    if (apply_) apply_(Evaluate(ease_, t), loopsDone_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        // Completing during the delay still has to capture the start value, which the apply
        // function interpolates from.
        if (!started_) {
            started_ = true;
            if (onStart_) onStart_();
        }
        // The end state: the last loop's end (for yoyo an even loop count ends at the start).
        if (loops_ > 0) loopsDone_ = loops_ - 1;
        Apply(1.f);
        // Marked before the callback runs, so killing the same target from inside it does not
        // complete this tween again.
        killed_ = true;
        if (onComplete_) {
            // Moved to a local so the closure outlives the tween if the callback clears the store.
            auto fn = std::move(onComplete_);
            fn();
        }
        return;
    }
    killed_ = true;
}

void Tween::Step(float dt) {
    if (killed_) return;
    // Must come before any callback: the transform tweens capture a reference to the linked
    // object's transform.
    if (linkId_ != 0 && GameObject::FromId(linkId_) == nullptr) {
        killed_ = true;
        return;
    }
    // The delay is read on the first step, not at creation, so SetDelay can be chained afterwards.
    if (delayLeft_ < 0) delayLeft_ = delay_;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay goes into the tween: 0.05 left and a dt of 0.08 leave 0.03 to
        // play.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (!started_) {
        started_ = true;
        if (onStart_) onStart_();
    }
    // Finishes at once, which also keeps the loop and the division below from working with a zero
    // duration.
    if (duration_ <= 0) {
        Kill(true);
        return;
    }
    elapsed_ += dt;
    // One long step can cross several loops. With duration 1, 3 loops and elapsed 2.5, it writes
    // the ends of loops 0 and 1 and goes on at 0.5 in loop 2. A negative loop count is never the
    // last, and a count of 0 plays once.
    while (elapsed_ >= duration_) {
        const bool last = loops_ >= 0 && loopsDone_ + 1 >= loops_;
        if (last) {
            Kill(true);
            return;
        }
        Apply(1.f);
        elapsed_ -= duration_;
        ++loopsDone_;
    }
    Apply(elapsed_ / duration_);
    // Not reached on the step that completes the tween; only the completion callback runs then.
    if (onUpdate_) onUpdate_();
}

// Puts the tween in the store straight away. Negative durations become 0, so such a tween
// completes on its first step after the delay.
Tween& Tweens::Create(const void* target, float seconds) {
    auto& s = Store();
    auto t = std::make_unique<Tween>();
    t->id_ = ++s.nextId;
    t->target_ = target;
    t->duration_ = std::max(0.f, seconds);
    Tween& ref = *t;
    s.tweens.push_back(std::move(t));
    return ref;
}

Tween& Tweens::Value(const void* target, float from, float to, float seconds, std::function<void(float)> set) {
    Tween& t = Create(target, seconds);
    t.apply_ = [from, to, set = std::move(set)](float e, int) { set(Lerp(from, to, e)); };
    return t;
}

Tween& Tweens::To(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds) {
    Tween& t = Create(target, seconds);
    // Shared by both lambdas: onStart_ fills it and apply_ reads it on each step.
    auto from = std::make_shared<float>(0.f);
    t.onStart_ = [from, get = std::move(get)] { *from = get(); };
    t.apply_ = [from, to, set = std::move(set)](float e, int) { set(Lerp(*from, to, e)); };
    return t;
}

Tween& Tweens::ToVec3(const void* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                      float seconds) {
    Tween& t = Create(target, seconds);
    auto from = std::make_shared<Vec3>();
    t.onStart_ = [from, get = std::move(get)] { *from = get(); };
    t.apply_ = [from, to, set = std::move(set)](float e, int) { set(Lerp(*from, to, e)); };
    return t;
}

Tween& Tweens::ToColor(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                       Color to, float seconds) {
    Tween& t = Create(target, seconds);
    auto from = std::make_shared<Color>();
    t.onStart_ = [from, get = std::move(get)] { *from = get(); };
    t.apply_ = [from, to, set = std::move(set)](float e, int) { set(Lerp(*from, to, e)); };
    return t;
}

// Has no apply function, so only the clock runs. Killing its target with complete set runs the
// callback early.
Tween& Tweens::Delay(const void* target, float seconds, std::function<void()> done) {
    Tween& t = Create(target, seconds);
    t.SetEase(Ease::Linear);
    t.onComplete_ = std::move(done);
    return t;
}

namespace {
Tween& AxisTween(Transform& tr, int axis, bool local, float to, float seconds) {
    auto get = [&tr, axis, local] {
        Vec3 p = local ? tr.localPosition() : tr.position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [&tr, axis, local](float v) {
        // Reads the position again on each write and changes one component, so an x and a y tween
        // can run on the same transform together.
        Vec3 p = local ? tr.localPosition() : tr.position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        local ? tr.SetLocalPosition(p) : tr.SetPosition(p);
    };
    return Tweens::To(&tr, get, set, to, seconds).SetLink(&tr.gameObject());
}
}  // namespace

Tween& Tweens::Move(Transform& tr, Vec3 to, float seconds) {
    return ToVec3(&tr, [&tr] { return tr.position(); }, [&tr](Vec3 v) { tr.SetPosition(v); }, to, seconds)
        .SetLink(&tr.gameObject());
}
Tween& Tweens::LocalMove(Transform& tr, Vec3 to, float seconds) {
    return ToVec3(&tr, [&tr] { return tr.localPosition(); }, [&tr](Vec3 v) { tr.SetLocalPosition(v); }, to,
                  seconds)
        .SetLink(&tr.gameObject());
}
Tween& Tweens::MoveX(Transform& t, float to, float s) { return AxisTween(t, 0, false, to, s); }
Tween& Tweens::MoveY(Transform& t, float to, float s) { return AxisTween(t, 1, false, to, s); }
Tween& Tweens::LocalMoveX(Transform& t, float to, float s) { return AxisTween(t, 0, true, to, s); }
Tween& Tweens::LocalMoveY(Transform& t, float to, float s) { return AxisTween(t, 1, true, to, s); }
Tween& Tweens::LocalMoveZ(Transform& t, float to, float s) { return AxisTween(t, 2, true, to, s); }

Tween& Tweens::Scale(Transform& tr, Vec3 to, float seconds) {
    return ToVec3(&tr, [&tr] { return tr.localScale(); }, [&tr](Vec3 v) { tr.SetLocalScale(v); }, to, seconds)
        .SetLink(&tr.gameObject());
}

// The turn is fixed when the tween starts, not when it is created. Fast from 350 to 10 ends at
// 370, the same heading; FastBeyond360 ends at exactly 10 after turning back 340.
Tween& Tweens::Rotate(Transform& tr, Vec3 to, float seconds, RotateMode mode) {
    Tween& t = Create(&tr, seconds);
    auto from = std::make_shared<Vec3>();
    auto delta = std::make_shared<Vec3>();
    t.onStart_ = [&tr, from, delta, to, mode] {
        *from = tr.eulerAngles();
        if (mode == RotateMode::Fast)
            *delta = {ShortAngle(from->x, to.x), ShortAngle(from->y, to.y), ShortAngle(from->z, to.z)};
        else
            *delta = to - *from;
    };
    t.apply_ = [&tr, from, delta](float e, int) { tr.SetEulerAngles(*from + *delta * e); };
    t.SetLink(&tr.gameObject());
    return t;
}

Tween& Tweens::LocalRotate(Transform& tr, Vec3 to, float seconds, RotateMode mode) {
    Tween& t = Create(&tr, seconds);
    auto from = std::make_shared<Vec3>();
    auto delta = std::make_shared<Vec3>();
    // Same scheme as Rotate, but on the local angles, so a parent's rotation plays no part.
    t.onStart_ = [&tr, from, delta, to, mode] {
        *from = tr.localEulerAngles();
        if (mode == RotateMode::Fast)
            *delta = {ShortAngle(from->x, to.x), ShortAngle(from->y, to.y), ShortAngle(from->z, to.z)};
        else
            *delta = to - *from;
    };
    t.apply_ = [&tr, from, delta](float e, int) { tr.SetLocalEulerAngles(*from + *delta * e); };
    t.SetLink(&tr.gameObject());
    return t;
}

// Returns how many tweens it killed. A null target matches nothing, so tweens created without a
// target are left alone.
int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto& s = Store();
    // Goes by index and rereads the size because completion callbacks may add tweens. One added
    // for the same target is killed in this pass too.
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
        Tween& t = *s.tweens[i];
        if (t.target_ == target && !t.killed_) {
            t.Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    int n = 0;
    auto& s = Store();
    for (std::size_t i = 0; i < s.tweens.size(); ++i)
        if (!s.tweens[i]->killed_) {
            s.tweens[i]->Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    // Killed tweens can remain in the store until the next sweep, so the vector's size is not the
    // answer.
    for (const auto& t : Store().tweens) n += !t->killed_;
    return n;
}

bool Tweens::IsTweening(const void* target) {
    for (const auto& t : Store().tweens)
        if (t->target_ == target && !t->killed_) return true;
    return false;
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    auto& s = Store();
    ++s.updating;
    // The count is fixed up front, so tweens created by callbacks take their first step in the
    // next Update.
    const std::size_t n = s.tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *s.tweens[i];
        t.Step(t.unscaled_ ? unscaledDt : scaledDt);
    }
    --s.updating;
    // Only the outermost call sweeps out the killed tweens.
    if (s.updating == 0)
        std::erase_if(s.tweens, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

// Drops all tweens without running completion callbacks. Called from inside an Update, it only
// marks them and leaves the removal to the sweep there.
void Tweens::Clear() {
    auto& s = Store();
    for (auto& t : s.tweens) t->killed_ = true;
    if (s.updating == 0) s.tweens.clear();
}

}  // namespace zen
