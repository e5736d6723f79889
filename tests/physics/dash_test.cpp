// A character dashing at full speed into a wall must stop against it and report the landing,
// whatever the frame rate and however long the physics step.
#include <cmath>

#include "tests/physics/physics_fixture.hpp"

namespace zen::test {
namespace {

constexpr float kDashSpeed = 130;
constexpr float kWallWidth = 1.7f;
constexpr float kPlayerSize = 1.4f;

class DashTest : public PhysicsTest {};

TEST_F(DashTest, DashAlwaysLandsOnTheWall) {
    struct Case {
        int fps;
        bool stepPerFrame;  // physics step as long as the frame instead of the default 1/120 s
        float gap;          // free distance between the character's face and the wall
        int direction;      // +1 dash right, -1 dash left
    };
    std::vector<Case> cases;
    for (int fps : {30, 60, 144, 240})
        for (bool perFrame : {false, true})
            for (float gap : {0.31f, 2.9f, 7.77f}) cases.push_back({fps, perFrame, gap, (fps % 60) ? -1 : 1});

    for (const Case& c : cases) {
        SCOPED_TRACE("fps " + std::to_string(c.fps) + (c.stepPerFrame ? " step per frame" : " default step") +
                     " gap " + std::to_string(c.gap) + " dir " + std::to_string(c.direction));
        Stop();
        journal.Clear();
        Start();
        const float dt = 1.f / static_cast<float>(c.fps);
        if (c.stepPerFrame) Time::SetFixedDeltaTime(dt);

        const float face = c.direction * (kPlayerSize / 2 + c.gap);  // the wall face the dash meets
        const float wallX = face + c.direction * kWallWidth / 2;
        GameObject* wall = Box("wall", {wallX, 10}, {kWallWidth, 40});
        GameObject* player = Box("player", {0, 0}, {kPlayerSize, kPlayerSize});
        Rigidbody2D* rb = Body(player);
        rb->SetFreezeRotation(true);
        rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        rb->SetVelocity({c.direction * kDashSpeed, 6});

        const float stopX = face - c.direction * kPlayerSize / 2;  // centre when resting on the face
        float furthest = 0;
        for (int i = 0; i < c.fps / 2; ++i) {
            engine->Step(dt);
            furthest = std::max(furthest, c.direction * player->transform().position().x);
        }
        EXPECT_LE(furthest, c.direction * stopX + 0.05f) << "went into or through the wall";
        EXPECT_NEAR(player->transform().position().x, stopX, 0.05f);
        EXPECT_NEAR(rb->velocity().x, 0, 0.5f);
        ASSERT_EQ(journal.Count("player>enter>wall"), 1);
        EXPECT_EQ(journal.Count("wall>enter>player"), 1);
        EXPECT_EQ(journal.Count("player>exit>wall"), 0);

        const auto mine = std::find_if(journal.enters.begin(), journal.enters.end(), [&](const Collision2D& h) {
            return h.otherCollider == player->GetComponent<Collider2D>();
        });
        ASSERT_NE(mine, journal.enters.end());
        const Collision2D& hit = *mine;
        const Vec2 at = journal.enterPositions[static_cast<std::size_t>(mine - journal.enters.begin())];
        EXPECT_EQ(hit.collider, wall->GetComponent<Collider2D>());
        EXPECT_EQ(hit.gameObject, wall);
        EXPECT_NEAR(hit.relativeVelocity.x, c.direction * kDashSpeed, 1.f);
        ASSERT_GE(hit.contactCount, 1u);
        for (std::size_t p = 0; p < hit.contactCount; ++p) {
            EXPECT_NEAR(hit.contacts[p].point.x, face, 0.05f);
            EXPECT_NEAR(hit.contacts[p].normal.x, -c.direction, 1e-3f);  // from the wall towards us
            EXPECT_NEAR(hit.contacts[p].normal.y, 0, 1e-3f);
            // Found during the step; the character climbed on until the step was over.
            EXPECT_LE(std::abs(hit.contacts[p].point.y - at.y), kPlayerSize / 2 + 6 * Time::fixedDeltaTime() + 0.01f);
        }
    }
}

}  // namespace
}  // namespace zen::test
