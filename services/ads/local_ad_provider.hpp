#pragma once
// The ad-mediation service of this build: nothing is fetched; a rewarded video is a full-screen
// card of the game's own art that plays for a few seconds with a countdown and a close button.
// Watched to the end it reports the reward; closed early it reports only the close. An
// interstitial is the same card without a reward. Like a native full-screen ad, which suspends the
// app, a showing card freezes the game clock. Rewarded availability comes from the installation
// setting "video_ads" (yes/no), which a program flag or a script step may override.
#include <optional>
#include <string>

#include "platform/core/routine.hpp"
#include "services/ads/ad_mediation_client.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class AdVideoCard;

class LocalAdProvider : public SingletonMono<LocalAdProvider>, public AdMediationClient {
public:
    /// Seconds a rewarded video plays (unscaled).
    float videoSeconds = 5.f;
    /// Seconds an interstitial stays before it closes itself (unscaled).
    float interstitialSeconds = 3.f;
    /// What the rewarded placement pays.
    Placement placement{"DefaultRewardedVideo", "Reward", 1};

    void Awake() override;
    void OnDestroy() override;

    // AdMediationClient
    void SetClientSideCallbacks(bool enabled) override;
    std::string GetAdvertiserId() override;
    void ValidateIntegration() override;
    void SetUserId(const std::string& userId) override;
    void Init(const std::string& appKey) override;
    void ApplicationPaused(bool paused) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;

    // Controls for scripted runs, the developer console and tests.
    /// Forces rewarded availability on or off for the whole process (none: the installation
    /// setting). A live provider raises the availability event when the answer changes.
    static void SetRewardedAvailable(std::optional<bool> available);
    /// The rewarded video on screen plays to its end at once (reward reported). False: none shows.
    bool CompleteVideo();
    /// The close button: the card on screen goes away early, no reward. False: none shows.
    bool CloseVideo();
    /// The card on screen fails (show failed, no reward); with none on screen the next show fails.
    void FailShow();
    /// The next show fails (also before the provider exists).
    static void FailNextShow() { failNextShow_ = true; }
    /// Length of the next rewarded video only (a negative value: the usual length).
    float nextVideoSeconds = -1;

    bool isShowing() const { return card_ != nullptr; }
    AdVideoCard* card() const { return card_; }
    bool initialized() const { return initialized_; }
    const std::string& userId() const { return userId_; }
    bool paused() const { return paused_; }

private:
    Routine Play(float seconds);
    void OpenCard(bool rewarded, float seconds);
    void CloseCard();
    void RaiseAvailabilityIfChanged();

    static inline std::optional<bool> availableOverride_;
    bool initialized_ = false;
    bool clientSideCallbacks_ = false;
    bool paused_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    static inline bool failNextShow_ = false;
    bool showingRewarded_ = false;
    bool lastAvailability_ = false;
    std::string userId_;
    AdVideoCard* card_ = nullptr;
    RoutineHandle playing_{};
    float timeScaleBefore_ = 1;
    bool skipToEnd_ = false;
};

}  // namespace zen
