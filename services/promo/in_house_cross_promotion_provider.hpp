#pragma once
// Base of the cross-promotion providers: the events a provider raises and what the helper asks
// of it, in slot order.
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/routine.hpp"

namespace Corvella::CrossPromotion {

class InHouseCrossPromotionProvider {
public:
    virtual ~InHouseCrossPromotionProvider() = default;

    zen::Event<> OnInitIntertitialAds;
    zen::Event<> OnInterstitialRequest;
    zen::Event<> OnInterstitialRequestFailed;
    zen::Event<> OnInterstitialRequestSuccess;
    zen::Event<> OnInterstitialShowSuccess;
    zen::Event<> OnInterstitialClosed;
    zen::Event<> OnInterstitialEnd;
    zen::Event<> OnInterstitialClicked;
    zen::Event<> OnInitRewardAds;
    zen::Event<> OnRewardVideoRequest;
    zen::Event<> OnRewardVideoShowSuccess;
    zen::Event<> OnRewardVideoClosed;
    zen::Event<> OnRewardedVideoAdsRequestSuccess;
    zen::Event<> OnRewardedVideoAdEnded;
    zen::Event<> OnRewardedVideoAdRequestFailed;
    zen::Event<> OnRewardedVideoAdClicked;

    virtual std::string Name() = 0;
    virtual void ActivateClient(const std::string& params) = 0;
    /// The provider's start, run as a timed routine of the helper.
    virtual zen::Routine Initialize() = 0;
    virtual void OnApplicationPaused(bool paused) = 0;
    virtual void OnEnabled() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardVideo() = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardVideoReady() = 0;
};

}  // namespace Corvella::CrossPromotion
