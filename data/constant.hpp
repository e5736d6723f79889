/*
 * Gathers the game's shared numbers and resource paths as static members, so that they are read
 * without creating an object. Nearly all are constexpr and can be used in constant expressions;
 * the last two are ordinary variables that can change at run time.
 */
#pragma once
// Fixed tuning values, prices, timings and resource paths shared by the game; the one definition of
// each number.
namespace zen {

class Constant {
public:
    // Render-resolution factors of the native screen size.
    static constexpr float RatioScreenInGameHigh = 0.8f;
    // Applied to both sides of a 1920 by 1080 screen, 0.5 gives 960 by 540, a quarter of the
    // pixels.
    static constexpr float RatioScreenInGameMedium = 0.5f;
    static constexpr float RatioScreenInGameLow = 0.3f;
    static constexpr float RatioScreenMenu = 0.8f;

    static constexpr float JumpX = 10.f;              // world units, horizontal extent of a jump
    static constexpr float spacingTileMiddle = 4.7f;  // world units
    // At this speed the 10 units of JumpX take about 0.077 s.
    static constexpr float SpeedPlayerJump = 130.f;   // world units per second
    static constexpr int secondPlusHeart = 1800;
    static constexpr int nbShowAdsAfterMatch = 4;
    static constexpr int viewVideosAdsSuccessPlusDiamond = 20;
    static constexpr int MaxHeart = 20;
    // At this price, 20 hearts, the value of MaxHeart, come to 200 diamonds.
    static constexpr int Price1Heart = 10;             // diamonds
    // One turn in 5 seconds is 72 degrees per second.
    static constexpr float durationRotateArtWork = 5.f;  // seconds per turn
    static constexpr float discScale = 0.9f;
    static constexpr float speedSongIncreaseNewMode = 0.3f;
    static constexpr float speedPlayerIncreaseNewMode = 5.f;
    static constexpr int indexChangeColor = 25;
    static constexpr float durationChangeColor = 1.5f;   // seconds
    static constexpr int scroreNormal = 1;
    static constexpr int scrorePerfect = 2;
    static constexpr float durationAnimationWall = 0.5f;   // seconds
    static constexpr float durationAnimationPanel = 0.2f;  // seconds
    static constexpr float offsetPerfectNormal = 0.6f;
    static constexpr float offsetPerfectMiddle = 0.8f;
    // star1 to star5 rise strictly. The last two lie above 1, so a value capped at 1 never reaches
    // them.
    static constexpr float star1 = 0.2f;
    static constexpr float star2 = 0.6f;
    static constexpr float star3 = 1.f;
    static constexpr float star4 = 2.f;
    static constexpr float star5 = 3.f;

    // These are pointers to literals, so == would compare addresses; compare the text instead.
    static constexpr const char* TagCanvasOverlay = "CanvasOverlay";
    static constexpr const char* TagCanvas = "Canvas";
    // Ends in a slash because it is a folder prefix that needs a name after it, unlike the popup
    // paths, which are complete.
    static constexpr const char* PathPlayer = "Prefabs/Players/";
    static constexpr const char* PathStorePlayerPopup = "Prefabs/Popup/StorePlayerPopup";
    static constexpr const char* PathPlayerItem = "Prefabs/PlayerItems/";
    static constexpr const char* PathSettingPopup = "Prefabs/Popup/SettingPopup";
    static constexpr const char* PathHeartShopPopup = "Prefabs/Popup/HeartShopPopup";
    static constexpr const char* PathNoticePopup = "Prefabs/Popup/NoticePopup";
    static constexpr const char* PathDailyRewardsPopup = "Prefabs/Popup/DailyRewardsPopup";
    static constexpr const char* PathTutorialPopup = "Prefabs/Popup/TutorialPopup";
    static constexpr const char* PathAchievementsPopup = "Prefabs/Popup/AchievementsPopup";
    static constexpr const char* PathSettingQuanlityPopup = "Prefabs/Popup/SettingQuanlityPopup";
    static constexpr const char* PathDailyChallengesPopup = "Prefabs/Popup/DailyChallengePopup";

    // Set once at start; not compile-time constants.
    static inline int MaximumDailyReward = 10;
    // Being inline, this is one variable for the whole program: an assignment is seen everywhere,
    // and code that reads it earlier gets 2.
    static inline int MinimumScoreRevive = 2;
};

}  // namespace zen
