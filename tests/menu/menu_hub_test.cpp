// The menu hub: arrival (hearts, tutorial, first-visit event), the popup buttons, diamonds for a
// video, the back key.
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/popups/base_popup.hpp"
#include "platform/core/log.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/local_ad_provider.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "tests/menu/menu_scene_fixture.hpp"

namespace zen::test {

using MenuHub = MenuSceneTest;

TEST_F(MenuHub, FirstVisitShowsTheTutorialRestoresHeartsAndReportsOnce) {
    // Hearts below 20 and a mode other than both are planted first, so the values checked after
    // opening must have been written on arrival.
    DataManager::SetInt(SaveTag::Heart, 3);
    GameManager::Instance()->modeGamePlay = ModeGamePlay::middle;
    OpenMenu();
    EXPECT_EQ(GameManager::Instance()->stageScreen, StageScreen::menu);
    EXPECT_EQ(GameManager::Instance()->modeGamePlay, ModeGamePlay::both);
    EXPECT_EQ(DataManager::GetInt(SaveTag::Heart, 0), 20);
    EXPECT_EQ(TextOf("heartTxt"), "20");
    EXPECT_EQ(TextOf("timeCountDownTxt"), "");
    // The fallback of -1 turns a missing Diamond key into a mismatch instead of letting it pass as
    // a shown 0.
    EXPECT_EQ(TextOf("diamondTxt"), std::to_string(DataManager::GetInt(SaveTag::Diamond, -1)));
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"TutorialPopup"});
    EXPECT_EQ(CountEvent("first_scene_menu"), 1);
    EXPECT_EQ(CountEvent("show_popup_tutorial"), 1);

    // Accepted once, the tutorial never comes back; the first visit is not reported again.
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    DataManager::SetInt(SaveTag::Heart, 7);
    // The reload keeps the same store and analytics client, so the event count below is the total
    // of both visits.
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(CountEvent("first_scene_menu"), 1);
    EXPECT_EQ(TextOf("heartTxt"), "20");
}

TEST_F(MenuHub, EachButtonOpensItsPopupOnceAndSendsItsEvent) {
    // Without this the tutorial would open on arrival and appear in the popup list next to the one
    // under test.
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    OpenMenu();
    const struct {
        const char* button;
        const char* popup;
        const char* event;
    } cases[] = {
        {"storePlayerBtn", "StorePlayerPopup", "StorePlayerBtn"},
        {"dailyRewardBtn", "DailyChallengePopup", "DailyChallengesBtn"},
        {"achievementBtn", "AchievementsPopup", "AchievementBtn"},
        {"settingBtn", "SettingPopup", "SettingBtn"},
        {"buyHeartBtn", "HeartShopPopup", "BuyHeartBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Button* b = FindButton(c.button);
        Click(b);
        Click(b);  // a second press in the same frame opens nothing more
        EXPECT_EQ(OpenPopups(), std::vector<std::string>{c.popup});
        // The event counts presses, not openings: both clicks are sent although one popup exists.
        EXPECT_EQ(CountEvent(c.event), 2);
        // Close it: the diamonds changed meanwhile show up in the counter for the refreshing ones.
        DataManager::SetInt(SaveTag::Diamond, 555);
        // The button is looked up by name alone, so the previous popup has to be gone before the
        // next round opens its own.
        Click(FindButton("closeBtn"));
        Seconds(0.5f);
        EXPECT_TRUE(OpenPopups().empty());
        if (std::string(c.button) != "settingBtn") EXPECT_EQ(TextOf("diamondTxt"), "555");
        // Moves the counter off 555, so the next round's check cannot pass on text left over from
        // this one.
        DataManager::SetInt(SaveTag::Diamond, 1);
        hub()->RefreshUI();
    }
}

TEST_F(MenuHub, VideosForDiamondsFollowAvailability) {
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    DataManager::SetInt(SaveTag::Diamond, 5);
    // Set before the menu opens, so that its first availability check already finds no video.
    ShowRewardedVideoScript::SetAvailabilityOverride(false);
    OpenMenu();
    Button* video = FindButton("viewVideoAdsRewardBtn");
    Seconds(1.1f);  // the first availability check runs after 1 s
    EXPECT_FALSE(video->interactable());
    EXPECT_FALSE(GameObject::Find("videoReady"));
    EXPECT_TRUE(GameObject::Find("videoNone"));
    Click(video);  // availability changed since the check: the event, nothing else
    EXPECT_EQ(CountEvent("ViewVideoAdsGetGemBtn"), 1);
    EXPECT_FALSE(AdMediation::Local() && AdMediation::Local()->isShowing());

    ShowRewardedVideoScript::SetAvailabilityOverride(true);
    // Checks fall at about 1 s and 4 s; 1.1 s + 3 s = 4.1 s runs just past the second, which picks
    // up the new availability.
    Seconds(3.f);  // then every 3 s
    EXPECT_TRUE(video->interactable());
    EXPECT_TRUE(GameObject::Find("videoReady"));
    LogCapture log;
    // Two rounds show that the button works again after a reward. Each video adds 20 diamonds: 5 +
    // 2 * 20 = 45.
    for (int i = 0; i < 2; ++i) {
        Click(video);
        ASSERT_TRUE(AdMediation::Local()->isShowing());
        // Ends the simulated video by hand; the two frames after it let the reward arrive before
        // the next press.
        AdMediation::Local()->CompleteVideo();
        Frames(2);
    }
    EXPECT_EQ(DataManager::GetInt(SaveTag::Diamond, 0), 45);
    EXPECT_EQ(TextOf("diamondTxt"), "45");
    EXPECT_EQ(log.Count("view ads success!!!!"), 2);
    EXPECT_EQ(CountEvent("ViewVideoAdsGetGemSuccess"), 2);
    // The fixture's TearDown has no call that lifts this override, so the test does it itself to
    // keep it from later tests.
    ShowRewardedVideoScript::SetAvailabilityOverride(std::nullopt);
}

TEST_F(MenuHub, BackKeyQuits) {
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    OpenMenu();
    // Checked before the key, so a quit request raised merely by opening the menu cannot pass as
    // the key's effect.
    EXPECT_FALSE(engine->quitRequested());
    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace zen::test
