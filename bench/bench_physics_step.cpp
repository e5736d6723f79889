// Cost of one physics step with 40 bodies in contact: characters pressing against track walls
// (with the track's two trigger zones overlapping them), and a resting pile of boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

using namespace zen;

constexpr float kStep = 1.f / 120.f;

GameObject* MakeBox(const char* name, Vec2 pos, Vec2 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({pos.x, pos.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>(size);
    box->SetIsTrigger(trigger);
    return o;
}

// 20 walls on alternating sides, two characters pressing sideways against each (as the movement
// loop does every frame), and two zones as wide as the track over part of it.
void BM_StepFortyBodiesPressingOnWalls(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    std::vector<std::pair<Rigidbody2D*, float>> bodies;
    for (int i = 0; i < 20; ++i) {
        const float side = i % 2 ? -1.f : 1.f;
        const float y = i * 5.f;
        MakeBox("wall", {side * 3.85f, y}, {1.7f, 5});
        for (int k = 0; k < 2; ++k) {
            GameObject* p = MakeBox("player", {side * 2.3f, y - 1.2f + 2.4f * k}, {1.4f, 1.4f});
            auto* rb = p->AddComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
            bodies.emplace_back(rb, side * 10.f);
        }
    }
    MakeBox("action", {0, 20}, {12, 10}, true);
    MakeBox("despawn", {0, 60}, {12, 10}, true);
    for (int i = 0; i < 120; ++i) {  // settle into contact
        for (auto& [rb, push] : bodies) rb->SetVelocity({push, 0});
        physics.Simulate(kStep);
    }
    if (physics.touchingContactCount() < 40) state.SkipWithError("bodies are not in contact");
    for (auto _ : state) {
        for (auto& [rb, push] : bodies) rb->SetVelocity({push, 0});
        physics.Simulate(kStep);
    }
    state.counters["contacts"] = static_cast<double>(physics.touchingContactCount());
}
BENCHMARK(BM_StepFortyBodiesPressingOnWalls)->Unit(benchmark::kMicrosecond);

// 40 boxes in two columns resting on a floor under gravity, kept awake.
void BM_StepFortyBoxPile(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    physics.SetGravity({0, -30});
    MakeBox("floor", {0, -0.5f}, {20, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 40; ++i) {
        GameObject* b = MakeBox("box", {(i % 2) * 1.02f, 0.5f + (i / 2) * 1.0f}, {1, 1});
        auto* rb = b->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        bodies.push_back(rb);
    }
    for (int i = 0; i < 240; ++i) physics.Simulate(kStep);
    if (physics.touchingContactCount() < 40) state.SkipWithError("pile is not in contact");
    for (auto _ : state) {
        for (Rigidbody2D* rb : bodies) rb->WakeUp();
        physics.Simulate(kStep);
    }
    state.counters["contacts"] = static_cast<double>(physics.touchingContactCount());
}
BENCHMARK(BM_StepFortyBoxPile)->Unit(benchmark::kMicrosecond);

// What the game itself steps: 31 track pieces (walls and trigger tiles), the character dashing
// from wall to wall, the boss pressing on its wall, and the three zones riding with the view.
void BM_StepGameTrack(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    for (int i = 0; i < 31; ++i) {
        if (i % 3 == 2) {
            MakeBox("tile", {0, i * 3.f}, {7, 0.5f}, true);
        } else {
            const float side = i % 2 ? -1.f : 1.f;
            MakeBox("wall", {side * 3.85f, i * 3.f + 1.5f}, {1.7f, 3});
        }
    }
    MakeBox("sideLeft", {-5.5f, 40}, {1.7f, 100});  // the middle layout's fixed walls
    MakeBox("sideRight", {5.5f, 40}, {1.7f, 100});
    MakeBox("action", {0, 6}, {12, 3}, true);
    MakeBox("miss", {0, 2}, {12, 1}, true);
    MakeBox("despawn", {0, -4}, {12, 2}, true);
    auto makeRunner = [](const char* name, float x) {
        GameObject* o = MakeBox(name, {x, 4}, {1.4f, 1.4f});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        return rb;
    };
    Rigidbody2D* player = makeRunner("player", 0);
    Rigidbody2D* boss = makeRunner("boss", 2);
    float dir = 1;
    long dashes = 0;
    for (auto _ : state) {
        // Dash across whenever the character has come to rest against a wall.
        if (std::abs(player->velocity().x) < 1) dir = -dir, ++dashes;
        player->SetVelocity({dir * 130, 0});
        boss->SetVelocity({10, 0});
        physics.Simulate(kStep);
    }
    state.counters["dashes"] = static_cast<double>(dashes);
}
BENCHMARK(BM_StepGameTrack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
