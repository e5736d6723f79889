// Trigger zones that travel with the view must see pooled pieces of any body type come and go,
// including pieces given back to the pool and spawned again.
#include <map>

#include "platform/core/pool.hpp"
#include "platform/core/templates.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace zen::test {
namespace {

/// Per-object history: "spawn" on every activation, then the zones it entered and left.
using History = std::map<std::string, std::vector<std::string>>;

class PieceProbe : public Component {
public:
    explicit PieceProbe(History& h) : history(h) {}
    void OnEnable() override { history[gameObject().name()].push_back("spawn"); }
    void OnTriggerEnter2D(Collider2D& other) override {
        history[gameObject().name()].push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        history[gameObject().name()].push_back("exit " + other.gameObject().name());
    }
    History& history;
};

/// Gives a piece back to the pool when it leaves the zone (the zone sits below the view).
class DespawnOnExit : public Component {
public:
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.CompareTag("wallLeft") || other.CompareTag("tileMiddle"))
            PoolManager::Get("Pool").Despawn(&other.gameObject());
    }
};

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Templates::Register("Test/Wall", [this] {
            GameObject* o = GameObject::Create("wall");
            o->SetTag("wallLeft");
            o->AddComponent<BoxCollider2D>(Vec2{1.7f, 2}, Vec2{0, 1});  // solid, grows upwards
            o->AddComponent<PieceProbe>(history);
            return o;
        });
        Templates::Register("Test/Tile", [this] {
            GameObject* o = GameObject::Create("tile");
            o->SetTag("tileMiddle");
            o->AddComponent<BoxCollider2D>(Vec2{7, 0.5f})->SetIsTrigger(true);
            o->AddComponent<PieceProbe>(history);
            return o;
        });
    }
    void TearDown() override {
        Templates::Unregister("Test/Wall");
        Templates::Unregister("Test/Tile");
        PhysicsTest::TearDown();
    }
    History history;
};

// The view climbs; a zone at its centre and a despawn zone below it ride along as children.
// Pieces are spawned ahead in a stream, alternating solid walls and trigger tiles, and return to
// the pool when they leave the despawn zone, to be spawned again further up.
TEST_F(TriggerTest, ZonesRidingWithTheViewSeeEveryPooledPieceInOrder) {
    for (bool kinematicZones : {false, true}) {
        SCOPED_TRACE(kinematicZones ? "kinematic zones" : "zones without a body");
        Stop();
        history.clear();
        journal.Clear();
        Start();
        GameObject* view = GameObject::Create("view");
        GameObject* action = Box("action", {0, 0}, {12, 2}, true, view);
        action->SetTag("triggerActionWall");
        GameObject* despawn = Box("despawn", {0, -9}, {12, 2}, true, view);
        despawn->AddComponent<DespawnOnExit>();
        if (kinematicZones) {
            Body(action, RigidbodyType2D::Kinematic);
            Body(despawn, RigidbodyType2D::Kinematic);
        }
        Pool& pool = PoolManager::Get("Pool");
        float nextY = 4;
        int spawned = 0;
        for (int frame = 0; frame < 600; ++frame) {
            // Keep pieces up to 12 units ahead of the view, 2.5 units apart.
            while (nextY < view->transform().position().y + 12) {
                const bool wall = spawned % 2 == 0;
                pool.Spawn(wall ? "Test/Wall" : "Test/Tile", {wall ? -3.f : 0.f, nextY, 0});
                nextY += 2.5f;
                ++spawned;
            }
            engine->Step(1.f / 60.f);
            view->transform().Translate({0, 12.f / 60.f, 0});  // 12 units per second
        }
        ASSERT_GT(spawned, 40);
        // Each life of a piece: spawn, through the action zone, through the despawn zone, gone.
        // Its own last exit is heard only when its side of the pair is called before the zone's
        // (which deactivates it).
        const std::vector<std::string> life = {"spawn", "enter action", "exit action", "enter despawn",
                                               "exit despawn"};
        int reused = 0, lives = 0;
        for (const auto& [name, events] : history) {
            SCOPED_TRACE(name);
            std::vector<std::vector<std::string>> split;
            for (const auto& e : events) {
                if (e == "spawn") split.emplace_back();
                ASSERT_FALSE(split.empty());
                split.back().push_back(e);
            }
            for (std::size_t k = 0; k < split.size(); ++k) {
                const auto& l = split[k];
                ASSERT_LE(l.size(), life.size());
                EXPECT_TRUE(std::equal(l.begin(), l.end(), life.begin())) << "life " << k;
                if (k + 1 < split.size()) EXPECT_GE(l.size(), life.size() - 1) << "life " << k << " cut short";
            }
            lives += static_cast<int>(split.size()) - 1;
            if (split.size() > 1) ++reused;
        }
        EXPECT_GT(reused, 5) << "pieces were not recycled";
        EXPECT_GE(lives, spawned - 16);  // all but those still on the track went round once
        // The zones heard the same: one enter and one exit per completed life.
        int zoneEnters = 0, zoneExits = 0;
        for (const auto& l : journal.lines) {
            zoneEnters += l.rfind("despawn>tenter>", 0) == 0;
            zoneExits += l.rfind("despawn>texit>", 0) == 0;
        }
        EXPECT_GE(zoneExits, lives);
        EXPECT_GE(zoneEnters, zoneExits);
        EXPECT_LE(zoneEnters, zoneExits + 2);  // at most two pieces inside at the end
    }
}

TEST_F(TriggerTest, PieceTakenAwayInsideAZoneLeavesAtOnceAndEntersAgainWhenBack) {
    GameObject* zone = Box("zone", {0, 0}, {10, 4}, true);
    Pool& pool = PoolManager::Get("Pool");
    GameObject* wall = pool.Spawn("Test/Wall", {0, -1.5f, 0});
    GameObject* tile = pool.Spawn("Test/Tile", {0, 1, 0});
    Frames(1);
    EXPECT_EQ(journal.Count("zone>tenter>" + wall->name()), 1);
    EXPECT_EQ(journal.Count("zone>tenter>" + tile->name()), 1);
    EXPECT_TRUE(zone->GetComponent<Collider2D>()->IsTouching(*tile->GetComponent<Collider2D>()));

    pool.DespawnAll();  // e.g. a new pass clears the track
    EXPECT_EQ(journal.Count("zone>texit>" + wall->name()), 1) << "exit must not wait for a step";
    EXPECT_EQ(journal.Count("zone>texit>" + tile->name()), 1);
    EXPECT_FALSE(zone->GetComponent<Collider2D>()->IsTouching(*tile->GetComponent<Collider2D>()));

    // Same copies spawned back inside the zone within the same frame: a fresh enter each. (A
    // piece does not hear its own exit: it was inactive by then.)
    EXPECT_EQ(pool.Spawn("Test/Tile", {0, 1, 0}), tile);
    EXPECT_EQ(pool.Spawn("Test/Wall", {0, -1.5f, 0}), wall);
    Frames(1);
    EXPECT_EQ(journal.Count("zone>tenter>" + wall->name()), 2);
    EXPECT_EQ(journal.Count("zone>tenter>" + tile->name()), 2);
    EXPECT_EQ(history[tile->name()],
              (std::vector<std::string>{"spawn", "enter zone", "spawn", "enter zone"}));

    // Destroying the zone ends its overlaps for the pieces.
    GameObject::Destroy(zone);
    Frames(1);
    EXPECT_EQ(history[wall->name()].back(), "exit zone");
    EXPECT_EQ(history[tile->name()].back(), "exit zone");
}

// A character dashing across a thin trigger in a long step still enters and leaves it.
TEST_F(TriggerTest, FastBodyDoesNotSkipAThinTrigger) {
    Time::SetFixedDeltaTime(1.f / 30.f);
    GameObject* line = Box("line", {0, 0}, {0.2f, 6}, true);
    GameObject* player = Box("player", {-3, 0}, {0.4f, 0.4f});
    Body(player)->SetVelocity({130, 0});
    Frames(3, 1.f / 30.f);
    ASSERT_GT(player->transform().position().x, 3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"line>tenter>player", "player>tenter>line",
                                                       "line>texit>player", "player>texit>line"}));
    (void)line;
}

}  // namespace
}  // namespace zen::test
