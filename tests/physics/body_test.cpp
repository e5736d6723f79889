// Bodies and transforms in step, body types changed while running, layers, and objects that
// leave and rejoin the simulation.
#include <cmath>
#include <limits>

#include "platform/core/log.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace zen::test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, TransformsAndBodiesFollowEachOther) {
    GameObject* player = Box("player", {0, 0}, {1, 1});
    Rigidbody2D* rb = Body(player);
    rb->SetVelocity({3, 1.5f});
    Frames(60);  // one second
    EXPECT_NEAR(player->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(player->transform().position().y, 1.5f, 1e-3f);

    // Moving the transform teleports the body and keeps its velocity.
    player->transform().SetPosition({-10, 5, 2});
    EXPECT_EQ(rb->position(), (Vec2{-10, 5}));
    Frames(60);
    EXPECT_NEAR(player->transform().position().x, -7, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().position().z, 2);  // depth is the scene's business

    // A wall without a body is moved by its transform (here by its parent) into the path.
    GameObject* track = GameObject::Create("track");
    GameObject* wall = Box("wall", {0, 0}, {1, 10}, false, track);
    Frames(1);
    track->transform().SetPosition({-4.5f, 7.5f, 0});  // wall face at x = -4
    Frames(60);
    EXPECT_NEAR(player->transform().position().x, -5.5f, 0.03f);  // against the face at x = -5
    EXPECT_EQ(journal.Count("player>enter>wall"), 1);
    // Scaled walls keep their shape in the world: now twice as wide, face at x = -5.5, the player
    // overlaps it and is pushed back out.
    wall->transform().SetLocalScale({2, 1, 1});
    Frames(30);
    EXPECT_NEAR(player->transform().position().x, -6, 0.05f);
    EXPECT_EQ(journal.Count("player>enter>wall"), 1) << "reshaping in place keeps the contact";
}

TEST_F(BodyTest, BodyTypeChangesWhileRunning) {
    GameObject* wall = Box("wall", {5, 0}, {1.7f, 10});
    GameObject* player = Box("player", {0, 0}, {1.4f, 1.4f});
    Rigidbody2D* rb = Body(player, RigidbodyType2D::Kinematic);
    rb->SetVelocity({10, 0});
    // Kinematic: moved by its velocity, straight through the static wall, without contact.
    Frames(60);
    EXPECT_NEAR(player->transform().position().x, 10, 1e-3f);
    EXPECT_TRUE(journal.lines.empty());

    // Dynamic: moving back, it lands on the wall.
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    rb->SetVelocity({-10, 0});
    Frames(60);
    EXPECT_NEAR(player->transform().position().x, 5.85f + 0.7f, 0.03f);
    EXPECT_EQ(journal.Count("player>enter>wall"), 1);
    EXPECT_TRUE(player->GetComponent<Collider2D>()->IsTouching(*wall->GetComponent<Collider2D>()));

    // Back to kinematic while touching (the character dies against a wall): the contact ends at
    // once on both sides, and the body stays put.
    rb->SetVelocity({0, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(journal.Count("player>exit>wall"), 1);
    EXPECT_EQ(journal.Count("wall>exit>player"), 1);
    const float x = player->transform().position().x;
    Frames(10);
    EXPECT_FLOAT_EQ(player->transform().position().x, x);

    // Revived: dynamic again and pressing against the same wall, it touches it anew.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->SetVelocity({-10, 0});
    Frames(5);
    EXPECT_EQ(journal.Count("player>enter>wall"), 2);
    // Static: frozen where it is, velocity dropped.
    rb->SetBodyType(RigidbodyType2D::Static);
    const float still = player->transform().position().x;
    Frames(5);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(player->transform().position().x, still);
}

TEST_F(BodyTest, LayersThatIgnoreEachOtherNeverTouch) {
    constexpr int kPlayer = 8, kBoss = 9;
    physics->IgnoreLayerCollision(kPlayer, kBoss);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(kBoss, kPlayer));
    EXPECT_EQ(physics->GetLayerCollisionMask(kPlayer) & (1u << kBoss), 0u);

    GameObject* bossWall = Box("bossWall", {3, 0}, {1, 10});
    bossWall->SetLayer(kBoss);
    GameObject* bossZone = Box("bossZone", {1.5f, 0}, {0.5f, 10}, true);
    bossZone->SetLayer(kBoss);
    GameObject* wall = Box("wall", {8, 0}, {1, 10});
    GameObject* player = Box("player", {0, 0}, {1, 1});
    player->SetLayer(kPlayer);
    Body(player)->SetVelocity({20, 0});
    Frames(60);
    // Straight through the boss wall and its trigger, onto the ordinary wall.
    EXPECT_NEAR(player->transform().position().x, 7, 0.03f);
    EXPECT_EQ(journal.Count("player>enter>wall"), 1);
    EXPECT_EQ(journal.lines.size(), 2u) << "nothing from the boss layer";

    // Changing an object's layer takes effect at the next step.
    journal.Clear();
    player->SetLayer(kBoss);
    player->GetComponent<Rigidbody2D>()->SetVelocity({-20, 0});
    Frames(60);
    EXPECT_NEAR(player->transform().position().x, 4, 0.03f);
    EXPECT_EQ(journal.Count("player>enter>bossWall"), 1);

    // Out-of-range layers are refused with a message, not applied.
    physics->IgnoreLayerCollision(3, 40);
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(3, 4));
}

TEST_F(BodyTest, DeactivatingEndsContactsAtOnceAndReactivatingFindsThemAgain) {
    GameObject* wall = Box("wall", {2, 0}, {1, 10});
    GameObject* player = Box("player", {0, 0}, {1, 1});
    Rigidbody2D* rb = Body(player);
    rb->SetVelocity({10, 0});
    Frames(30);
    ASSERT_EQ(journal.Count("player>enter>wall"), 1);
    const std::size_t bodies = physics->bodyCount();

    wall->SetActive(false);
    EXPECT_EQ(journal.Count("player>exit>wall"), 1);
    EXPECT_EQ(journal.Count("wall>exit>player"), 0) << "an inactive object hears nothing";
    EXPECT_EQ(physics->bodyCount(), bodies - 1);

    wall->transform().SetPosition({6, 0, 0});  // moved while inactive
    wall->SetActive(true);
    rb->SetVelocity({10, 0});
    Frames(30);
    EXPECT_NEAR(player->transform().position().x, 5, 0.03f);
    EXPECT_EQ(journal.Count("player>enter>wall"), 2);

    // A disabled collider leaves too; its object, still active, hears the exit.
    wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(journal.Count("wall>exit>player"), 1);
    EXPECT_EQ(journal.Count("player>exit>wall"), 2);
    wall->GetComponent<BoxCollider2D>()->SetEnabled(true);

    // Not simulated: out of the world with its settings kept.
    rb->SetSimulated(false);
    EXPECT_EQ(journal.Count("player>exit>wall"), 2);  // it was not touching again yet
    Frames(5);
    EXPECT_EQ(journal.Count("player>enter>wall"), 2);
    rb->SetSimulated(true);
    Frames(5);
    EXPECT_EQ(journal.Count("player>enter>wall"), 3);

    GameObject::Destroy(wall);
    Frames(1);
    EXPECT_EQ(physics->bodyCount(), bodies - 1);
    EXPECT_EQ(journal.Count("player>exit>wall"), 3);
    GameObject::Destroy(player);
    Frames(1);
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_EQ(physics->colliderCount(), 0u);
}

TEST_F(BodyTest, ChildCollidersMoveWithTheBodyAbove) {
    GameObject* player = GameObject::Create("player");
    Rigidbody2D* rb = Body(player);
    GameObject* feet = Box("feet", {0, -1}, {1, 0.5f}, false, player);
    GameObject* sensor = Box("sensor", {0, 0}, {0.5f, 0.5f}, true, player);
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(physics->bodyCount(), 1u);  // one body; parts of the same body never touch
    GameObject* floor = Box("floor", {0, -3}, {10, 1});
    rb->SetVelocity({0, -5});
    Frames(60);
    EXPECT_NEAR(player->transform().position().y, -3 + 0.5f + 0.25f + 1, 0.03f);
    EXPECT_EQ(journal.Count("feet>enter>floor"), 1);
    EXPECT_TRUE(journal.lines.size() == 2u) << journal.lines.size();

    // Removing the body leaves the children on static bodies of their own.
    rb->SetEnabled(false);
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics->bodyCount(), 3u);  // feet, sensor, floor
    (void)sensor;
    (void)floor;
}

TEST_F(BodyTest, KinematicMovePositionPushesDynamicBodies) {
    GameObject* pusher = Box("pusher", {0, 0}, {1, 4});
    Rigidbody2D* kin = Body(pusher, RigidbodyType2D::Kinematic);
    GameObject* crate = Box("crate", {2, 0}, {1, 1});
    Body(crate);
    for (int i = 1; i <= 60; ++i) {
        kin->MovePosition({i * 0.05f, 0});
        engine->Step(1.f / 60.f);
    }
    EXPECT_NEAR(pusher->transform().position().x, 3, 0.02f);
    EXPECT_EQ(kin->velocity(), (Vec2{0, 0}));  // MovePosition does not leave a velocity behind
    EXPECT_GE(crate->transform().position().x, 3.98f);
    EXPECT_EQ(journal.Count("crate>enter>pusher"), 1);
}

TEST_F(BodyTest, QueriesFindColliders) {
    Box("near", {3, 0}, {1, 2});
    GameObject* far = Box("far", {8, 0}, {1, 2});
    Box("zone", {5, 0}, {1, 2}, true);
    far->SetLayer(4);
    auto hit = physics->Raycast({0, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_NEAR(hit->point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit->distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    hit = physics->Raycast({4, 0}, {1, 0}, 20, 1u << 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "far");
    EXPECT_FALSE(physics->Raycast({0, 5}, {1, 0}, 20));
    EXPECT_EQ(physics->OverlapPoint({5, 0.5f})->gameObject().name(), "zone");
    EXPECT_EQ(physics->OverlapPoint({5, 0.5f}, kAllLayers, false), nullptr);
    EXPECT_EQ(physics->OverlapBoxAll({5.5f, 0}, {6, 1}).size(), 3u);
    EXPECT_TRUE(far->GetComponent<Collider2D>()->OverlapPoint({8.4f, 0.9f}));
    EXPECT_FALSE(far->GetComponent<Collider2D>()->OverlapPoint({8.6f, 0}));
}

// The world and the objects may go in either order; a world made late takes in what exists.
TEST_F(BodyTest, WorldMayComeLateAndGoFirst) {
    physics.reset();
    GameObject* wall = Box("wall", {2, 0}, {1, 10});
    GameObject* player = Box("player", {0, 0}, {1, 1});
    Rigidbody2D* rb = Body(player);
    rb->SetVelocity({10, 0});
    EXPECT_FALSE(rb->isAttached());
    physics = std::make_unique<PhysicsWorld>();
    EXPECT_TRUE(rb->isAttached());
    EXPECT_TRUE(wall->GetComponent<Collider2D>()->isAttached());
    Frames(30);
    EXPECT_EQ(journal.Count("player>enter>wall"), 1);
    physics.reset();
    EXPECT_FALSE(rb->isAttached());
    EXPECT_NEAR(rb->velocity().x, 0, 0.1f);  // its last state is kept
    wall->SetActive(false);
    Frames(2);
    GameObject::Destroy(player);
    Frames(1);
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// A broken number from game code must not poison the world for every other body.
TEST_F(BodyTest, NonFiniteInputsAreRefused) {
    LogCapture log;
    GameObject* a = Box("a", {0, 0}, {1, 1});
    Rigidbody2D* rb = Body(a);
    rb->SetVelocity({1, 0});
    rb->SetVelocity({std::nanf(""), 0});
    EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
    GameObject* b = Box("b", {5, 0}, {1, 1});
    b->transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    b->GetComponent<BoxCollider2D>()->SetOffset({std::nanf(""), 0});
    Frames(60);
    EXPECT_NEAR(a->transform().position().x, 1, 1e-3f);
    EXPECT_EQ(physics->OverlapPoint({5, 0})->gameObject().name(), "b") << "b stays where it was";
    EXPECT_GE(log.Count("non-finite"), 2);
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// Right walls are mirrored (turned 180 degrees about the vertical); others are turned or scaled.
// The simulated shape must cover exactly the area the object shows.
TEST_F(BodyTest, ShapesFollowTurnsMirrorsAndScales) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 scale;
        Vec2 size, offset;
        Vec2 min, max;  // expected world area, object at (10, 20)
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {1.7f, 6}, {0, 3}, {9.15f, 20}, {10.85f, 26}},
        {"mirrored wall", {0, 180, 0}, {1, 1, 1}, {1.7f, 6}, {0, 3}, {9.15f, 20}, {10.85f, 26}},
        {"mirrored, offset sideways", {0, 180, 0}, {1, 1, 1}, {1, 1}, {2, 0}, {7.5f, 19.5f}, {8.5f, 20.5f}},
        {"quarter turn", {0, 0, 90}, {1, 1, 1}, {4, 1}, {1, 0}, {9.5f, 19}, {10.5f, 23}},
        {"scaled", {0, 0, 0}, {2, 0.5f, 1}, {1, 4}, {0, 2}, {9, 20}, {11, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create(c.name);
        o->transform().SetPosition({10, 20, 0});
        o->transform().SetLocalEulerAngles(c.euler);
        o->transform().SetLocalScale(c.scale);
        auto* box = o->AddComponent<BoxCollider2D>(c.size, c.offset);
        const Bounds2D b = box->bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-4f);
        // The simulated shape: just inside each corner is hit, just outside is not.
        const float in = 0.02f, out = 0.03f;
        EXPECT_EQ(physics->OverlapPoint({c.min.x + in, c.min.y + in}), box);
        EXPECT_EQ(physics->OverlapPoint({c.max.x - in, c.max.y - in}), box);
        EXPECT_EQ(physics->OverlapPoint({c.min.x - out, c.min.y + in}), nullptr);
        EXPECT_EQ(physics->OverlapPoint({c.max.x - in, c.max.y + out}), nullptr);
        GameObject::Destroy(o);
        Frames(1);
    }
}

}  // namespace
}  // namespace zen::test
