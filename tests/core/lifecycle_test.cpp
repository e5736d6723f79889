/*
 * Steps a real engine frame by frame and checks when callbacks, activation, destruction, scene
 * loads, physics steps and transform changes take effect. Many tests add a Recorder, let the
 * engine run, then compare its recorded lines such as "a:Awake" with the expected order. Others
 * look objects up again afterwards, because destruction and scene loading take effect only during
 * a later Step. The physics tests count or sum FixedUpdate calls against Time, and the transform
 * test works without frames.
 */
#include <algorithm>

#include "engine_fixture.hpp"

#include "platform/core/log.hpp"
#include "platform/core/templates.hpp"

namespace zen::test {

using Lifecycle = EngineTest;

// Awake and OnEnable run inside AddComponent when the object is active, so they are recorded
// before any frame. Start waits for the first frame and runs once: two frames give one Start but
// two Update and LateUpdate pairs.
TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* o = GameObject::Create("a");
    o->AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                                 "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationAndPropagatesToChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    // The parent must be inactive before the component is added, otherwise Awake would run at once
    // and the list would not be empty.
    parent->SetActive(false);
    child->AddComponent<Recorder>(j, "c");
    EXPECT_TRUE(j.lines.empty());
    // activeSelf is the child's own flag and stays true; activeInHierarchy also depends on the
    // parent, and it is what holds Awake back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.lines.back(), "c:OnDisable");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndSafeFromOwnUpdate) {
    struct SelfDestruct : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            GameObject::Destroy(&gameObject());
            GameObject::Destroy(&gameObject());  // twice is harmless
        }
    };
    auto* o = GameObject::Create("x");
    auto* s = o->AddComponent<SelfDestruct>();
    o->AddComponent<Recorder>(j, "x")->logUpdates = false;
    // The id is taken while the object lives, because the pointer must not be used after the step.
    // Looking up the id of a destroyed object gives null.
    const auto id = o->id();
    engine->Step(1.f / 60);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
    EXPECT_EQ(j.lines.back(), "x:OnDestroy");
    // The + 1 demands neighbouring lines: OnDisable comes directly before OnDestroy, and the
    // second Destroy call adds no further pair at the end.
    EXPECT_EQ(j.IndexOf("x:OnDisable") + 1, j.IndexOf("x:OnDestroy"));
    (void)s;
    Frames(2);  // nothing left to call
}

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeAndEnableBeforeAnyStartAndKeepsPersistentObjects) {
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<Recorder>(j, "keep")->logUpdates = false;
    GameObject::DontDestroyOnLoad(keep);
    auto* old = GameObject::Create("old");
    old->AddComponent<Recorder>(j, "old")->logUpdates = false;
    SceneManager::Register("S", [this] {
        for (const char* n : {"s1", "s2"}) {
            auto* o = GameObject::Create(n);
            // During a scene build AddComponent does not run Awake on the spot. It is held back
            // until the whole builder has returned, which is why even "s2:built" comes before
            // "s1:Awake".
            auto* r = o->AddComponent<Recorder>(j, n);
            r->logUpdates = false;
            // Values set by the builder are visible in Awake.
            j.Add(std::string(n) + ":built");
        }
    });
    // Lets the two existing objects get through their Start first, so that after the clear the
    // list holds only what the load causes.
    Frames(1);
    j.lines.clear();
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    // The first step ends with the swap of scenes, which runs Awake and OnEnable; the new objects
    // get their Start in the second.
    engine->Step(1.f / 60);  // load happens at the end of this frame
    engine->Step(1.f / 60);
    EXPECT_TRUE(j.Has("old:OnDestroy"));
    EXPECT_FALSE(j.Has("keep:OnDestroy"));
    EXPECT_LT(j.IndexOf("s1:built"), j.IndexOf("s1:Awake"));
    EXPECT_LT(j.IndexOf("s2:built"), j.IndexOf("s1:Awake"));
    EXPECT_LT(j.IndexOf("s2:OnEnable"), j.IndexOf("s1:Start"));
    EXPECT_EQ(SceneManager::activeSceneName(), "S");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneAndTemplateGiveOneErrorLineAndNothingElse) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(log.Count("Scene not found: Nowhere"), 1);
    EXPECT_EQ(log.Count("Template not found: Prefabs/Nothing"), 1);
}

TEST_F(Lifecycle, FindsComponentsOfTypeAndObjectsByTag) {
    // The type is local to this test, so no other object can carry it and the counts below are
    // exact.
    struct Marker : Component {};
    auto* a = GameObject::Create("a");
    a->AddComponent<Marker>();
    auto* b = GameObject::Create("b");
    b->AddComponent<Marker>();
    b->SetTag("Player");
    auto* c = GameObject::Create("c");
    c->AddComponent<Marker>();
    c->SetActive(false);
    // Inactive objects are skipped unless true is passed: c is left out of the first count and
    // included in the second. FindWithTag skips them too, as the end of the test shows.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndFreezeAtTimeScaleZero) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(60);  // one second at 120 steps per second
    EXPECT_NEAR(c->fixed, 120, 1);
    Time::SetTimeScale(0);
    const int before = c->fixed;
    const float t = Time::time();
    Frames(30);
    EXPECT_EQ(c->fixed, before);
    EXPECT_FLOAT_EQ(Time::time(), t);
    // Unscaled time runs on while frozen: 60 + 30 frames at 60 per second make 1.5 s, and 1.4
    // leaves room for rounding.
    EXPECT_GT(Time::unscaledTime(), 1.4f);
    Time::SetTimeScale(1);
}

// Whatever the frame rate, the physics steps of a frame add up to its scaled time and none is
// longer than the fixed step, so bodies stand at the frame's time (no remainder carried over).
TEST_F(Lifecycle, PhysicsStepsSplitEachFrameEvenly) {
    // Within FixedUpdate, Time::deltaTime() is the length of the current physics step, not of the
    // frame, so the sum can be compared with the time that passed.
    struct StepSum : Component {
        double sum = 0;
        float longest = 0;
        void FixedUpdate() override {
            sum += Time::deltaTime();
            longest = std::max(longest, Time::deltaTime());
        }
    };
    // The steps per frame are the frame time divided by the fixed step of 1/120 s, rounded up. At
    // 100 fps that is 1.2, so 2 steps of 5 ms each; at 144 fps it is 0.83, so one step as long as
    // the frame.
    struct Case {
        float fps;
        int stepsPerFrame;
    } cases[] = {{30, 4}, {60, 2}, {144, 1}, {100, 2}, {500, 1}, {3, 40}};
    auto* c = GameObject::Create("c")->AddComponent<StepSum>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fps);
        // One component serves all cases, so its totals start afresh for each.
        c->sum = 0;
        c->longest = 0;
        const double t0 = Time::timeAsDouble();
        Frames(7, 1.f / k.fps);
        EXPECT_NEAR(c->sum, Time::timeAsDouble() - t0, 1e-5);
        EXPECT_LE(c->longest, Time::fixedDeltaTime() * 1.0001f);
        EXPECT_NEAR(c->longest, 1.f / k.fps / static_cast<float>(k.stepsPerFrame), 1e-6);
    }
}

TEST(TransformTest, HierarchyComposesAndAHalfTurnAboutYMirrors) {
    Engine e;
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 for x and 0 + 2 * 1 = 2 for
    // y.
    EXPECT_NEAR(c->transform().position().x, 12, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-5);
    c->transform().SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5.
    EXPECT_NEAR(c->transform().localPosition().x, -5, 1e-5);
    EXPECT_FALSE(c->transform().IsMirroredX());
    p->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(c->transform().IsMirroredX());
    // Mirrored about the parent: -5 local (scaled by 2) now lies on the other side.
    EXPECT_NEAR(c->transform().position().x, 20, 1e-4);
    // Passing true keeps the world position, so x stays 20 and the local position is recomputed
    // for the missing parent.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 20, 1e-4);
}

}  // namespace zen::test

namespace zen::test {

TEST_F(Lifecycle, BackgroundLoadHoldsActivationUntilAllowedAndReportsProgress) {
    int built = 0;
    SceneManager::Register("Next", [&built] {
        ++built;
        GameObject::Create("next-root");
    });
    GameObject::Create("old-root");
    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Must be cleared before the first step, or the scene could activate during the loop. While it
    // is false, progress climbs to 0.9 and stays there, the builder is not run and the old scene
    // remains.
    op->allowSceneActivation = false;
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        engine->Step(1.f / 60);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 0);
    EXPECT_NE(GameObject::Find("old-root"), nullptr);
    op->allowSceneActivation = true;
    engine->Step(1.f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameObject::Find("old-root"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

}  // namespace zen::test
