// The presentation of the real "Game" scene over whole runs: tap to start, colour changes, the
// revival offer and the results panel. With ZEN_SCREENSHOT_DIR set, the moments are also saved
// as PNG pictures there.
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/ui/label.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/ui_revival.hpp"
#include "game_scene_fixture.hpp"

namespace zen::test {


TEST_F(GameScene, DeathWithoutVideoOpensResultsThatCountTheRunUp) {
    ShowRewardedVideoScript::SetAvailabilityOverride(false);
    Start("hyperdrive");
    for (int i = 0; i < 3; ++i) Step();
    Shot("tap-to-start.png");
    Play(kHyperdriveTaps, 40, [&] { return gc->isGameOver; });
    ASSERT_TRUE(gc->isGameOver);
    EXPECT_GT(gc->scoreCurrent, 0);
    const double died = Time::timeAsDouble();
    while (!gc->uiGameOverObj->activeSelf() && Time::timeAsDouble() - died < 3) Step();
    EXPECT_NEAR(Time::timeAsDouble() - died, 1.5, 0.05);
    EXPECT_FALSE(gc->uiRevivalObj->activeSelf());
    auto* gm = gc->uiGameOverObj->GetComponent<GameOverManager>();
    while (Time::timeAsDouble() - died < 5.5) Step();
    EXPECT_EQ(gm->scoreTxt->text(), GameOverManager::FormatN0(gc->scoreCurrent));
    EXPECT_EQ(gm->perfectTxt->text(), std::to_string(gc->countPerfect));
    EXPECT_GT(gm->ticksPlayed, 0);
    Shot("results.png");
}

TEST_F(GameScene, DeathWithAVideoOffersTheRevivalAndAWatchedVideoResumesTheRun) {
    ShowRewardedVideoScript::SetAvailabilityOverride(true);
    Start("hyperdrive");
    Play(kHyperdriveTaps, 40, [&] { return gc->isGameOver; });
    ASSERT_TRUE(gc->isGameOver);
    ASSERT_TRUE(gc->isNotTileFirst);
    const double died = Time::timeAsDouble();
    while (!gc->uiRevivalObj->activeSelf() && Time::timeAsDouble() - died < 3) Step();
    ASSERT_TRUE(gc->uiRevivalObj->activeSelf());
    auto* revival = gc->uiRevivalObj->GetComponent<UIRevival>();
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(revival->countDownTimeTxt->text(), "3");
    Shot("revival.png");
    ShowRewardedVideoScript::autoWatchSeconds = 0.5f;
    ShowRewardedVideoScript::autoWatch = true;
    revival->VideoAdsClicked();
    // The video freezes the game like a suspended app: the countdown waits for it.
    const double clicked = Time::unscaledTimeAsDouble();
    while (!gc->countdownRevivalObj->activeSelf() && Time::unscaledTimeAsDouble() - clicked < 2) {
        Step();
        if (!gc->countdownRevivalObj->activeSelf()) EXPECT_EQ(Time::timeScale(), 0.f);
    }
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - clicked, 0.5, 0.05);  // the reward comes at the end of the video
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(revival->countDownTimeTxt->text(), "3");
    const double revived = Time::timeAsDouble();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(gc->uiRevivalObj->activeSelf());
    EXPECT_FALSE(gc->uiGameOverObj->activeSelf());
    Shot("revival-resume.png");
    while (gc->countdownRevivalObj->activeSelf() && Time::timeAsDouble() - revived < 5) Step();
    EXPECT_NEAR(Time::timeAsDouble() - revived, 3.5, 0.05);
    EXPECT_TRUE(gc->isPlaying);
}

}  // namespace zen::test
