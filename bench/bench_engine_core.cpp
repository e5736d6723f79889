// Frame costs of the engine core: component updates, routines, tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"

namespace {

using namespace zen;

// Times one engine step under separate loads: components with tiny update bodies, routines that
// resume every frame or sleep, and endless tweens. Each benchmark builds its own engine and
// objects before the timed loop.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_TenThousandComponentsUpdateAndLateUpdate(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    // An untimed step keeps one-off first-frame work out of the figures.
    engine.Step(1.f / 60);
    for (auto _ : state) engine.Step(1.f / 60);
}
BENCHMARK(BM_TenThousandComponentsUpdateAndLateUpdate)->Unit(benchmark::kMicrosecond);

// Has no behaviour of its own; it is there to start the routines on.
struct Host : Component {};

// Counts through the pointer on each resume, so the counter must be alive whenever the routine
// runs.
Routine Forever(long* ticks) {
    while (true) {
        co_await NextFrame();
        ++*ticks;
    }
}

// At 1/60 s a step, one wait lasts about 60,000 steps, so the cost measured is that of waiting.
Routine Sleeper() {
    while (true) co_await WaitForSeconds(1000.f);
}


void BM_FrameWithOneThousandRoutinesResuming(benchmark::State& state) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    long ticks = 0;
    for (int i = 0; i < 1000; ++i) h->StartCoroutine(Forever(&ticks));
    engine.Step(1.f / 60);
    for (auto _ : state) engine.Step(1.f / 60);
    state.SetItemsProcessed(ticks);  // items/s = routine resumes per second
}
BENCHMARK(BM_FrameWithOneThousandRoutinesResuming)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTenThousandRoutinesWaitingOnSeconds(benchmark::State& state) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) h->StartCoroutine(Sleeper());
    engine.Step(1.f / 60);
    for (auto _ : state) engine.Step(1.f / 60);
}
BENCHMARK(BM_FrameWithTenThousandRoutinesWaitingOnSeconds)->Unit(benchmark::kMicrosecond);

void BM_OneThousandTweensUpdate(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        auto* o = GameObject::Create("t");
        // The huge duration and endless loops keep all the tweens running throughout the
        // measurement.
        Tweens::Move(o->transform(), {10, 10, 0}, 1e6f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Update(1.f / 60, 1.f / 60);
}
BENCHMARK(BM_OneThousandTweensUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
