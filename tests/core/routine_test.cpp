/*
 * Runs coroutines owned by a component and checks in which frame each kind of wait resumes. A
 * routine runs at once up to its first wait when started; later frames resume it until it ends, is
 * stopped, or its object is deactivated. Invoke and InvokeRepeating follow the same ownership rule
 * for plain callbacks. Since the routines write into locals of the test, those locals have to
 * outlive the frames that resume them.
 */
#include "engine_fixture.hpp"

#include "platform/core/log.hpp"

namespace zen::test {

using Routines = EngineTest;

struct Host : Component {};

TEST_F(Routines, WaitsResumeInTheirPhasesAndNestedRoutinesContinueTheParent) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> seen;
    // Both lambdas are named locals because a coroutine lambda reaches its captures through the
    // closure object, which must still exist when the routine resumes.
    auto child = [&]() -> Routine {
        seen.push_back("child-start");
        co_await NextFrame();
        seen.push_back("child-end@" + std::to_string(Time::frameCount()));
    };
    auto parent = [&]() -> Routine {
        seen.push_back("start@" + std::to_string(Time::frameCount()));
        // The parent continues in the very frame in which the child ends, so both lines below
        // carry frame 1.
        co_await child();
        seen.push_back("after-child@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5f);
        seen.push_back("after-wait@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        seen.push_back("eof");
    };
    h->StartCoroutine(parent());
    EXPECT_EQ(seen, (std::vector<std::string>{"start@0", "child-start"}));
    Frames(40);
    // 0.5 s at 60 fps: 30 frames after frame 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"start@0", "child-start", "child-end@1", "after-child@1",
                                              "after-wait@31", "eof"}));
    EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, TimeScaleZeroFreezesSecondsButNotRealtimeWaits) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int scaled = 0, real = 0;
    h->StartCoroutine([&]() -> Routine { co_await WaitForSeconds(0.1f); ++scaled; });
    h->StartCoroutine([&]() -> Routine { co_await WaitForSecondsRealtime(0.1f); ++real; });
    // 20 frames are about 0.33 s of real time, enough for the realtime wait of 0.1 s, while scaled
    // time stands still. Later 7 frames suffice for the scaled wait, which needs 6 at 60 fps; one
    // is spare for rounding.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Frames(7);
    EXPECT_EQ(scaled, 1);
}

TEST_F(Routines, StopFromInsideAndDeactivationStopForGood) {
    auto* o = GameObject::Create("h");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    // Declared before the lambda that captures it by reference. The routine waits for a frame
    // before it first reads the handle, and by then StartCoroutine has returned and assigned it.
    RoutineHandle self;
    self = h->StartCoroutine([&]() -> Routine {
        while (true) {
            co_await NextFrame();
            if (++ticks == 3) h->StopCoroutine(self);
        }
    });
    Frames(10);
    EXPECT_EQ(ticks, 3);

    int loops = 0;
    h->StartCoroutine([&]() -> Routine {
        while (true) {
            co_await NextFrame();
            ++loops;
        }
    });
    Frames(2);
    // Deactivating ends the object's routines rather than pausing them, so loops stays at the 2
    // reached before.
    o->SetActive(false);
    o->SetActive(true);
    Frames(5);
    EXPECT_EQ(loops, 2);  // not resumed after reactivation
    EXPECT_EQ(engine->routines().Count(), 0u);

    o->SetActive(false);
    LogCapture log;
    // Starting on an inactive object runs nothing: the handle is invalid and a line is logged.
    EXPECT_FALSE(h->StartCoroutine([&]() -> Routine { co_return; }).valid());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, WaitUntilAndFixedStep) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool ready = false;
    int phase = 0;
    h->StartCoroutine([&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        phase = 1;
        co_await FixedStep();
        phase = 2;
    });
    Frames(3);
    EXPECT_EQ(phase, 0);
    ready = true;
    // In this frame the predicate is found true only after the physics steps have passed, so
    // FixedStep has to wait for those of the next frame.
    Frames(1);
    EXPECT_EQ(phase, 1);
    Frames(1);
    EXPECT_EQ(phase, 2);
}

TEST_F(Routines, InvokeRepeatingCarriesItsRemainderAndCancelsWithTheOwner) {
    auto* o = GameObject::Create("h");
    auto* h = o->AddComponent<Host>();
    int once = 0, rep = 0;
    h->Invoke("once", 0.25f, [&] { ++once; });
    h->InvokeRepeating("rep", 0.1f, 0.1f, [&] { ++rep; });
    EXPECT_TRUE(h->IsInvoking("rep"));
    Frames(60);  // 1 s: repeating fires at 0.1 .. 1.0 -> 10 times, whatever the frame grid
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 10);
    // Deactivation cancels the repeating call; otherwise 30 more frames would add about 5 calls.
    o->SetActive(false);
    Frames(30);
    EXPECT_EQ(rep, 10);
    EXPECT_FALSE(h->IsInvoking("rep"));
}

}  // namespace zen::test

namespace zen::test {

// The predicate is a named local: GCC 12 destroys a capturing lambda temporary written inside a
// co_await expression twice, so captures that own something (shared_ptr, string) must not be
// created there.
Routine WaitForPositive(std::shared_ptr<int> p, int* done) {
    // The predicate copies the shared_ptr and itself lives in the coroutine frame, so the value
    // stays alive for as long as the routine waits.
    auto positive = [p] { return *p > 0; };
    co_await WaitUntil(positive);
    ++*done;
}

TEST_F(Routines, WaitUntilPredicateOwningItsStateLivesAsLongAsTheWait) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    auto value = std::make_shared<int>(0);
    int done = 0;
    h->StartCoroutine(WaitForPositive(value, &done));
    Frames(3);
    *value = 1;
    // Several frames follow the change, yet done is 1: the wait ends once and the routine with it.
    Frames(3);
    EXPECT_EQ(done, 1);
}

}  // namespace zen::test
