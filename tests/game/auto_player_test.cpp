// The automatic players: "offset:S" taps S seconds after (or before) each moment the perfect player
// taps, for every S from -0.5 to +0.5, and the texts that choose a player.
#include <cmath>

#include "tests/game/game_fixture.hpp"

namespace zen::test {
namespace {

class AutoPlayerTest : public GameSceneTest {
protected:
    /// Game times (from the start) of the first `count` taps of `text` in a fresh run of `mode` (fewer if the run ends).
    std::vector<double> Taps(int mode, const std::string& text, std::size_t count) {
        Load(mode);
        Tap();
        AutoPlayer player;
        EXPECT_TRUE(player.Parse(text)) << text;
        std::vector<double> taps;
        const double start = Time::timeAsDouble();
        PlayUntil(player, [&] { return taps.size() >= count || gc->isGameOver; }, 3000, &taps);
        for (double& t : taps) t -= start;
        return taps;
    }
};

TEST_F(AutoPlayerTest, OffsetTapsAtThePerfectMomentsShifted) {
    // Tall wall tops keep a late tapper on its wall for half a second of climb.
    song.spaceTileTop = 6;
    WriteChart(Plain(10));
    struct Case {
        int mode;
        double offset;
        std::size_t taps;  // compared taps: all while the run lasts, the first when it ends early
    } cases[] = {
        {1, -0.5, 1}, {1, -0.2, 1}, {1, -0.05, 3}, {1, 0.05, 3}, {1, 0.2, 1}, {1, 0.5, 1},
        {2, -0.5, 1}, {2, -0.03, 3}, {2, 0.03, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " offset " << c.offset);
        const std::vector<double> perfect = Taps(c.mode, "perfect", c.taps);
        const std::vector<double> shifted = Taps(c.mode, "offset:" + std::to_string(c.offset), c.taps);
        ASSERT_EQ(perfect.size(), c.taps);
        ASSERT_EQ(shifted.size(), c.taps);
        for (std::size_t i = 0; i < c.taps; ++i) EXPECT_NEAR(shifted[i], perfect[i] + c.offset, kDt * 1.01) << i;
    }
}

TEST_F(AutoPlayerTest, PlayerTexts) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"perfect", true}, {"none", true},       {"offset:-0.5", true}, {"offset:0.25", true},
        {"offset:", false}, {"offset:0.1s", false}, {"offset:nan", false}, {"taps:1,2.5", true},
        {"taps:1,x", false}, {"fast", false},
    };
    for (const auto& c : cases) {
        AutoPlayer p;
        EXPECT_EQ(p.Parse(c.text), c.ok) << c.text;
    }
}

}  // namespace
}  // namespace zen::test
