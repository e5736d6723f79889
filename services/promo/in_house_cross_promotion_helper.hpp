#pragma once
// The host game's handle on the publisher's cross-promotion client: switches it on, asks the first
// provider for interstitials, rewarded videos and banners, and completes each request from the
// plugin's event texts. This game carries it but never calls Initialize; the developer console and
// scripted runs can.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "services/foundation/singleton_mono.hpp"
#include "services/promo/in_house_cross_promotion_provider.hpp"

namespace Corvella::CrossPromotion {


class InHouseCrossPromotionHelper : public zen::SingletonMono<InHouseCrossPromotionHelper> {
public:
    /// Passed to the plugin as its log switch.
    bool isShowLog = true;
    /// Client keys per platform; empty ones fall back to the installation setting
    /// "cross_promotion_key". Never logged in clear.
    std::string iosSecretKey;
    std::string androidSecretKey;
    /// ActiveCPro has run.
    bool initialized = false;
    std::string advertisingId;
    std::vector<std::string> adsProviders{"Crosspromotion"};
    std::map<std::string, std::unique_ptr<InHouseCrossPromotionProvider>> adsProvidersMap;
    std::vector<InHouseCrossPromotionProvider*> interstitialProviders;

    std::function<void()> OnIntertitialInitEvent, OnIntertitialEndEvent;
    std::function<void(bool)> OnIntertitialClosedEvent;
    std::function<void()> OnRewardVideoInitEvent, OnRewardVideoEndedEvent;
    std::function<void(bool)> OnRewardVideoClosedEvent;
    std::function<void()> OnBannerEndedEvent;
    std::function<void(bool)> OnBannerClosedEvent;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Switches the client on (once).
    void Initialize();
    void ShowIntertitialAds(std::function<void(bool)> onComplete);
    void ShowRewardVideoAds(std::function<void(bool)> onComplete);
    void ShowRewardBannerAds(std::function<void(bool)> onComplete);
    /// Entry point for the plugin's event texts.
    void LogEvent(const std::string& eventData);

    std::string GetAdsId() const { return advertisingId; }
    /// The client key of the running platform (this desktop build runs the Android provider).
    std::string GetSecretKey() const;
    InHouseCrossPromotionProvider* GetAdsProvider(const std::string& name) const;
    bool IsAdsProviderInitialized(const std::string& name) const;

    /// The start parameters: twelve fields, each followed by ";", then two more ";".
    std::string BuildStartParameters() const;
    /// The parameters as the log shows them: the client key masked.
    std::string MaskedStartParameters() const;

    // Provider event handlers (attached by ActiveEventAction).
    void OnInitIntertitialAds();
    void OnInterstitialEnd();
    void OnInterstitialClosed();
    void OnInitRewardAds();
    void OnRewardedVideoAdEnded();
    void OnRewardVideoClosed();

private:
    void ActiveCPro();
    void OnAdvertisingId(const std::string& id);
    void ActiveEventAction();
    static void Complete(std::function<void(bool)>& pending, bool success);
    bool firstProviderMissing(const char* what);

    std::vector<std::pair<InHouseCrossPromotionProvider*, std::vector<zen::EventToken>>> wired_;
};

}  // namespace Corvella::CrossPromotion
