#pragma once
// A fresh engine and physics world per test, box helpers and a component that writes every
// contact callback it receives into a shared journal as "self>kind>other".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/physics_events.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace zen::test {

struct ContactJournal {
    std::vector<std::string> lines;
    std::vector<Collision2D> enters;  // solid enters, in order
    std::vector<Vec2> enterPositions;  // the receiving object's position at each of them
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    void Clear() {
        lines.clear();
        enters.clear();
        enterPositions.clear();
    }
};

class ContactLog : public Component {
public:
    explicit ContactLog(ContactJournal& j) : journal(j) {}
    void OnCollisionEnter2D(const Collision2D& c) override {
        journal.lines.push_back(gameObject().name() + ">enter>" + c.gameObject->name());
        journal.enters.push_back(c);
        journal.enterPositions.push_back(transform().position().xy());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        journal.lines.push_back(gameObject().name() + ">exit>" + c.gameObject->name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        journal.lines.push_back(gameObject().name() + ">tenter>" + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        journal.lines.push_back(gameObject().name() + ">texit>" + other.gameObject().name());
    }
    ContactJournal& journal;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
    void Start() {
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>();
    }
    void Stop() {
        engine.reset();  // objects leave the world first
        physics.reset();
    }

    /// An object at `pos` with a box collider (and a ContactLog writing to `journal`).
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                    GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetPosition({pos.x, pos.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        o->AddComponent<ContactLog>(journal);
        return o;
    }
    Rigidbody2D* Body(GameObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }

    ContactJournal journal;  // outlives the engine, whose teardown still reports exits
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace zen::test
