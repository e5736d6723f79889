/*
 * Moves a run between playing, paused and counting down. Pause stops the run by way of the player
 * manager, Resume swaps the panel for the countdown, and Update counts it off before EndCountdown
 * releases the run. Home is the other way out of the paused state. The hold flag is static, while
 * the rest of the state belongs to the instance.
 */
#include "game/run_pause.hpp"

#include "data/game_manager.hpp"
#include "game/game_controller.hpp"
#include "game/game_events.hpp"
#include "game/player_manager.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {

void RunPause::Awake() {
    held_ = false;
    if (resumeBtn) resumeToken_ = resumeBtn->AddListener([this] { Resume(); });
    if (homeBtn) homeToken_ = homeBtn->AddListener([this] { Home(); });
    if (pausePanel) pausePanel->SetActive(false);
    if (countdownPauseObj) countdownPauseObj->SetActive(false);
}

// The flag is static and would outlive this object, so a hold left set here would still be
// reported after the scene is gone.
void RunPause::OnDisable() { held_ = false; }

void RunPause::OnDestroy() {
    held_ = false;
    // The listeners capture this object, so they have to go before it does.
    if (resumeBtn) resumeBtn->RemoveListener(resumeToken_);
    if (homeBtn) homeBtn->RemoveListener(homeToken_);
}

bool RunPause::RunUnderWay() const {
    const GameController* gc = gameController ? gameController : WorldManager::Controller();
    if (!gc || !gc->isPlaying || gc->isGameOver) return false;
    if (GameManager::Instance()->stageScreen != StageScreen::inGame) return false;
    const PlayerManager* pm = gc->playermanager;
    if (pm && (pm->isGameOver || pm->isAllowTapStepTutorial)) return false;
    if (gc->countdownRevivalObj && gc->countdownRevivalObj->activeInHierarchy()) return false;
    // With the clock already stopped elsewhere, a pause here would later let EndCountdown release
    // a hold this class did not take.
    return Time::timeScale() > 0;
}

bool RunPause::Pause() {
    // Refusing during the countdown means a lost focus cannot restart it or open the panel over
    // it.
    if (paused_ || countingDown_ || !RunUnderWay()) return false;
    GameController* gc = gameController ? gameController : WorldManager::Controller();
    paused_ = true;
    held_ = true;
    if (gc && gc->playermanager) gc->playermanager->StartTutorialReadyGo();
    if (pausePanel) pausePanel->SetActive(true);
    LogInfo("Run paused");
    return true;
}

void RunPause::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (pausePanel) pausePanel->SetActive(false);
    countingDown_ = true;
    countdownLeft_ = resumeSeconds;
    if (countdownPauseObj) countdownPauseObj->SetActive(true);
}

void RunPause::EndCountdown() {
    countingDown_ = false;
    held_ = false;
    if (countdownPauseObj) countdownPauseObj->SetActive(false);
    GameController* gc = gameController ? gameController : WorldManager::Controller();
    GameEvents::OnReadyGo.Raise(false);
    if (gc && gc->playermanager) gc->playermanager->EndTutorialReadyGo();
    LogInfo("Run resumed");
}

void RunPause::Home() {
    if (!paused_) return;
    paused_ = false;
    held_ = false;
    if (pausePanel) pausePanel->SetActive(false);
    // The menu runs on the ordinary clock.
    Time::SetTimeScale(1);
    SceneLoaderAsync::Instance()->LoadScene("Menu");
}

void RunPause::Update() {
    if (countingDown_) {
        // Real time: the game's clock stands still until the count is over.
        countdownLeft_ -= Time::unscaledDeltaTime();
        if (countdownLeft_ <= 0) EndCountdown();
        // Returning here keeps the back key from acting while the count runs.
        return;
    }
    if (!Input::BackKeyDown()) return;
    if (paused_) Resume();
    else Pause();
}

// Only leaving pauses; coming back does not resume. If losing the window reports both events, the
// second Pause finds paused_ set and does nothing.
void RunPause::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void RunPause::OnApplicationFocus(bool focused) {
    if (!focused) Pause();
}

}  // namespace zen
