#pragma once
// The hub of the menu scene: counters (hearts, diamonds, total stars), the popup buttons, diamonds
// for a rewarded video, the first-launch tutorial, the daily-challenge check on arrival, hearts
// restored to the maximum, and the back key quitting the application.
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class AchievementManager;
class Button;
class Label;
class GameObject;

class MenuManager : public Component {
public:
    /// The menu's achievement manager; its badge is refreshed after the achievements popup closes.
    AchievementManager* achievementManager = nullptr;
    Button* storePlayerBtn = nullptr;
    /// Opens the daily challenges.
    Button* dailyRewardBtn = nullptr;
    Button* achievementBtn = nullptr;
    Button* settingBtn = nullptr;
    Label* heartTxt = nullptr;
    Label* starTotalTxt = nullptr;
    Label* diamondTxt = nullptr;
    /// Opens the heart shop; its press effect plays on the button's parent.
    Button* buyHeartBtn = nullptr;
    /// Emptied when the hearts are restored.
    Label* timeCountDownTxt = nullptr;
    /// Child 0: its look while a video is ready; child 1: while none is.
    Button* viewVideoAdsRewardBtn = nullptr;
    GameObject* canvasOverlay = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void RefreshUI();
    void CheckHeart();
    void CheckTutorial();
    void CheckHasAdsVideoReward();
    void ViewVideoAdsRewardClick();
    void SaveHeart(int heart);
    /// The reward of a watched video.
    void OnRewardAdsSuccesful();

    /// Opens a popup of the hub under the overlay canvas (once, however often it is pressed).
    GameObject* OpenPopup(const std::string& resourcePath);

private:
    void BindPopupButtons();
    /// After the achievements popup closes: the achievement badge.
    void CheckAchievementNotification();
    /// The daily programme's check on arrival in the menu.
    void CheckDailyChallenges();
};

}  // namespace zen
