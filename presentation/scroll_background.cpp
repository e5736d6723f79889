/*
 * Scrolls one background picture downwards while a run is on and puts it back at posY when it
 * passes its limit. The started and ended events toggle isScroll, and the speed is read from the
 * controller in each frame, so a change of mode takes effect at once.
 */
#include "presentation/scroll_background.hpp"

#include "game/game_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace zen {

void ScrollBackground::OnEnable() {
    started_ = GameController::OnGameStarted.Subscribe([this] { OnStarted(); });
    ended_ = GameController::OnGameEnded.Subscribe([this] { OnFinished(); });
}

void ScrollBackground::OnDisable() {
    GameController::OnGameStarted.Unsubscribe(started_);
    GameController::OnGameEnded.Unsubscribe(ended_);
}

void ScrollBackground::Update() {
    if (!isScroll) return;
    if (!gameController) gameController = FindObjectOfType<GameController>();
    // Stays 0 without a controller or in another tile mode, and the picture then stands still.
    float speed = 0;
    if (gameController) {
        if (gameController->tileModeGameplay == TileModeGameplay::normal)
            speed = gameController->speedPlayerModeNormal;
        else if (gameController->tileModeGameplay == TileModeGameplay::middle)
            speed = gameController->speedPlayerModeMiddle;
    }
    Vec3 p = transform().localPosition();
    p.y -= speed * Time::deltaTime();
    transform().SetLocalPosition(p);
    // With a limit of 21, a local y of -21.1 triggers the jump to posY.
    if (-p.y > groundHorizontalLength) RepositionBackground();
}

void ScrollBackground::RepositionBackground() {
    transform().SetLocalPosition({transform().localPosition().x, posY, 0});
}

}  // namespace zen
