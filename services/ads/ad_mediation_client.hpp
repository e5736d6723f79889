#pragma once
// What the game asks of an ad-mediation service: set-up, rewarded videos, interstitials, and the
// service's events. A client raises every event on the main thread.
#include <string>

#include "platform/core/event.hpp"

namespace zen {

class AdMediationClient {
public:
    /// A rewarded placement and what it pays.
    struct Placement {
        std::string placementName;
        std::string rewardName;
        int rewardAmount = 0;
    };
    /// Why a load or show failed.
    struct Error {
        int code = 0;
        std::string description;
    };

    virtual ~AdMediationClient() = default;

    /// Deliver callbacks on the client side (the main thread of the game).
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    /// The device's advertising id (empty when tracking is limited).
    virtual std::string GetAdvertiserId() = 0;
    /// Diagnostic check of the integration; logs its findings.
    virtual void ValidateIntegration() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the service for every ad format.
    virtual void Init(const std::string& appKey) = 0;
    /// The application was paused (true) or resumed (false).
    virtual void ApplicationPaused(bool paused) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded-video events.
    Event<> onRewardedVideoAdOpened;
    Event<> onRewardedVideoAdClosed;
    Event<bool> onRewardedVideoAvailabilityChanged;
    Event<> onRewardedVideoAdStarted;
    Event<> onRewardedVideoAdEnded;
    Event<Placement> onRewardedVideoAdRewarded;
    Event<Error> onRewardedVideoAdShowFailed;
    Event<Placement> onRewardedVideoAdClicked;

    // Interstitial events.
    Event<> onInterstitialAdReady;
    Event<Error> onInterstitialAdLoadFailed;
    Event<> onInterstitialAdShowSucceeded;
    Event<Error> onInterstitialAdShowFailed;
    Event<> onInterstitialAdClicked;
    Event<> onInterstitialAdOpened;
    Event<> onInterstitialAdClosed;
    Event<> onInterstitialAdRewarded;
};

}  // namespace zen
