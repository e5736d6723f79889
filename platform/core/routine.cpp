/*
 * Links coroutines to the scheduler through the RoutineState their promises point to. Awaiting a
 * routine passes that state to the child and makes the child the leaf; when it ends, the leaf
 * moves back to the parent. The wait types only record what they wait for and leave resuming to
 * RoutineScheduler, so a routine that awaits them must have been started there.
 */
#include "platform/core/routine.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/core/time.hpp"

namespace zen {

// A handler is active here, so the bare throw raises the same exception again to sort it by type.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("Routine stopped by an unknown exception");
    }
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    // The outermost routine stays suspended here and control returns to whoever resumed it; the
    // scheduler destroys the frame later.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
void SetWait(Routine::Handle h, RoutineWait w) {
    RoutineState& s = StateOf(h);
    s.wait = w;
    // Lets ResumeFrame skip this routine for the rest of the frame, even after a wait of zero
    // seconds.
    s.frameSet = Time::frameCount();
    s.leaf = h;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::Seconds);
    StateOf(h).target = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::SecondsRealtime);
    StateOf(h).target = Time::unscaledTimeAsDouble() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::EndOfFrame); }
void FixedStep::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, RoutineWait::Until);
    StateOf(h).until = std::move(predicate);
}

}  // namespace zen
