#pragma once
// The character: climbs at a constant speed pressed against its wall, dashes across on each tap,
// lands on walls, touches tiles and diamonds, dies on dead zones, and runs the tutorial freezes.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class Rigidbody2D;
class Animator;
class BoxCollider2D;
class TrailRenderer;

class PlayerManager : public Component {
public:
    bool isJumping = false;
    bool isGameOver = false;
    GameObject* crownObj = nullptr;
    Rigidbody2D* physicsBody = nullptr;
    Animator* animator = nullptr;
    GameObject* wallCurrentObj = nullptr;
    GameObject* iconPlayerObj = nullptr;
    GameObject* fxDeadObj = nullptr;
    bool isLeft = false;
    Vec2 veclocityLeft;
    Vec2 veclocityRight;
    bool isTest = false;
    BoxCollider2D* solidBox = nullptr;
    GameObject* wheelObj = nullptr;
    bool isHitTileMiddle = false;
    float speedPlayer = 0;  // units per second
    TrailRenderer* trailRenderer = nullptr;
    bool isEndSong = false;
    int stepTutorial = 0;
    bool isAllowTapStepTutorial = false;

    void Jump(bool isLeft);
    void OnTouchScreen();
    void OnStarted();
    void OnGameEnded();
    void SetDefaultPlayer();
    void SetDefault();
    void ShowUIHighScore();
    void EndTutorialReadyGo();
    void StartTutorialReadyGo();
    void TouchTutorial1();
    void TouchTutorial2();
    void LaunchGameOver();
    /// Starts measuring the climb from here: the height then, the game time then and the speed.
    void ResetClimbClock();
    /// World height the climb should have reached now by the game clock since ResetClimbClock.
    double ExpectedClimbY() const;
    /// Vertical velocity that keeps the climb on the game clock (speedPlayer plus the correction
    /// of what contact solving took from the last frames).
    float ClimbVelocity() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Routine StartMovement();
    Routine Movement();
    Routine CheckDeadColumn();
    Routine DeadEffect();
    void MoveOnce();
    Transform* BodyPart() const;
    /// The wall a dash leaves: the landed wall while it still carries the character, else the
    /// same-side wall it touches (a new pass can start on the side it was on), else the landed
    /// wall it has climbed past (a late dash), unless that wall has gone back to the pool.
    GameObject* StandingWall();
    int wallCurrentSerial_ = 0;
    bool tileTouchedThisDash_ = false;  // a middle tile was touched since the last dash began
    float climbStartY_ = 0;
    double climbStartTime_ = 0;
    float climbSpeed_ = 0;
    EventToken touchToken_ = 0;
    EventToken startedToken_ = 0;
    EventToken endedToken_ = 0;
};

}  // namespace zen
