/*
 * Turns gameplay events into pooled effects, banner switches and sounds. OnEnable subscribes one
 * handler per event and keeps the matching unsubscribe calls, which OnDisable runs. Handlers that
 * need the controller or the colour manager look them up when called, and still run if one is
 * absent. The colour index lives in the game controller: a colour change advances it there, and
 * later wall hits pick their template by it.
 */
#include "presentation/fx_game_manager.hpp"

#include <algorithm>
#include <string>

#include "game/game_controller.hpp"
#include "game/game_events.hpp"
#include "game/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/pool.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/localize_text.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "presentation/sound_manager.hpp"

namespace zen {

namespace {
constexpr int kSetCount = 4;  // members of TypeSetColor
constexpr float kGentleFlashAlpha = 0.3f;

// Prefers the first child, where the effect templates put the picture to be tinted, and otherwise
// searches the whole object.
SpriteRenderer* FirstChildSprite(GameObject* o) {
    if (!o) return nullptr;
    if (o->transform().childCount() > 0)
        if (auto* sr = o->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()) return sr;
    return o->GetComponentInChildren<SpriteRenderer>();
}
}  // namespace

void FxGameManager::Start() { ResolveScene(); }

namespace {
// Subscribes and returns the call that undoes it. That call holds the event by reference and the
// token by copy, so the event must outlive it.
template <class... A, class F>
std::function<void()> Listen(Event<A...>& e, F f) {
    const EventToken token = e.Subscribe(std::move(f));
    return [&e, token] { e.Unsubscribe(token); };
}
}  // namespace

void FxGameManager::OnEnable() {
    using E = GameEvents;
    unsubscribe_ = {
        Listen(E::OnLevelPassed, [this] { FxLevelPassed(); }),
        Listen(E::OnEndlessMode, [this] { FxEndlessMode(); }),
        Listen(E::OnPlayerJump, [this](Vec3 p, bool left) { FxPlayerJump(p, left); }),
        Listen(E::OnJumpToWall, [this](Vec3 p) { FxJumpToWall(p); }),
        Listen(E::OnHitWallCrazy, [this](Vec3 p) { FxHitWallCrazy(p); }),
        Listen(E::OnChangeColorGame, [this](Vec3 p) { ChangeColorGame(p); }),
        Listen(E::OnChangeColorGameFever, [this](Vec3 p) { ChangeColorGameFever(p); }),
        Listen(E::OnDiamondTaken, [this](Vec3 p) { PlayerHitDiamond(p); }),
        Listen(E::OnPerfectCombo, [this](Vec3 p, int combo) { PerfectTextCombo(p, combo); }),
        Listen(E::OnPerfectMiddle, [this](Vec3 p, int combo, bool left) { FxPerfectMiddle(p, combo, left); }),
        Listen(E::OnFeverTime, [this](bool on) { FxFeverTime(on); }),
        Listen(E::OnBossJumpHitWall, [this](Vec3 p) { FxBossJumpHitWall(p); }),
        Listen(E::OnTutorialHand, [this](bool show) { TutorialHand(show); }),
        Listen(E::OnReadyGo, [this](bool on) { ReadyGo(on); }),
    };
}

void FxGameManager::OnDisable() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    // Emptied so that a later enable and disable does not run the old calls again.
    unsubscribe_.clear();
}

// Fills only empty fields: references set from outside win, and a search that found nothing is
// repeated on the next call.
void FxGameManager::ResolveScene() {
    if (!gameController) gameController = FindObjectOfType<GameController>();
    if (!changeColorManager) changeColorManager = FindObjectOfType<ChangeColorManager>();
}

GameObject* FxGameManager::Spawn(const std::string& path, Vec3 pos, Vec3 euler) {
    return PoolManager::Get(kPool).Spawn(path, pos, euler);
}

void FxGameManager::ChangeColor(Vec3 v, const std::string& flash) {
    ResolveScene();
    const int current = gameController ? gameController->typeSetColor : 0;
    // Cycles 0, 1, 2, 3 and back to 0. Without a controller the current index counts as 0, so the
    // colour manager is asked for set 1.
    const int next = current + 1 < kSetCount ? current + 1 : 0;
    if (gameController) gameController->typeSetColor = next;
    // Comes before the tint below, which reads its colour from the same manager.
    if (changeColorManager) changeColorManager->ChangeSetColor(next);
    GameObject* fx = Spawn(flash, v);
    // Reduced motion: a faint glow instead of a bright flash across the track.
    const bool gentle = ComfortSettings::ReducedMotion();
    if (auto* sr = fx ? fx->GetComponentInChildren<SpriteRenderer>() : nullptr; sr && changeColorManager)
        sr->SetColor(changeColorManager->GetColorSet().WithAlpha(gentle ? kGentleFlashAlpha : 1.f));
}

void FxGameManager::ChangeColorGame(Vec3 v) { ChangeColor(v, fxChangeColorObj); }

void FxGameManager::ChangeColorGameFever(Vec3 v) { ChangeColor(v, fxChangeColorFeverObj); }

void FxGameManager::FxPlayerJump(Vec3 posPlayer, bool isLeft) {
    ResolveScene();
    // A left jump turns the puff half a circle about the vertical axis, which mirrors it.
    GameObject* fx = Spawn(fxJumpTemplate, posPlayer, {0, isLeft ? 180.f : 0.f, 0});
    // Only the hue comes from the colour set; the sprite keeps its own alpha.
    if (auto* sr = FirstChildSprite(fx); sr && changeColorManager)
        sr->SetColor(changeColorManager->GetColorSet().WithAlpha(sr->color().a));
}

void FxGameManager::FxJumpToWall(Vec3 posPlayer) {
    ResolveScene();
    const int set = gameController ? gameController->typeSetColor : 0;
    // The order must match the colour sets: 0 blue, 1 yellow, 2 green, 3 pink. An index outside 0
    // to 3 spawns nothing.
    const std::string* path = set == 0   ? &hitBlueTemplate
                              : set == 1 ? &hitYellowTemplate
                              : set == 2 ? &hitGreenTemplate
                              : set == 3 ? &hitPinkTemplate
                                         : nullptr;
    if (path) Spawn(*path, posPlayer);
}

void FxGameManager::FxHitWallCrazy(Vec3 posPlayer) { Spawn(hitCrazyTemplate, posPlayer); }

void FxGameManager::FxBossJumpHitWall(Vec3 posBoss) { Spawn(hitWallBossTemplate, posBoss); }

void FxGameManager::PlayerHitDiamond(Vec3 posPlayer) {
    Spawn(fxHitDiamondTemplate, posPlayer);
}

// Writes the number on every spawn, since a reused copy may still carry an earlier combo. A combo
// of 5 reads "x5".
void FxGameManager::SpawnComboLabel(Vec3 pos, int combo) {
    GameObject* fx = Spawn(fxPerfect, pos);
    if (!fx) return;
    TextMesh* label = nullptr;
    if (fx->transform().childCount() > 0) label = fx->transform().GetChild(0)->gameObject().GetComponent<TextMesh>();
    if (!label) label = fx->GetComponentInChildren<TextMesh>();
    if (label) label->SetText("x" + std::to_string(combo));
}

void FxGameManager::PerfectTextCombo(Vec3 posPlayer, int combo) {
    Vec3 p = posPlayer;
    // Moves the label one unit towards the middle of the track: x -2 becomes -1 and x 2 becomes 1.
    // Exactly 0 goes to -1.
    p.x = p.x < 0 ? p.x + 1 : p.x - 1;
    SpawnComboLabel(p, combo);
}

void FxGameManager::FxPerfectMiddle(Vec3 posInstantiate, int combo, bool isLeft) {
    Spawn(fxPerfectMiddle, posInstantiate);
    // The label's x is fixed, on the right for a left hit and on the left for a right one; only
    // height and depth follow the ring.
    SpawnComboLabel({isLeft ? 2.3f : -2.3f, posInstantiate.y, posInstantiate.z}, combo);
}

void FxGameManager::FxFeverTime(bool active) {
    if (!feverTimeObj) return;
    if (!active) {
        feverTimeObj->SetActive(false);
        return;
    }
    // Repeated reports while the banner is up end here, so the sound plays once per activation.
    if (feverTimeObj->activeSelf()) return;
    feverTimeObj->SetActive(true);
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::high_score);
}

void FxGameManager::FxEndlessMode() {
    if (endlessModeObj) endlessModeObj->SetActive(true);
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::high_score);
}

void FxGameManager::FxLevelPassed() {
    if (levelPassedObj) levelPassedObj->SetActive(true);
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::high_score);
}

std::string FxGameManager::TutorialLineKey(bool middleLayout, int step) {
    constexpr int kLines = 4;  // one per pause of either tutorial
    // Steps outside 1 to 4 use the nearest line: on the tile layout step 0 gives TUTORIAL_TILE_1
    // and step 9 gives TUTORIAL_TILE_4.
    return std::string(middleLayout ? "TUTORIAL_TILE_" : "TUTORIAL_WALL_") + std::to_string(std::clamp(step, 1, kLines));
}

void FxGameManager::TutorialHand(bool isShow) {
    if (!tutorialHandObj) return;
    // The line is chosen before the hand appears. Without a player manager it is the line of step
    // 1, and without a controller the wall layout's.
    if (isShow && tutorialLineTxt) {
        ResolveScene();
        const PlayerManager* pm = gameController ? gameController->playermanager : nullptr;
        const bool middle = gameController && gameController->tileModeGameplay == TileModeGameplay::middle;
        tutorialLineTxt->SetKey(TutorialLineKey(middle, pm ? pm->stepTutorial : 1));
    }
    tutorialHandObj->SetActive(isShow);
    // Set on hiding as well as showing, so a partly faded group does not carry over to the next
    // show.
    if (auto* fg = tutorialHandObj->GetComponent<FadeGroup>()) fg->SetAlpha(1);
}

void FxGameManager::ReadyGo(bool isActive) {
    if (readyGoObj) readyGoObj->SetActive(isActive);
}

}  // namespace zen
