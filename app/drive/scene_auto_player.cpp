#include "app/drive/scene_auto_player.hpp"

#include "data/game_manager.hpp"
#include "game/game_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace zen::app {

SceneAutoPlayer::SceneAutoPlayer() { player_.kind = run_.kind = AutoPlayer::Kind::None; }

void SceneAutoPlayer::Set(const AutoPlayer& player) {
    player_ = player;
    run_ = player;
    runStartTime_ = Time::timeAsDouble();
}

GameController* SceneAutoPlayer::CurrentGameController() {
    // The controller goes with its scene: look its object up by id first, and touch the cached
    // pointer only while that object still holds it.
    if (gameController_) {
        GameObject* obj = GameObject::FromId(gameControllerId_);
        if (obj && obj->GetComponent<GameController>() == gameController_ && gameController_->isActiveAndEnabled())
            return gameController_;
    }
    gameController_ = nullptr;
    if (SceneManager::activeSceneName() != "Game") return nullptr;
    auto all = FindObjectsOfType<GameController>();
    if (all.empty()) return nullptr;
    gameController_ = all.front();
    gameControllerId_ = gameController_->gameObject().id();
    runStartTime_ = Time::timeAsDouble();
    run_ = player_;  // a fresh copy for this scene
    return gameController_;
}

void SceneAutoPlayer::BeforeFrame(float frameSeconds) {
    if (!active()) return;
    GameController* gc = CurrentGameController();
    if (!gc || !gc->playermanager) return;
    if (GameManager::Instance()->stageScreen == StageScreen::tapToStart) {
        Input::InjectTap();
        return;
    }
    if (run_.Decide(*gc, *gc->playermanager, Time::timeAsDouble() - runStartTime_, frameSeconds)) Input::InjectTap();
}

}  // namespace zen::app
