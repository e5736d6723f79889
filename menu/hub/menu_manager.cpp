/*
 * Runs the menu hub: it shows the stored counters, opens popups and grants diamonds for watched
 * videos. Awake sets the resolution and the shared game state and starts the polling for videos;
 * Start then binds the popup buttons, refills the hearts and runs the arrival checks. The labels
 * hold only text copied from the store, so whatever changes hearts or diamonds has to be followed
 * by RefreshUI. Popups opened from the hub do this through their close callback.
 */
#include "menu/hub/menu_manager.hpp"

#include <string>

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "menu/achievements/achievement_manager.hpp"
#include "menu/daily_challenge/daily_challenge_manager.hpp"
#include "menu/heart_shop/heart_shop_popup.hpp"
#include "menu/popups/base_popup.hpp"
#include "menu/popups/popup_opener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

void MenuManager::Awake() {
    Screen::SetResolution(static_cast<int>(Constant::RatioScreenMenu * static_cast<float>(GameManager::ScreenWidth)),
                          static_cast<int>(Constant::RatioScreenMenu * static_cast<float>(GameManager::ScreenHeight)),
                          true, false);
    GameManager* gm = GameManager::Instance();
    gm->stageScreen = StageScreen::menu;
    SongManager::Instance()->GetDataSongCurrent();
    RefreshUI();
    // The star total is written once per visit; RefreshUI covers only hearts and diamonds.
    if (starTotalTxt) starTotalTxt->SetText(std::to_string(gm->GetTotalStar()));
    if (viewVideoAdsRewardBtn) viewVideoAdsRewardBtn->AddListener([this] { ViewVideoAdsRewardClick(); });
    // The first check comes after 1 second and then one every 3 seconds, so the button can lag
    // behind the real availability by about that long.
    InvokeRepeating("CheckHasAdsVideoReward", 1.f, 3.f, [this] { CheckHasAdsVideoReward(); });
    canvasOverlay = GameObject::FindWithTag(Constant::TagCanvasOverlay);
    gm->modeGamePlay = ModeGamePlay::both;
    // The flag is stored right after the event is sent, so the event goes out only on the first
    // visit for a given save.
    if (!DataManager::GetBool(SaveTag::isFirstSceneMenu, false)) {
        AnalyticsTracker::Instance()->TrackingEvent("first_scene_menu");
        DataManager::SetBool(SaveTag::isFirstSceneMenu, true);
    }
}

void MenuManager::Start() {
    BindPopupButtons();
    CheckHeart();
    CheckTutorial();
    CheckDailyChallenges();
}

void MenuManager::Update() {
    if (Input::BackKeyDown()) Engine::Get().RequestQuit();
}

// Repeats the canvas lookup only while the pointer is still null. If no canvas is found, the popup
// is opened with a null parent.
GameObject* MenuManager::OpenPopup(const std::string& resourcePath) {
    if (!canvasOverlay) canvasOverlay = GameObject::FindWithTag(Constant::TagCanvasOverlay);
    return PopupOpener::Open(resourcePath, canvasOverlay ? &canvasOverlay->transform() : nullptr);
}

void MenuManager::BindPopupButtons() {
    // Each press: the press effect with the tap sound, the popup, then the analytics event.
    struct Row {
        Button* button;
        const char* path;
        const char* event;
        void (*setUp)(MenuManager&, GameObject&);
    };
    // A null setUp means the popup needs nothing from the hub when it closes, as with the
    // settings. Buttons that were not assigned are skipped in the loop below.
    const Row rows[] = {
        {storePlayerBtn, Constant::PathStorePlayerPopup, "StorePlayerBtn",
         [](MenuManager& m, GameObject& p) {
             if (auto* b = p.GetComponent<BasePopup>()) b->callbackWhenClosePopup = [&m] { m.RefreshUI(); };
         }},
        {dailyRewardBtn, Constant::PathDailyChallengesPopup, "DailyChallengesBtn",
         [](MenuManager& m, GameObject& p) {
             if (auto* b = p.GetComponent<BasePopup>()) b->callbackWhenClosePopup = [&m] { m.RefreshUI(); };
         }},
        {achievementBtn, Constant::PathAchievementsPopup, "AchievementBtn",
         [](MenuManager& m, GameObject& p) {
             if (auto* b = p.GetComponent<BasePopup>())
                 b->callbackWhenClosePopup = [&m] {
                     m.RefreshUI();
                     m.CheckAchievementNotification();
                 };
         }},
        {settingBtn, Constant::PathSettingPopup, "SettingBtn", nullptr},
        {buyHeartBtn, Constant::PathHeartShopPopup, "BuyHeartBtn",
         [](MenuManager& m, GameObject& p) {
             // The heart shop goes through Setup instead of a bare callback assignment, because
             // its own counters have to be filled as well.
             if (auto* h = p.GetComponent<HeartShopPopup>()) h->Setup([&m] { m.RefreshUI(); });
         }},
    };
    for (const Row& r : rows) {
        if (!r.button) continue;
        // The listener outlives the local table, so it captures copies of the row's values; a
        // captured reference to r would dangle once this method returns.
        Button* button = r.button;
        const std::string path = r.path;
        const std::string event = r.event;
        auto setUp = r.setUp;
        // Decided once, at binding time: buyHeartBtn has to be under its parent already for the
        // effect to play there.
        const bool onParent = button == buyHeartBtn && button->gameObject().parent();
        button->AddListener([this, button, path, event, setUp, onParent] {
            Transform* fx = onParent ? &button->gameObject().parent()->transform() : &button->transform();
            Utilities::FxButtonPress(fx, true);
            // setUp runs only when a popup was returned, while the analytics event below is sent
            // for the press either way.
            if (GameObject* popup = OpenPopup(path); popup && setUp) setUp(*this, *popup);
            AnalyticsTracker::Instance()->TrackingEvent(event);
        });
    }
}

// A key that was never stored shows as 0.
void MenuManager::RefreshUI() {
    if (heartTxt) heartTxt->SetText(std::to_string(DataManager::GetInt(SaveTag::Heart, 0)));
    if (diamondTxt) diamondTxt->SetText(std::to_string(DataManager::GetInt(SaveTag::Diamond, 0)));
}

void MenuManager::SaveHeart(int heart) { DataManager::SetInt(SaveTag::Heart, heart); }

// Overwrites whatever count was stored, so hearts spent before are back at the maximum on each
// arrival. The save comes before RefreshUI, which reads the count back from the store.
void MenuManager::CheckHeart() {
    SaveHeart(Constant::MaxHeart);
    if (timeCountDownTxt) timeCountDownTxt->SetText("");
    RefreshUI();
}

// The flag is only read here, so the tutorial opens on each arrival until ViewTutorial has been
// stored as true.
void MenuManager::CheckTutorial() {
    if (!DataManager::GetBool(SaveTag::ViewTutorial, false)) OpenPopup(Constant::PathTutorialPopup);
}

// Exactly one of the two children is active after a check: with no video ready, child 0 is hidden,
// child 1 is shown and the button stops reacting. The child counts are tested so that a button
// without these children still gets its interactable state.
void MenuManager::CheckHasAdsVideoReward() {
    if (!viewVideoAdsRewardBtn) return;
    const bool ready = ShowRewardedVideoScript::Instance()->isRewardedVideoAvailable();
    Transform& t = viewVideoAdsRewardBtn->transform();
    if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(ready);
    if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(!ready);
    viewVideoAdsRewardBtn->SetInteractable(ready);
}

void MenuManager::ViewVideoAdsRewardClick() {
    AnalyticsTracker::Instance()->TrackingEvent("ViewVideoAdsGetGemBtn");
    ShowRewardedVideoScript* ads = ShowRewardedVideoScript::Instance();
    // Asked again because the last poll may be up to 3 seconds old. The press has been tracked by
    // then, even if no video follows.
    if (!ads->isRewardedVideoAvailable()) return;
    ads->ShowRewardedVideoButtonClicked([this] { OnRewardAdsSuccesful(); });
}

void MenuManager::OnRewardAdsSuccesful() {
    LogInfo("view ads success!!!!");
    GameManager::Instance()->AddDiamond(Constant::viewVideosAdsSuccessPlusDiamond);
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
    // Comes after AddDiamond so that the counter is read once the reward has been credited.
    RefreshUI();
    AnalyticsTracker::Instance()->TrackingEvent("ViewVideoAdsGetGemSuccess");
}

void MenuManager::CheckAchievementNotification() {
    if (achievementManager) achievementManager->CheckNotification();
}

void MenuManager::CheckDailyChallenges() { DailyChallengeManager::Instance()->CheckComplete(); }

}  // namespace zen
