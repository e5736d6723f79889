#pragma once
// Keeps the started routines and resumes each in the frame phase it waits for.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/routine.hpp"

namespace zen {

class Component;

enum class RoutineWait { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedStep, Until };

struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;  // the innermost routine currently suspended
    RoutineWait wait = RoutineWait::None;
    double target = 0;             // seconds on the clock the wait uses
    long frameSet = 0;             // frame in which the wait began
    std::function<bool()> until;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    std::shared_ptr<void> keepAlive;  // the lambda a routine was made from, when it was one
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine, std::shared_ptr<void> keepAlive = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    std::size_t Count() const;

private:
    void Resume(RoutineState& s);
    void Sweep();
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace zen
