// Jump windows, combo points, stars at death, render scale and the speed-up between passes.
#include <gtest/gtest.h>

#include "game/game_rules.hpp"
#include "data/chart_checker.hpp"
#include "game/game_controller.hpp"

namespace zen {
namespace {

TEST(GameRules, PerfectWindowsAtTheirLimits) {
    struct Case {
        int layout;
        float offBy;
        bool fever;
        bool perfect;
    } cases[] = {
        {0, 0.6f, false, true},  {0, 0.61f, false, false}, {0, -0.6f, false, true}, {1, 0.8f, false, true},
        {1, 0.81f, false, false}, {0, 5.f, true, true},     {1, 5.f, true, true},    {2, 0.f, false, false},
    };
    for (const auto& c : cases) {
        // Heights far from the origin, as in a long run, where float sums are least exact.
        const float perfect = 1234.5f;
        EXPECT_EQ(GameRules::IsPerfect(static_cast<TileModeGameplay>(c.layout), perfect - c.offBy, perfect, c.fever), c.perfect)
            << "layout " << c.layout << " off by " << c.offBy;
    }
}

TEST(GameRules, ComboPointsGrowEveryTwoPerfects) {
    const int expected[] = {2, 2, 4, 4, 6, 6, 8};
    for (int combo = 1; combo <= 7; ++combo) EXPECT_EQ(GameRules::ComboPoints(combo), expected[combo - 1]) << combo;
}

TEST(GameRules, StarsByPassesOrFirstPassProgress) {
    struct Case {
        int normal, middle;
        float progress;
        int stars;
    } cases[] = {
        {1, 0, 0.1f, 1},  {1, 0, 0.2f, 1},  {1, 0, 0.5f, 2}, {1, 0, 0.6f, 2}, {1, 0, 0.61f, 3},
        {0, 1, 0.61f, 3}, {2, 0, 0.01f, 3}, {1, 1, 0.9f, 3}, {2, 1, 0.f, 4},  {2, 2, 0.f, 5}, {7, 0, 0.f, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameRules::StarsAtDeath(c.normal, c.middle, c.progress), c.stars)
            << c.normal << "+" << c.middle << " at " << c.progress;
}

TEST(GameRules, RenderScaleByQuality) {
    EXPECT_FLOAT_EQ(GameRules::RenderScale(static_cast<QuanlityGamePlay>(0)), 0.8f);
    EXPECT_FLOAT_EQ(GameRules::RenderScale(static_cast<QuanlityGamePlay>(1)), 0.5f);
    EXPECT_FLOAT_EQ(GameRules::RenderScale(static_cast<QuanlityGamePlay>(2)), 0.3f);
    EXPECT_FLOAT_EQ(GameRules::RenderScale(static_cast<QuanlityGamePlay>(5)), 1.f);
    EXPECT_FLOAT_EQ(GameRules::RenderScale(static_cast<QuanlityGamePlay>(-1)), 1.f);
}

struct Step {
    int layout;          // layout of the new pass
    float speedAdded;    // to that layout's climbing speed
    float speedSong;
    float timeDelay;
    int level;           // the layout's new counter
};

void ExpectPasses(PassState s, const std::vector<Step>& steps, const char* mode) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& e = steps[i];
        const float before = e.layout == 0 ? s.speedPlayerModeNormal : s.speedPlayerModeMiddle;
        const int level = GameRules::NewPass(s, static_cast<TileModeGameplay>(e.layout));
        const float after = e.layout == 0 ? s.speedPlayerModeNormal : s.speedPlayerModeMiddle;
        EXPECT_FLOAT_EQ(after - before, e.speedAdded) << mode << " completion " << i + 1;
        EXPECT_NEAR(s.speedSong, e.speedSong, 1e-5) << mode << " completion " << i + 1;
        EXPECT_FLOAT_EQ(s.timeDelay, e.timeDelay) << mode << " completion " << i + 1;
        EXPECT_EQ(level, e.level) << mode << " completion " << i + 1;
    }
}

TEST(GameRules, PassSequenceOfEachMode) {
    // normal: +5, +10, +15; rate 1.3, 1.9, 2.8; delay 3, 4, 6; level-passed once, then endless.
    ExpectPasses({20, 30, 1, 2, 1, 0}, {{0, 5, 1.3f, 3, 2}, {0, 10, 1.9f, 4, 3}, {0, 15, 2.8f, 6, 4}}, "normal");
    // middle: the delay uses the normal counter (0): 2 -> 3, then stays 3.
    ExpectPasses({20, 30, 1, 2, 0, 1}, {{1, 5, 1.3f, 3, 2}, {1, 10, 1.9f, 3, 3}, {1, 15, 2.8f, 3, 4}}, "middle");
    // both: layouts alternate middle, normal, middle, normal.
    ExpectPasses({20, 30, 1, 2, 1, 0},
                 {{1, 0, 1.f, 3, 1}, {0, 5, 1.3f, 4, 2}, {1, 5, 1.6f, 5, 2}, {0, 10, 2.2f, 6, 3}}, "both");
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// The chart checker's earliest beat rests on the first pass's lead-in and on wall margins.
TEST(GameRules, ChartCheckerLeadInIsTheFirstPassDelay) {
    EXPECT_EQ(ChartChecker::kLeadIn, PassState{}.timeDelay);
    GameController gc;
    EXPECT_EQ(ChartChecker::kLeadIn, gc.timeDelay);
}

}  // namespace
}  // namespace zen
