#include "game/player_manager.hpp"

#include <algorithm>
#include <cmath>

#include "data/constant.hpp"
#include "game/game_events.hpp"
#include "game/game_sound.hpp"
#include "data/data_manager.hpp"
#include "data/enumerations.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "game/game_controller.hpp"
#include "game/input_touch.hpp"
#include "game/tap_timing.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics_events.hpp"
#include "platform/core/pool.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/trail_renderer.hpp"

namespace zen {

namespace {
constexpr float kJumpSpeed = Constant::SpeedPlayerJump;
constexpr float kJumpX = Constant::JumpX;
constexpr float kStuckTolerance = 3.f;   // world units of climb lost: the character is held
constexpr float kCatchTolerance = 0.2f;  // world units of climb lost before the character leans off
// The character's corners slide past a wall's end edge it meets within this much of the wall's
// face (world units): climbing from one wall onto the next on the same side it passes the seam
// or the hair-wide step where a normal wall stands above a narrower fever wall, and lands on the
// next wall's face.
constexpr float kCornerSlide = 0.1f;
bool IsMiddle(const GameController* gc) { return gc && gc->tileModeGameplay == TileModeGameplay::middle; }
bool IsNormal(const GameController* gc) { return gc && gc->tileModeGameplay == TileModeGameplay::normal; }
}  // namespace

Transform* PlayerManager::BodyPart() const {
    return transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
}

void PlayerManager::Awake() {
    if (!physicsBody) physicsBody = GetComponent<Rigidbody2D>();
    if (physicsBody) physicsBody->SetCornerSlide(kCornerSlide);
    if (!animator) animator = GetComponent<Animator>();
    SetDefaultPlayer();
}

void PlayerManager::OnEnable() {
    touchToken_ = InputTouch::OnTouchScreen.Subscribe([this] { OnTouchScreen(); });
    startedToken_ = GameController::OnGameStarted.Subscribe([this] { OnStarted(); });
    endedToken_ = GameController::OnGameEnded.Subscribe([this] { OnGameEnded(); });
}

void PlayerManager::OnDisable() {
    InputTouch::OnTouchScreen.Unsubscribe(touchToken_);
    GameController::OnGameStarted.Unsubscribe(startedToken_);
    GameController::OnGameEnded.Unsubscribe(endedToken_);
    touchToken_ = startedToken_ = endedToken_ = 0;
}

void PlayerManager::SetDefaultPlayer() {
    if (physicsBody) {
        physicsBody->SetVelocity({0, 0});
        physicsBody->SetBodyType(RigidbodyType2D::Kinematic);
    }
    if (trailRenderer) trailRenderer->SetEnabled(false);
    transform().SetPosition({0, 0, transform().position().z});
    isLeft = false;
    isJumping = false;
    if (iconPlayerObj) iconPlayerObj->transform().SetLocalEulerAngles({0, 0, 90});
    isGameOver = false;
}

void PlayerManager::SetDefault() {
    isLeft = false;
    if (Transform* b = BodyPart()) b->SetLocalEulerAngles({0, 0, 0});
    if (iconPlayerObj) iconPlayerObj->SetActive(true);
    if (fxDeadObj) fxDeadObj->SetActive(false);
}

void PlayerManager::OnStarted() {
    GameController* gc = WorldManager::Controller();
    if (physicsBody) {
        if (physicsBody->isKinematic()) physicsBody->SetBodyType(RigidbodyType2D::Dynamic);
        physicsBody->SetVelocity({0, 0});
    }
    if (gc) speedPlayer = IsMiddle(gc) ? gc->speedPlayerModeMiddle : gc->speedPlayerModeNormal;
    veclocityLeft = {-kJumpX, speedPlayer};
    veclocityRight = {kJumpX, speedPlayer};
    if (physicsBody) physicsBody->SetVelocity({-kJumpSpeed, speedPlayer});
    ResetClimbClock();
    if (iconPlayerObj) iconPlayerObj->transform().SetLocalEulerAngles({0, 0, 0});
    StartCoroutine(StartMovement());
    if (IsMiddle(gc)) {
        if (wheelObj) wheelObj->SetActive(false);
        if (solidBox) solidBox->SetSize({1.4f, 0.4f});
    } else {
        if (wheelObj) wheelObj->SetActive(true);
        if (solidBox) solidBox->SetSize({1.4f, 1.4f});
    }
    isEndSong = false;
    if (trailRenderer) trailRenderer->SetEnabled(true);
}

void PlayerManager::ResetClimbClock() {
    climbStartY_ = transform().position().y;
    climbStartTime_ = Time::timeAsDouble();
    climbSpeed_ = speedPlayer;
}

double PlayerManager::ExpectedClimbY() const {
    return climbStartY_ + climbSpeed_ * (Time::timeAsDouble() - climbStartTime_);
}

float PlayerManager::ClimbVelocity() const {
    // Landing impacts are solved at their time of impact and lose a little of the step's climb;
    // the climb is the song's clock, so the loss is made up over the next frame.
    const double expected = ExpectedClimbY();
    const float err = static_cast<float>(expected - transform().position().y);
    const float dt = Time::deltaTime();
    if (climbSpeed_ != speedPlayer || dt <= 0) return speedPlayer;
    // Made up within a few frames, never by more than doubling the climb.
    const float limit = std::fabs(speedPlayer);
    return speedPlayer + std::clamp(err / dt, -limit, limit);
}

Routine PlayerManager::StartMovement() {
    isGameOver = false;
    co_await WaitForSeconds(0.1f);
    StartCoroutine(Movement());
}

void PlayerManager::MoveOnce() {
    if (!physicsBody) return;
    // Held under a wall's bottom edge, the character cannot climb on: it dies there rather than
    // hang on while the song plays on without it.
    const double behind = ExpectedClimbY() - transform().position().y;
    if (climbSpeed_ == speedPlayer && behind > kStuckTolerance) {
        LogDebug("Held under a wall");
        LaunchGameOver();
        return;
    }
    const float vy = ClimbVelocity();
    if (isTest) {
        Vec2 v = physicsBody->velocity();
        physicsBody->SetVelocity({v.x, vy});
        return;
    }
    if (!isJumping) {
        Vec2 side = transform().position().x < 0 ? veclocityLeft : veclocityRight;
        // Climbing from one wall onto the next on the same side can catch the character on the
        // upper wall's bottom corner; leaning off the wall for a frame lets it slide past.
        if (climbSpeed_ == speedPlayer && ExpectedClimbY() - transform().position().y > kCatchTolerance) side.x = -side.x * 0.5f;
        physicsBody->SetVelocity({side.x, vy});
    } else {
        Vec2 v = physicsBody->velocity();
        physicsBody->SetVelocity({v.x, vy});
    }
}

Routine PlayerManager::Movement() {
    while (true) {
        co_await EndOfFrame();
        if (isGameOver) co_return;
        if (isEndSong) {
            // Drifting on to the next pass: keep the climb, without the last frame's correction.
            if (physicsBody) physicsBody->SetVelocity({physicsBody->velocity().x, speedPlayer});
            co_return;
        }
        MoveOnce();
        GameController* gc = WorldManager::Controller();
        if (!isEndSong && gc && transform().position().y > gc->distanceMax) {
            isEndSong = true;
            gc->ChangeModeGamePlay();
        }
    }
}

void PlayerManager::OnTouchScreen() {
    GameController* gc = WorldManager::Controller();
    if (gc && !gc->isAutoJump) {
        if (IsMiddle(gc) && !DataManager::GetBool(SaveTag::IsCompleteTutorialMode2, false)) {
            if (isAllowTapStepTutorial) {
                TouchTutorial2();
                isAllowTapStepTutorial = false;
            }
            return;
        }
        if (IsNormal(gc) && !DataManager::GetBool(SaveTag::IsCompleteTutorialMode1, false)) {
            if (isAllowTapStepTutorial) {
                TouchTutorial1();
                isAllowTapStepTutorial = false;
            }
            return;
        }
    }
    Jump(transform().position().x >= 0);
}

void PlayerManager::Jump(bool left) {
    if (isGameOver || isJumping || isEndSong) return;
    isJumping = true;
    tileTouchedThisDash_ = false;
    if (physicsBody) physicsBody->SetVelocity({left ? -kJumpSpeed : kJumpSpeed, speedPlayer});
    if (Transform* b = BodyPart()) {
        Tweens::Kill(b);
        Tweens::LocalRotate(*b, left ? Vec3{0, 0, 0} : Vec3{0, 0, -540}, 0.1f, RotateMode::Fast);
    }
    GameController* gc = WorldManager::Controller();
    if (!IsNormal(gc)) return;
    wallCurrentObj = StandingWall();
    if (!wallCurrentObj) return;
    auto* wall = wallCurrentObj->GetComponent<WallController>();
    if (!wall) return;
    GameEvents::OnPlayerJump.Raise(transform().position(), left);
    const bool crazy = wall->typeTile == TypeTile::crazy;
    Vec3 judged = transform().position();
    judged.y = TapTiming::JudgedHeight(judged.y, speedPlayer);
    gc->PlayerJump(judged, wall->posYPerfect, crazy);
    if (!crazy && wall->isAnimationHideWall) {
        Transform& wt = wallCurrentObj->transform();
        const float x = wt.position().x;
        Tweens::MoveX(wt, x > 0 ? x + 5.f : x - 5.f, 1.f).SetEase(Ease::OutQuad);
    }
}

GameObject* PlayerManager::StandingWall() {
    const float y = transform().position().y;
    if (wallCurrentObj) {
        auto* w = wallCurrentObj->GetComponent<WallController>();
        if (w && wallCurrentObj->activeInHierarchy() && w->useSerial == wallCurrentSerial_ && w->SpansHeight(y, 0.8f))
            return wallCurrentObj;
    }
    // The landed wall has been passed or given back to the pool: take the wall being touched.
    for (auto* w : WallController::Active()) {
        if (w->isLeft != isLeft || !w->solidBox || !solidBox || !w->solidBox->IsTouching(*solidBox)) continue;
        wallCurrentSerial_ = w->useSerial;
        return &w->gameObject();
    }
    // Climbed past the top with no wall on that side: a late dash is still a dash off the wall it
    // last stood on, and is judged against that wall. A wall already back in the pool belongs to
    // another beat now, so nothing is judged then.
    if (wallCurrentObj) {
        auto* w = wallCurrentObj->GetComponent<WallController>();
        if (w && wallCurrentObj->activeInHierarchy() && w->useSerial == wallCurrentSerial_) return wallCurrentObj;
    }
    return nullptr;
}

void PlayerManager::OnCollisionEnter2D(const Collision2D& collision) {
    if (isGameOver || !collision.gameObject) return;
    GameObject* other = collision.gameObject;
    GameController* gc = WorldManager::Controller();
    const Vec3 contact = collision.contactCount > 0
                             ? Vec3{collision.contacts[0].point.x, collision.contacts[0].point.y, 0}
                             : transform().position();
    if (other->CompareTag("wallLeft") || other->CompareTag("wallRight")) {
        auto* wall = other->GetComponent<WallController>();
        if (!wall) return;  // boss walls carry no wall state
        if (IsNormal(gc) && wallCurrentObj == other) return;
        if (wall->isLeft != isLeft) {
            if (animator) animator->SetTrigger("hit");
            isLeft = wall->isLeft;
            wallCurrentObj = other;
            wallCurrentSerial_ = wall->useSerial;
            isJumping = false;
            isHitTileMiddle = false;
        }
        wall->PlayerHit();
        if (wall->nbTile == 1 && gc) gc->isNotTileFirst = true;
        if (wall->typeTile == TypeTile::crazy) GameEvents::OnHitWallCrazy.Raise(contact);
        else GameEvents::OnJumpToWall.Raise(contact);
        if (wall->typeKeyBeat == TypeKeyBeat::changeColorFever)
            GameEvents::OnChangeColorGameFever.Raise(transform().position());
        else if (wall->typeKeyBeat == TypeKeyBeat::changeColor)
            GameEvents::OnChangeColorGame.Raise(transform().position());
    } else if (other->CompareTag("tileDead")) {
        LogDebug("Dead");
        LaunchGameOver();
    } else if (other->CompareTag("wallRevive")) {
        isLeft = true;
        isJumping = false;
    }
}

void PlayerManager::OnTriggerEnter2D(Collider2D& collider) {
    GameObject& other = collider.gameObject();
    GameController* gc = WorldManager::Controller();
    const Vec3 pos = transform().position();
    if (other.CompareTag("Point")) {
        GameManager::Instance()->AddDiamond(1);
        GameEvents::OnDiamondTaken.Raise(other.transform().position());
        if (Pool* p = PoolManager::Find("Pool")) p->Despawn(&other);
        else other.SetActive(false);
    } else if (other.CompareTag("tileMiddle")) {
        if (isGameOver) return;
        auto* tile = other.GetComponent<TileMiddleController>();
        if (!tile) return;
        tileTouchedThisDash_ = true;
        if (!tile->isPlayerHit) {
            isHitTileMiddle = true;
            tile->HitTitle();
            if (gc) gc->PlayerJump({pos.x, TapTiming::JudgedHeight(pos.y, speedPlayer), pos.z}, tile->posYPerfect, false);
        }
        if (tile->nbTile == 1 && gc) gc->isNotTileFirst = true;
        if (tile->typeKeyBeat == TypeKeyBeat::changeColor)
            GameEvents::OnChangeColorGame.Raise({0, pos.y, pos.z});
    } else if (other.CompareTag("tileMiddleFever")) {
        if (isGameOver) return;
        auto* tile = other.GetComponent<TileMiddleController>();
        isHitTileMiddle = true;
        tileTouchedThisDash_ = true;
        if (gc && tile) gc->PlayerJump({pos.x, TapTiming::JudgedHeight(pos.y, speedPlayer), pos.z}, tile->posYPerfect, true);
        GameEvents::OnChangeColorGameFever.Raise({0, pos.y, pos.z});
    } else if (other.CompareTag("tileDead")) {
        StartCoroutine(CheckDeadColumn());
    }
}

Routine PlayerManager::CheckDeadColumn() {
    // A crossing that touches a tile in the same frame survives, whichever contact came first;
    // so does one whose tile was touched earlier in the same dash (a landing in this frame has
    // already cleared isHitTileMiddle then: at low frame rates the whole crossing fits in a frame).
    co_await EndOfFrame();
    if (!isHitTileMiddle && !tileTouchedThisDash_) LaunchGameOver();
}

void PlayerManager::LaunchGameOver() {
    if (isGameOver) return;
    if (GameController* gc = WorldManager::Controller()) gc->LauchGameOver(ReasonDead::normal);
}

void PlayerManager::OnGameEnded() {
    isGameOver = true;
    if (physicsBody) {
        physicsBody->SetVelocity({0, 0});
        physicsBody->SetBodyType(RigidbodyType2D::Kinematic);
    }
    StartCoroutine(DeadEffect());
}

Routine PlayerManager::DeadEffect() {
    co_await WaitForSeconds(0.05f);
    GameSound::Current().PlaySoundFxPlayerDead();
    if (iconPlayerObj) iconPlayerObj->SetActive(false);
    if (fxDeadObj) fxDeadObj->SetActive(true);
}

void PlayerManager::Update() {
    GameController* gc = WorldManager::Controller();
    if (!gc || gc->isAutoJump || isAllowTapStepTutorial || isGameOver) return;
    const std::vector<float>* list = nullptr;
    if (IsNormal(gc) && !DataManager::GetBool(SaveTag::IsCompleteTutorialMode1, false))
        list = &gc->listHeightTutorialMode1;
    else if (IsMiddle(gc) && !DataManager::GetBool(SaveTag::IsCompleteTutorialMode2, false) &&
             !gc->listHeightTutorialMode2.empty())
        list = &gc->listHeightTutorialMode2;
    if (!list || stepTutorial < 0 || stepTutorial >= static_cast<int>(list->size())) return;
    const float h = TapTiming::HeardHeight((*list)[static_cast<std::size_t>(stepTutorial)], speedPlayer);
    if (transform().position().y < h - 0.3f) return;
    Time::SetTimeScale(0);
    GameSound::Current().PauseMusicGame();
    isAllowTapStepTutorial = true;
    stepTutorial += 1;
    GameEvents::OnTutorialHand.Raise(true);
}

void PlayerManager::TouchTutorial1() {
    Time::SetTimeScale(1);
    GameSound::Current().UnPauseMusicGame();
    Jump(transform().position().x >= 0);
    GameEvents::OnTutorialHand.Raise(false);
    GameController* gc = WorldManager::Controller();
    if (gc && stepTutorial >= static_cast<int>(gc->listHeightTutorialMode1.size()) - 1) {
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode1, true);
        stepTutorial = 0;
    }
}

void PlayerManager::TouchTutorial2() {
    Time::SetTimeScale(1);
    GameSound::Current().UnPauseMusicGame();
    Jump(transform().position().x >= 0);
    GameEvents::OnTutorialHand.Raise(false);
    GameController* gc = WorldManager::Controller();
    if (gc && stepTutorial >= static_cast<int>(gc->listHeightTutorialMode2.size()) - 1) {
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode2, true);
        stepTutorial = 0;
    }
}

void PlayerManager::StartTutorialReadyGo() {
    Time::SetTimeScale(0);
    GameSound::Current().PauseMusicGame();
    GameEvents::OnReadyGo.Raise(true);
}

void PlayerManager::EndTutorialReadyGo() {
    Time::SetTimeScale(1);
    GameSound::Current().UnPauseMusicGame();
    stepTutorial = 0;
}

void PlayerManager::ShowUIHighScore() {
    if (crownObj) crownObj->SetActive(true);
}

}  // namespace zen
