/*
 * Moves a boss that climbs at the controller's normal-layout speed and dashes sideways at preset
 * heights. While the object is enabled, a coroutine restores the climb speed each frame, jumps
 * when the next height is reached and hides the object more than 20 units from the centre. The
 * heights come from the controller's listHeightBossJump, and the last wall touched is kept so that
 * the next jump can push it away. The game's start and end events switch isRun, which restarts or
 * ends the loop.
 */
#include "game/boss_manager.hpp"

#include "data/constant.hpp"
#include "game/game_events.hpp"
#include "game/game_controller.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/physics_events.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/animator.hpp"

namespace zen {

void BossManager::Awake() {
    if (!physicsBody) physicsBody = GetComponent<Rigidbody2D>();
    if (!animator) animator = GetComponent<Animator>();
}

void BossManager::OnEnable() {
    isRun = true;
    StartCoroutine(MovementLoop());
    startedToken_ = GameController::OnGameStarted.Subscribe([this] { OnStarted(); });
    endedToken_ = GameController::OnGameEnded.Subscribe([this] { OnFinished(); });
}

void BossManager::OnDisable() {
    GameController::OnGameStarted.Unsubscribe(startedToken_);
    GameController::OnGameEnded.Unsubscribe(endedToken_);
    startedToken_ = endedToken_ = 0;
}

// With heightJump at 0 the boss jumps as soon as it appears, and ChangeHeightJump then loads entry
// 1. Entry 0 is the height at which the controller places it.
void BossManager::ResetBoss() {
    heightJump = 0;
    currentIndexJump = 0;
}

void BossManager::HideBoss() {
    if (physicsBody) physicsBody->SetVelocity({0, 0});
    gameObject().SetActive(false);
    // Forgotten so that the first jump of the next appearance does not push a wall from this one.
    wallCurrentObj = nullptr;
}

Routine BossManager::MovementLoop() {
    while (true) {
        co_await EndOfFrame();
        if (!isRun) {
            if (physicsBody) physicsBody->SetVelocity({0, 0});
            co_return;
        }
        Movement();
        CheckJump();
        const float x = transform().position().x;
        if (x > 20.f || x < -20.f) {
            HideBoss();
            co_return;
        }
    }
}

void BossManager::Movement() {
    GameController* gc = WorldManager::Controller();
    if (!physicsBody || !gc) return;
    velocity = physicsBody->velocity();
    // Only the climb is rewritten; the sideways speed stays, so a dash goes on until a wall stops
    // it.
    physicsBody->SetVelocity({velocity.x, gc->speedPlayerModeNormal});
}

void BossManager::CheckJump() {
    if (heightJump > transform().position().y) return;
    Jump(transform().position().x >= 0);
    ChangeHeightJump();
}

void BossManager::Jump(bool isLeft) {
    GameController* gc = WorldManager::Controller();
    direction = isLeft ? -1 : 1;
    const float climb = gc ? gc->speedPlayerModeNormal : 0.f;
    if (physicsBody) physicsBody->SetVelocity({direction * Constant::SpeedPlayerJump, climb});
    if (transform().childCount() > 1) {
        Transform* body = transform().GetChild(1);
        Tweens::Kill(body);
        Tweens::LocalRotate(*body, isLeft ? Vec3{0, 0, 0} : Vec3{0, 0, -540}, 0.1f, RotateMode::Fast);
    }
    if (wallCurrentObj) {
        Transform& wt = wallCurrentObj->transform();
        const float x = wt.position().x;
        // The wall left behind slides 10 units away from the dash: a jump to the left pushes the
        // right wall further right.
        Tweens::MoveX(wt, isLeft ? x + 10.f : x - 10.f, 1.f).SetEase(Ease::OutQuad);
    }
}

void BossManager::ChangeHeightJump() {
    GameController* gc = WorldManager::Controller();
    if (!gc) return;
    const int n = static_cast<int>(gc->listHeightBossJump.size());
    // With three heights, the calls load entries 1 and 2, then add 5 units once; after that, or
    // with an empty list, heightJump stays as it is.
    if (currentIndexJump < n - 1) {
        ++currentIndexJump;
        heightJump = gc->listHeightBossJump[static_cast<std::size_t>(currentIndexJump)];
    } else if (currentIndexJump == n - 1) {
        ++currentIndexJump;
        heightJump += 5.f;
    }
}

void BossManager::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !(other->CompareTag("wallLeft") || other->CompareTag("wallRight"))) return;
    const Vec3 point = collision.contactCount > 0
                           ? Vec3{collision.contacts[0].point.x, collision.contacts[0].point.y, 0}
                           : transform().position();
    GameEvents::OnBossJumpHitWall.Raise(point);
    wallCurrentObj = other;
    if (animator) animator->SetTrigger("hit");
}

void BossManager::OnStarted() {
    isRun = true;
    if (gameObject().activeInHierarchy()) StartCoroutine(MovementLoop());
}

void BossManager::OnFinished() { isRun = false; }

}  // namespace zen
