// The character against the track: dashes judged against the wall they leave (early, on time,
// late and past the wall's top), contacts with the wall it already stands on, a tap at the centre
// line, and middle-layout crossings that are perfect, early, late, missed or into the dead column.
#include <optional>

#include "game/tap_timing.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/physics_events.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "tests/game/game_fixture.hpp"

namespace zen::test {
namespace {

struct Judged {
    float y;
    float yPerfect;
    bool perfect;
};

/// Records the first jump judged while it lives.
class JudgedSpy {
public:
    JudgedSpy() {
        token_ = GameController::OnJumpJudged.Subscribe([this](Vec3 pos, float yPerfect, bool perfect, bool) {
            ++count;
            if (!first) first = Judged{pos.y, yPerfect, perfect};
        });
    }
    ~JudgedSpy() { GameController::OnJumpJudged.Unsubscribe(token_); }
    std::optional<Judged> first;
    int count = 0;

private:
    EventToken token_ = 0;
};

class PlayerContactsTest : public GameSceneTest {
protected:
    PlayerManager* pm() { return gc->playermanager; }
    WallController* StandingOn() {
        GameObject* w = pm()->wallCurrentObj;
        return w ? w->GetComponent<WallController>() : nullptr;
    }
    /// Starts a normal-layout run and plays perfectly until the character stands on beat 0's wall.
    WallController* LandOnWall0() {
        Load(1);
        Tap();
        AutoPlayer perfect;
        const int frames = PlayUntil(perfect, [&] {
            WallController* w = StandingOn();
            return w && &w->gameObject() != gc->wallFirstObj && w->nbTile == 0 && !pm()->isJumping;
        });
        return frames > 0 ? StandingOn() : nullptr;
    }
};

// Beats every second from 2 s at 10 units per second: beat heights 40, 50, 60 …; beat 0's wall
// stands on the right from 39.5 to 51 and is left at 50.
TEST_F(PlayerContactsTest, DashesAreJudgedAgainstTheWallTheyLeave) {
    struct Case {
        const char* what;
        float dy;  // height of the dash against the wall's perfect height
        bool perfect;
        double inputOffset = 0;  // the player's calibrated offset, seconds
    } cases[] = {
        {"on time", 0.f, true},
        {"early, outside the window", -0.9f, false},
        {"late, still on the wall", 0.7f, false},
        {"late, past the wall's top", 2.2f, false},
        {"late by the offset of a player who hears late", 1.f, true, 0.1},
        {"on time for a player who taps early", 0.f, false, -0.1},
    };
    WriteChart(Plain(8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WallController* wall = LandOnWall0();
        ASSERT_NE(wall, nullptr);
        ASSERT_NEAR(wall->posYPerfect, 50, 1e-3);
        const int scoreBefore = gc->scoreCurrent;
        ASSERT_EQ(gc->comboPerfect, 1);
        TapTiming::SetInputOffsetSeconds(c.inputOffset);
        struct Restore {
            ~Restore() { TapTiming::SetInputOffsetSeconds(0); }
        } restore;
        const float at = wall->posYPerfect + c.dy;
        ASSERT_GT(FramesUntil([&] { return pm()->transform().position().y >= at - 10 * kDt; }), 0);
        ASSERT_FALSE(gc->isGameOver);
        JudgedSpy spy;
        Tap();
        ASSERT_TRUE(spy.first.has_value());
        EXPECT_EQ(spy.count, 1);
        EXPECT_NEAR(spy.first->yPerfect, 50, 1e-3);
        EXPECT_NEAR(spy.first->y, at - 10 * c.inputOffset, 0.35f);
        EXPECT_EQ(spy.first->perfect, c.perfect);
        EXPECT_EQ(gc->comboPerfect, c.perfect ? 2 : 0);
        EXPECT_EQ(gc->scoreCurrent, scoreBefore + (c.perfect ? 2 : 1));
    }
}

TEST_F(PlayerContactsTest, TouchesAndTapsOnTheWallItStandsOn) {
    std::vector<Beat> chart = Plain(8);
    chart[0].key = static_cast<int>(TypeKeyBeat::changeColor);
    WriteChart(chart);

    // Before the run, at the centre line: a tap dashes left.
    Load(1);
    ASSERT_FLOAT_EQ(pm()->transform().position().x, 0);
    pm()->OnTouchScreen();
    EXPECT_TRUE(pm()->isJumping);
    EXPECT_LT(pm()->physicsBody->velocity().x, 0);

    WallController* wall = LandOnWall0();
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(pm()->isLeft);
    EXPECT_EQ(gc->typeSetColor, 1);  // landing on the changeColor wall switched the set once
    // Touching the same wall again is no new landing: no colour change, no landing reset.
    pm()->isJumping = true;
    Collision2D again;
    again.gameObject = &wall->gameObject();
    pm()->OnCollisionEnter2D(again);
    EXPECT_EQ(gc->typeSetColor, 1);
    EXPECT_TRUE(pm()->isJumping);
    pm()->isJumping = false;

    // A tap while dashing changes nothing.
    Tap();
    ASSERT_TRUE(pm()->isJumping);
    const Vec2 v = pm()->physicsBody->velocity();
    JudgedSpy spy;
    pm()->OnTouchScreen();
    EXPECT_EQ(spy.count, 0);
    EXPECT_EQ(pm()->physicsBody->velocity().x, v.x);
}

// Middle layout: tiles at 80, 100, 120 … (20 units per second). A crossing touches a tile within
// ±1.2 of its perfect height; the window is ±0.8.
TEST_F(PlayerContactsTest, MiddleCrossingsArePerfectEarlyLateOrDeadly) {
    enum class Outcome { Perfect, Early, Late, DeadColumn, Missed };
    struct Case {
        const char* player;
        Outcome outcome;
    } cases[] = {
        {"perfect", Outcome::Perfect},
        {"offset:-0.05", Outcome::Early},
        {"offset:0.055", Outcome::Late},
        {"offset:0.1", Outcome::DeadColumn},
        {"none", Outcome::Missed},
    };
    WriteChart(Plain(8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        Load(2);
        Tap();
        AutoPlayer player;
        ASSERT_TRUE(player.Parse(c.player));
        JudgedSpy spy;
        PlayUntil(player, [&] { return spy.count > 0 || gc->isGameOver; });
        switch (c.outcome) {
            case Outcome::Perfect:
            case Outcome::Early:
            case Outcome::Late: {
                ASSERT_TRUE(spy.first.has_value());
                const float dy = spy.first->y - spy.first->yPerfect;
                EXPECT_EQ(spy.first->perfect, c.outcome == Outcome::Perfect) << dy;
                if (c.outcome == Outcome::Early) EXPECT_LT(dy, -0.8f);
                if (c.outcome == Outcome::Late) EXPECT_GT(dy, 0.8f);
                // A touched tile is safe: the run goes on past it.
                Frames(60);
                EXPECT_FALSE(gc->isGameOver);
                break;
            }
            case Outcome::DeadColumn:
                EXPECT_FALSE(spy.first.has_value());
                EXPECT_TRUE(gc->isGameOver);
                EXPECT_EQ(gc->reasonDeadLast, ReasonDead::normal);
                break;
            case Outcome::Missed:
                EXPECT_TRUE(gc->isGameOver);
                EXPECT_EQ(gc->reasonDeadLast, ReasonDead::missTile);
                EXPECT_GT(pm()->transform().position().y, 80.f + 1.2f);  // only once no crossing could touch it
                break;
        }
    }
}

}  // namespace
}  // namespace zen::test
