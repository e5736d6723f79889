/*
 * Each time the panel is enabled, a coroutine counts down from timeCountDown. At 0 the game-over
 * panel fades in, this one fades out and the music resumes quietly. A rewarded video instead
 * revives the run, fades the panel out and raises the stored revival count by one. OnDisable stops
 * a count that is still running.
 */
#include "presentation/ui_revival.hpp"

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "game/game_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/ads/show_rewarded_video_script.hpp"

namespace zen {

void UIRevival::Start() {
    // Bound once, since a second listener would request the video twice for one press.
    if (viewVideoAdsBtn && !bound_) {
        viewVideoAdsBtn->AddListener([this] { VideoAdsClicked(); });
        bound_ = true;
    }
}

void UIRevival::OnEnable() {
    countDown_ = StartCoroutine(CountDown());
    // Headless runs stand in for the player pressing the video button.
    if (ShowRewardedVideoScript::autoWatch) {
        const float seconds = ShowRewardedVideoScript::autoWatchSeconds;
        Invoke("AutoWatch", 0.5f, [this, seconds] {
            ShowRewardedVideoScript::Instance()->nextVideoSeconds = seconds;
            VideoAdsClicked();
        });
    }
}

void UIRevival::OnDisable() {
    if (countDown_.valid()) StopCoroutine(countDown_);
    countDown_ = {};
}

Routine UIRevival::CountDown() {
    // Starting at 3, the label shows 3, 2, 1, 0 a second apart, and the results open as 0 appears.
    int current = timeCountDown;
    while (true) {
        if (countDownTimeTxt) countDownTimeTxt->SetText(std::to_string(current));
        if (current <= 0) {
            if (!gameController) gameController = FindObjectOfType<GameController>();
            if (gameController) Utilities::FadeInPanel(gameController->uiGameOverObj, 0.2f);
            // The results take the screen: the offer fades out beneath them instead of showing
            // through their translucent backdrop.
            Utilities::FadeOutPanel(&gameObject(), 0.2f);
            SoundManager* sm = SoundManager::Instance();
            sm->UnPauseMusicGame();
            // The volume climbs by half a unit per second, so it reaches 0.2 after about 0.4 s.
            sm->FadeInVolume(0, 0.2f, 2);
            // Cleared before returning, so a later OnDisable does not try to stop a finished
            // routine.
            countDown_ = {};
            co_return;
        }
        co_await WaitForSeconds(1);
        --current;
    }
}

void UIRevival::VideoAdsClicked() {
    // The stored reward action outlives this panel when the scene changes: look the panel up again.
    const std::uint64_t id = gameObject().id();
    ShowRewardedVideoScript::Instance()->ShowRewardedVideoButtonClicked([id] {
        if (GameObject* o = GameObject::FromId(id))
            if (auto* panel = o->GetComponent<UIRevival>()) panel->ViewVideoAdsSuccess();
    });
}

void UIRevival::ViewVideoAdsSuccess() {
    LogInfo("ViewVideoAdsSuccess");
    if (!gameController) gameController = FindObjectOfType<GameController>();
    if (gameController) gameController->RevivalPlayer();
    Utilities::FadeOutPanel(&gameObject(), 0.2f, 0);
    DataManager::SetInt(SaveTag::RevivalCount, DataManager::GetInt(SaveTag::RevivalCount, 0) + 1);
}

}  // namespace zen
