#pragma once
// Keeps one interstitial loaded: requested at launch and again after every close. No flow of the
// game shows it; a screen or the developer console may.
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "services/ads/ad_mediation_client.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class ShowInterstitialScript : public SingletonMono<ShowInterstitialScript> {
public:
    static inline std::string INTERSTITIAL_INSTANCE_ID = "0";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadInterstitial();
    /// Shows the loaded interstitial, or requests one when none is ready.
    void ShowInterstitial();
    /// Requests one only when none is ready.
    void ReloadInterstitial();

    // Service event handlers.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdMediationClient::Error& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdMediationClient::Error& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdRewardedEvent();

private:
    void AttachHandlers();
    void DetachHandlers();
    AdMediationClient* attachedTo_ = nullptr;
    std::vector<EventToken> tokens_;
};

}  // namespace zen
