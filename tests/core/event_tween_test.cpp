/*
 * Exercises events and tweens through their visible effects. The event test changes the subscriber
 * list from inside a callback and raises twice to see when the changes count. The tween tests step
 * the engine in frames of 1/60 s and compare values with the time that has passed, so their frame
 * counts depend on that default.
 */
#include "engine_fixture.hpp"

#include "platform/core/event.hpp"
#include "platform/core/tween.hpp"

namespace zen::test {

TEST(EventTest, DeliversInOrderAndSurvivesChangesDuringARaise) {
    Event<int> e;
    std::vector<std::string> seen;
    // Declared ahead of the callback, which captures it by reference: the token is known only once
    // Subscribe returns, but is needed only when the event is raised.
    EventToken second = 0;
    e.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    second = e.Subscribe([&](int v) {
        seen.push_back("b" + std::to_string(v));
        e.Unsubscribe(second);  // itself
        e.Subscribe([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    e.Subscribe([&](int v) { seen.push_back("c" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1"}));
    seen.clear();
    e.Raise(2);
    // The subscriber added during the first raise is called from the second one on, after the
    // older ones, while "b" is gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "c2", "late2"}));
    e.Unsubscribe(12345);  // unknown token
    EXPECT_EQ(e.Count(), 3u);
}

using Tweening = EngineTest;

TEST_F(Tweening, EndValuesEaseShapesAndCompletionOrder) {
    auto* o = GameObject::Create("o");
    std::vector<std::string> done;
    Tweens::Move(o->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("move"); });
    Tweens::Scale(o->transform(), 2.f, 0.5f).OnComplete([&] { done.push_back("scale"); });
    Frames(30);  // half way
    EXPECT_NEAR(o->transform().position().x, 5, 0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"scale"}));
    // One frame more than the 30 that are left, so that rounding in the summed frame times cannot
    // leave the move unfinished.
    Frames(31);
    EXPECT_FLOAT_EQ(o->transform().position().x, 10);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    EXPECT_EQ(done, (std::vector<std::string>{"scale", "move"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    struct Case { Ease ease; float at25; };
    // Expected values at a quarter of the way: OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and InQuad
    // 0.25 * 0.25 = 0.0625. InBack is negative because it first pulls back.
    for (Case c : {Case{Ease::OutQuad, 0.4375f}, Case{Ease::InQuad, 0.0625f}, Case{Ease::InOutSine, 0.146447f},
                   Case{Ease::InBack, -0.0641487f}}) {
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at25, 1e-4) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);  // overshoots
}

TEST_F(Tweening, DelayLoopsYoyoKillAndDestroyedTarget) {
    float v = 0;
    Tweens::Value(&v, 0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    Frames(29);
    EXPECT_FLOAT_EQ(v, 0);  // still in its delay
    Frames(31);
    // After 60 frames the delay and the first half-second loop are over. One frame moves the value
    // by 1/30, so the tolerance allows for being a frame off the turning point.
    EXPECT_NEAR(v, 1, 0.04);
    Frames(31);
    EXPECT_FLOAT_EQ(v, 0);  // yoyo back to the start
    EXPECT_FALSE(Tweens::IsTweening(&v));

    float w = 0;
    bool completed = false;
    Tweens::Value(&w, 0, 7, 10, [&](float x) { w = x; }).OnComplete([&] { completed = true; });
    Frames(1);
    // The address of the variable identifies the tween. Passing true completes it, so the end
    // value is applied and the callback runs.
    EXPECT_EQ(Tweens::Kill(&w, true), 1);
    EXPECT_FLOAT_EQ(w, 7);
    EXPECT_TRUE(completed);

    auto* o = GameObject::Create("o");
    Tweens::Rotate(o->transform(), {0, 0, 720}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // 15 frames are a quarter of a second, and a quarter of 720 degrees is 180.
    Frames(15);
    EXPECT_NEAR(o->transform().eulerAngles().z, 180, 1);
    Tweens::Rotate(o->transform(), {0, 0, 350}, 1.f);  // short way from 180 is +170
    GameObject::Destroy(o);
    Frames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace zen::test
