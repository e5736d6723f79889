#pragma once
// The boss of a boss section: shows up ahead of the character and dashes from boss wall to boss
// wall in mirror image of the character's jumps, pushing the walls it leaves off the screen.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class Rigidbody2D;
class Animator;

class BossManager : public Component {
public:
    Rigidbody2D* physicsBody = nullptr;
    Animator* animator = nullptr;
    GameObject* wallCurrentObj = nullptr;
    float heightJump = 0;  // world units
    int currentIndexJump = 0;
    bool isRun = false;
    Vec2 velocity;
    int direction = 1;

    void ResetBoss();
    void HideBoss();
    void Jump(bool isLeft);
    void ChangeHeightJump();
    void CheckJump();
    void Movement();
    void OnStarted();
    void OnFinished();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine MovementLoop();
    EventToken startedToken_ = 0;
    EventToken endedToken_ = 0;
};

}  // namespace zen
