// A body with a corner slide, sliding along a face made of several boxes (walls stacked on one
// side), passes the seams, steps and gaps between them as if the face were one piece; a box that
// stands out of the face by more than the slide still stops it.
#include <cmath>

#include "tests/physics/physics_fixture.hpp"

namespace zen::test {
namespace {

constexpr float kWallWidth = 1.7f;
constexpr float kPlayerSize = 1.4f;
constexpr float kPush = 10;  // towards the face, as a character resting against a wall
constexpr float kSlide = 0.4f;

class SeamTest : public PhysicsTest {};

TEST_F(SeamTest, ClimbingAlongStackedBoxesPassesTheSeamAndALedgeStopsIt) {
    struct Case {
        const char* name;
        float upperBottom;  // the upper box's bottom (the lower box ends at 20)
        float upperInset;   // how far the upper box's face stands out of the lower one's
        bool blocked;
        float drift = 0.02f;  // how far the body may stray from the faces
        float slowest = 0;    // climbs below this are not tried
    };
    const Case shapes[] = {
        {"meeting", 20, 0, false},
        {"overlapping", 18, 0, false},
        {"gap", 20.5f, 0, false},
        {"standing_out_a_hair", 20, 0.05f, false},  // a narrower box under a wider one
        // Longer than the body by less than a frame's climb: the push carries it a frame's drift
        // towards the side, under the next box's corner.
        {"gap_longer_than_the_body", 22.3f, 0, false, kPush / 60.f + 0.02f, 60},
        {"ledge", 20, 0.6f, true},
    };
    for (const Case& c : shapes) {
        for (float climb : {10.f, 60.f, 140.f}) {
            if (climb < c.slowest) continue;
            for (int side : {1, -1}) {
                SCOPED_TRACE(std::string(c.name) + " climb " + std::to_string(climb) + " side " + std::to_string(side));
                Stop();
                journal.Clear();
                Start();
                const float face = side * 5.f;
                const float wallX = face + side * kWallWidth / 2;
                Box("lower", {wallX, 10}, {kWallWidth, 20});
                Box("upper", {wallX - side * c.upperInset, c.upperBottom + 20}, {kWallWidth, 40});
                // Resting on the upper face once past the seam.
                const float upperRestX = face - side * (c.upperInset + kPlayerSize / 2);
                const float restX = face - side * kPlayerSize / 2;
                const float y0 = 10;
                GameObject* player = Box("player", {restX, y0}, {kPlayerSize, kPlayerSize});
                Rigidbody2D* rb = Body(player);
                rb->SetFreezeRotation(true);
                rb->SetGravityScale(0);
                rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
                rb->SetCornerSlide(kSlide);
                const float dt = 1.f / 60.f;
                // Until the character's top is 12 units past the seam.
                const int frames = int(std::ceil((20 + 12 - kPlayerSize / 2 - y0) / climb / dt));
                float worstLag = 0, worstX = 0;
                for (int i = 1; i <= frames; ++i) {
                    rb->SetVelocity({side * kPush, climb});
                    engine->Step(dt);
                    const Vec3 p = player->transform().position();
                    worstLag = std::max(worstLag, y0 + climb * dt * float(i) - p.y);
                    // Between the two faces while it passes the seam, then on the upper one.
                    worstX = std::max(worstX, side * (p.x - restX) > 0 ? side * (p.x - restX)
                                                                       : side * (upperRestX - p.x));
                }
                const float top = player->transform().position().y + kPlayerSize / 2;
                if (c.blocked) {
                    EXPECT_NEAR(top, c.upperBottom, 0.05f) << "climbed into a box standing out of the face";
                } else {
                    EXPECT_LT(worstLag, 0.01f) << "caught on the seam";
                    EXPECT_LT(worstX, c.drift) << "pushed off the face";
                    EXPECT_NEAR(player->transform().position().x, upperRestX, 0.02f) << "not resting on the upper face";
                }
            }
        }
    }
}

}  // namespace
}  // namespace zen::test
