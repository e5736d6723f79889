#pragma once
// The game scene's effect board: short-lived effects from the pool "PoolFx", banners switched on
// and off, and their sounds, at the moments gameplay reports (it listens to GameEvents while active).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class GameController;
class ChangeColorManager;
class LocalizeText;

class FxGameManager : public Component {
public:
    static constexpr const char* kPool = "PoolFx";

    // Effect templates (resource paths of registered templates).
    std::string fxJumpTemplate = "Prefabs/Fx/Jump";
    std::string fxHitDiamondTemplate = "Prefabs/Fx/HitDiamond";
    std::string fxPerfect = "Prefabs/Fx/PerfectCombo";
    std::string fxPerfectMiddle = "Prefabs/Fx/PerfectMiddle";
    std::string fxChangeColorObj = "Prefabs/Fx/ChangeColor";
    std::string fxChangeColorFeverObj = "Prefabs/Fx/ChangeColorFever";
    std::string hitBlueTemplate = "Prefabs/Fx/HitBlue";
    std::string hitYellowTemplate = "Prefabs/Fx/HitYellow";
    std::string hitGreenTemplate = "Prefabs/Fx/HitGreen";
    std::string hitPinkTemplate = "Prefabs/Fx/HitPink";
    std::string hitWallBossTemplate = "Prefabs/Fx/HitWallBoss";
    std::string hitCrazyTemplate = "Prefabs/Fx/HitCrazy";
    // Banners (scene objects).
    GameObject* feverTimeObj = nullptr;
    GameObject* levelPassedObj = nullptr;
    GameObject* endlessModeObj = nullptr;
    GameObject* tutorialHandObj = nullptr;  // carries a fade group
    /// The tutorial's line for the step it waits at (shown with the hand; a localisation key per step).
    LocalizeText* tutorialLineTxt = nullptr;
    GameObject* readyGoObj = nullptr;
    // Scene references (the scene registry's when left empty).
    GameController* gameController = nullptr;
    ChangeColorManager* changeColorManager = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeColorGame(Vec3 v);
    void ChangeColorGameFever(Vec3 v);
    void FxPlayerJump(Vec3 posPlayer, bool isLeft);
    void FxJumpToWall(Vec3 posPlayer);
    void FxHitWallCrazy(Vec3 posPlayer);
    void FxBossJumpHitWall(Vec3 posBoss);
    /// The pick-up effect (gameplay counts the diamond).
    void PlayerHitDiamond(Vec3 posPlayer);
    void PerfectTextCombo(Vec3 posPlayer, int combo);
    void FxPerfectMiddle(Vec3 posInstantiate, int combo, bool isLeft);
    void FxFeverTime(bool active);
    void FxEndlessMode();
    void FxLevelPassed();
    void TutorialHand(bool isShow);
    /// The localisation key of the tutorial's line at `step` (1 for the first pause) of a layout.
    static std::string TutorialLineKey(bool middleLayout, int step);
    void ReadyGo(bool isActive);

private:
    GameObject* Spawn(const std::string& path, Vec3 pos, Vec3 euler = {});
    void ChangeColor(Vec3 v, const std::string& flash);
    void SpawnComboLabel(Vec3 pos, int combo);
    void ResolveScene();
    /// One call per event listened to, each dropping its subscription.
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace zen
