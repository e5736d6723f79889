/*
 * Owns the started routines and runs each from wait to wait. Start runs a routine up to its first
 * wait; after that the three resume passes, one per frame phase, pick the routines whose wait
 * matches. Stopping only sets a flag, and Sweep destroys finished and stopped frames once
 * resumeDepth_ is back at zero, because a routine may start or stop others while it runs.
 */
#include "platform/core/routine_scheduler.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace zen {

namespace {
// Absorbs rounding in summed times: a target of 10.5 counts as reached at 10.4999999999.
constexpr double kTimeEpsilon = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_)
        if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::shared_ptr<void> keepAlive) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->keepAlive = std::move(keepAlive);
    state->id = ++nextId_;
    state->owner = owner;
    state->top = routine.Release();
    state->top.promise().state = state.get();
    state->leaf = state->top;
    RoutineState& s = *state;
    // Stored before it runs, since the routine may stop itself or start others. The unique_ptr
    // keeps `s` at its address when the vector grows.
    states_.push_back(std::move(state));
    Resume(s);  // runs up to its first wait, as a plain call would
    // Copied first because Sweep may free the state.
    const std::uint64_t id = s.id;
    if (s.finished || s.stopped) {
        if (resumeDepth_ == 0) Sweep();
        return {id};
    }
    return {id};
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.stopped || s.finished) return;
    s.wait = RoutineWait::None;
    s.running = true;
    ++resumeDepth_;
    s.leaf.resume();
    --resumeDepth_;
    s.running = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.valid()) return;
    for (auto& s : states_)
        if (s->id == handle.id) s->stopped = true;
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    bool any = false;
    for (auto& s : states_)
        if (s->owner == owner && !s->stopped) {
            s->stopped = true;
            any = true;
        }
    if (any && resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    // Routines started during the pass land past n and wait for the next one. Indices hold because
    // states are erased only by the Sweep after the loop.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.wait == RoutineWait::FixedStep && !s.stopped) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::ResumeFrame() {
    const long frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double nowReal = Time::unscaledTimeAsDouble();
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        // A wait begun in frame 7 is first looked at in frame 8.
        if (s.stopped || s.finished || s.frameSet >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::Seconds: ready = now + kTimeEpsilon >= s.target; break;
            case RoutineWait::SecondsRealtime: ready = nowReal + kTimeEpsilon >= s.target; break;
            case RoutineWait::Until: ready = s.until && s.until(); break;
            default: break;
        }
        if (ready) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        // frameSet is not tested here, so a wait begun earlier in this frame ends in the same
        // frame.
        if (s.wait == RoutineWait::EndOfFrame && !s.stopped) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resumeDepth_ > 0) return;
    // Destroying a frame can run destructors that stop other routines; collect first.
    std::vector<std::pair<Routine::Handle, std::shared_ptr<void>>> dead;
    std::erase_if(states_, [&](const std::unique_ptr<RoutineState>& s) {
        if (!(s->finished || s->stopped) || s->running) return false;
        dead.emplace_back(s->top, std::move(s->keepAlive));
        return true;
    });
    for (auto& [h, keep] : dead) {
        // The erase above freed the state, so the outermost promise must not keep pointing to it.
        h.promise().state = nullptr;
        h.destroy();  // the frame goes first: it may still refer to the lambda it came from
    }
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& s : states_) n += !(s->finished || s->stopped);
    return n;
}

}  // namespace zen
