/*
 * Runs the ad scripts against two kinds of client: a recorder that notes each request as text, and
 * the local provider that shows a card with a countdown. The scripts talk to whichever client
 * AdMediation holds, and the client's events come back to decide on rewards and reloads. Tests
 * move time on with Frames, since the provider answers and counts down over frames. The installed
 * client and the availability override are reached through static calls, so the fixture clears
 * both after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/advertising_id.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/ad_video_card.hpp"
#include "services/ads/local_ad_provider.hpp"
#include "services/ads/my_app_start.hpp"
#include "services/ads/show_interstitial_script.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services_fixture.hpp"

namespace zen::test {
namespace {

// Records what the game asks of the service, in order.
class RecordingClient : public AdMediationClient {
public:
    // Arguments follow a colon in the same string, so comparing one vector checks both the order
    // of the calls and what was passed.
    std::vector<std::string> calls;
    bool rewardedReady = true;
    bool interstitialReady = false;
    void SetClientSideCallbacks(bool on) override { calls.push_back(on ? "callbacks:client" : "callbacks:service"); }
    std::string GetAdvertiserId() override {
        calls.push_back("advertiserId");
        return "ad-id-1";
    }
    void ValidateIntegration() override { calls.push_back("validate"); }
    void SetUserId(const std::string& id) override { calls.push_back("userId:" + id); }
    void Init(const std::string& key) override { calls.push_back("init:" + key); }
    void ApplicationPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    // Availability queries are not recorded. Code may ask as often as it likes without upsetting
    // the exact comparisons of calls.
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void ShowRewardedVideo() override { calls.push_back("showRewarded"); }
    void LoadInterstitial() override { calls.push_back("loadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("showInterstitial"); }
};

class Ads : public ServicesTest {
protected:
    // A RecordingClient is a local of the test body and is already destroyed here, so the
    // installed pointer has to be dropped before the next test uses AdMediation.
    void TearDown() override {
        AdMediation::Install(nullptr);
        LocalAdProvider::SetRewardedAvailable(std::nullopt);
        ServicesTest::TearDown();
    }
    /// Frames until the provider's card has gone (-1 after 1000).
    int FramesUntilGone(LocalAdProvider* local) {
        // Looks after each frame, so a card that goes during the first one gives 1. The cap turns
        // a card that never closes into a failed check instead of a hang.
        for (int i = 1; i <= 1000; ++i) {
            Frames(1);
            if (!local->isShowing()) return i;
        }
        return -1;
    }
};

TEST_F(Ads, LaunchSetsTheServiceUpInOrderWithTheConfiguredKeyAndReportsPauses) {
    // The settings must be written before the component exists, because AddComponent alone runs
    // the whole launch: the calls are compared below with no frame in between.
    Settings(R"({"ads_app_key": "k9x2m4q7"})");
    RecordingClient client;
    AdMediation::Install(&client);
    LogCapture log;
    auto* start = GameObject::Create("MyAppStart")->AddComponent<MyAppStart>();
    EXPECT_EQ(MyAppStart::appKey, "k9x2m4q7");
    // The advertiser id is fetched before the user id is set because its result, ad-id-1, is the
    // value handed on. The first interstitial is asked for only after init.
    const std::vector<std::string> launch{"callbacks:client", "advertiserId", "validate", "userId:ad-id-1",
                                          "init:k9x2m4q7",    "loadInterstitial"};
    EXPECT_EQ(client.calls, launch);
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    EXPECT_EQ(client.calls.back(), "resume");
    EXPECT_EQ(client.calls[client.calls.size() - 2], "pause");
    // Captured from before the launch, so a key printed by any of the steps above would be found.
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("k9x2m4q7"), std::string::npos) << line;
    (void)start;
}

TEST_F(Ads, ShippedKeyAndThePerInstallationAdvertisingIdReachTheLocalProvider) {
    LogCapture log;
    GameObject::Create("MyAppStart")->AddComponent<MyAppStart>();
    // No settings are written in this test, so this is the built-in key.
    EXPECT_EQ(MyAppStart::appKey, "5e3a71bf");
    LocalAdProvider* local = AdMediation::Local();
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->initialized());
    // The log shows just the last four characters of the key, enough to tell which one is in use.
    EXPECT_TRUE(log.Contains("app key ****71bf"));
    const std::string id = AdvertisingId::Get();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(local->userId(), id);
    EXPECT_EQ(AdvertisingId::Get(), id);  // kept for the installation
    const std::string fresh = AdvertisingId::Reset();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(AdvertisingId::Get(), fresh);
    AdvertisingId::SetLimited(true);
    EXPECT_EQ(AdvertisingId::Get(), "");
    AdvertisingId::SetLimited(false);
    // The first interstitial answers on a later frame.
    EXPECT_FALSE(local->IsInterstitialReady());
    Frames(2);
    EXPECT_TRUE(local->IsInterstitialReady());
    EXPECT_TRUE(log.Contains("Interstitial ready"));
}

TEST_F(Ads, NoVideoReadyChangesNothing) {
    // Turns videos off through the settings, so the request below meets a provider with nothing to
    // show.
    Settings(R"({"video_ads": "no"})");
    auto* ads = ShowRewardedVideoScript::Instance();
    Frames(1);
    int rewards = 0;
    LogCapture log;
    ads->ShowRewardedVideoButtonClicked([&] { ++rewards; });
    Frames(400);
    // Had the action been stored, a reward reported for some later show could still have run it.
    EXPECT_FALSE(ads->OnRewardAdsSuccesful);  // not remembered
    EXPECT_FALSE(AdMediation::Local()->isShowing());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("no rewarded video available"));
}

TEST_F(Ads, OnlyAVideoWatchedToTheEndRewardsAndEveryReportRunsTheStoredAction) {
    auto* ads = ShowRewardedVideoScript::Instance();
    LocalAdProvider* local = AdMediation::Local();
    // One second keeps the frame counts below small: a full video takes about 60 frames.
    local->videoSeconds = 1;
    Frames(1);
    int first = 0, second = 0;

    // Closed early with the close button: nothing is granted, the game clock runs again.
    ads->ShowRewardedVideoButtonClicked([&] { ++first; });
    ASSERT_TRUE(local->isShowing());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(ads->isRewardedVideoAvailable());  // one card at a time
    Frames(30);
    // The countdown moves although the time scale is 0, so it can't depend on scaled game time.
    // After 30 frames half a second is left, which still reads as 1.
    EXPECT_EQ(local->card()->countdownTxt->text(), "1");
    local->card()->closeBtn->Invoke();
    // Twice the length of the video, so a countdown still running behind the closed card would
    // have paid out by now.
    Frames(120);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(local->isShowing());
    EXPECT_EQ(Time::timeScale(), 1.f);

    // A failed show grants nothing either.
    local->FailShow();
    ads->ShowRewardedVideoButtonClicked([&] { ++first; });
    Frames(120);
    EXPECT_EQ(first, 0);

    // Watched to the end: the stored action runs once; the next caller's action replaces it.
    ads->ShowRewardedVideoButtonClicked({});
    const int frames = FramesUntilGone(local);
    // One second at 60 frames per second is 60 frames; one more is allowed for rounding in the
    // summed frame times.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    // This show was started with an empty action, which leaves the earlier one in place. That is
    // why the counter from the unrewarded shows goes up now.
    EXPECT_EQ(first, 1);
    ads->ShowRewardedVideoButtonClicked([&] { ++second; });
    // Finishes the video at once, without stepping through the countdown.
    EXPECT_TRUE(local->CompleteVideo());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A second reward reported for the same show runs the action again.
    local->onRewardedVideoAdRewarded.Raise(local->placement);
    EXPECT_EQ(second, 2);
    // Credits count reward reports, not shows: one for the video watched through, one for
    // CompleteVideo and one for the extra report. The closed and the failed show added none.
    EXPECT_EQ(ads->userTotalCredits, 3);
}

TEST_F(Ads, InterstitialIsRequestedAgainAfterEveryCloseButNotAfterAFailure) {
    RecordingClient client;
    AdMediation::Install(&client);
    auto* inter = ShowInterstitialScript::Instance();
    Frames(1);
    LogCapture log;
    inter->ShowInterstitial();  // none ready: logs and asks for one
    EXPECT_TRUE(log.Contains("Interstitial not ready"));
    // Comparing the whole list also proves that creating the script and running a frame requested
    // nothing; the single load comes from the failed attempt to show.
    EXPECT_EQ(client.calls, std::vector<std::string>{"loadInterstitial"});
    client.interstitialReady = true;
    inter->ReloadInterstitial();  // one is ready: nothing
    inter->ShowInterstitial();
    EXPECT_EQ(client.calls.back(), "showInterstitial");
    client.onInterstitialAdClosed.Raise();
    EXPECT_EQ(client.calls.back(), "loadInterstitial");
    // Taken after the reload that follows the close, so any request made in answer to the two
    // failures would raise the count.
    const std::size_t n = client.calls.size();
    client.onInterstitialAdLoadFailed.Raise({509, "no fill"});
    client.onInterstitialAdShowFailed.Raise({520, "broken"});
    EXPECT_EQ(client.calls.size(), n);
    EXPECT_TRUE(log.Contains("Interstitial load failed: 509 no fill"));
    EXPECT_TRUE(log.Contains("Interstitial show failed: 520 broken"));
}

}  // namespace
}  // namespace zen::test
