/*
 * Passes interstitial requests on to the current mediation client and logs what comes back.
 * LoadInterstitial and ShowInterstitial attach the handlers themselves, so a client replaced
 * between two calls is picked up at the next request. The client answers through events, and the
 * close handler calls LoadInterstitial again, which keeps the cycle of load, show and close going.
 */
#include "services/ads/show_interstitial_script.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/local_ad_provider.hpp"

namespace zen {

void ShowInterstitialScript::Awake() {
    // Only an object without a parent is marked; a child is left as it is.
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void ShowInterstitialScript::Start() { AttachHandlers(); }

void ShowInterstitialScript::OnDestroy() {
    // Goes first because the subscribed lambdas hold this: an event after destruction would call
    // into a dead component.
    DetachHandlers();
    SingletonMono<ShowInterstitialScript>::OnDestroy();
}

void ShowInterstitialScript::AttachHandlers() {
    AdMediationClient* c = AdMediation::Client();
    // Keeps a second call from subscribing twice, which would request two ads for each close. Only
    // a different client gets past this line.
    if (!c || c == attachedTo_) return;
    DetachHandlers();
    attachedTo_ = c;
    // DetachHandlers takes these tokens back by position, so both lists must keep the same order:
    // token 0 belongs to the ready event, token 6 to the closed one.
    tokens_ = {
        c->onInterstitialAdReady.Subscribe([this] { InterstitialAdReadyEvent(); }),
        c->onInterstitialAdLoadFailed.Subscribe([this](AdMediationClient::Error e) { InterstitialAdLoadFailedEvent(e); }),
        c->onInterstitialAdShowSucceeded.Subscribe([this] { InterstitialAdShowSucceededEvent(); }),
        c->onInterstitialAdShowFailed.Subscribe([this](AdMediationClient::Error e) { InterstitialAdShowFailedEvent(e); }),
        c->onInterstitialAdClicked.Subscribe([this] { InterstitialAdClickedEvent(); }),
        c->onInterstitialAdOpened.Subscribe([this] { InterstitialAdOpenedEvent(); }),
        c->onInterstitialAdClosed.Subscribe([this] { InterstitialAdClosedEvent(); }),
        c->onInterstitialAdRewarded.Subscribe([this] { InterstitialAdRewardedEvent(); }),
    };
}

void ShowInterstitialScript::DetachHandlers() {
    // A client that has been destroyed since the subscription must not be dereferenced; its tokens
    // are simply dropped below.
    if (AdMediation::IsLive(attachedTo_)) {
        AdMediationClient* c = attachedTo_;
        std::size_t i = 0;
        c->onInterstitialAdReady.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdLoadFailed.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdShowSucceeded.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdShowFailed.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdClicked.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdOpened.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdClosed.Unsubscribe(tokens_[i++]);
        c->onInterstitialAdRewarded.Unsubscribe(tokens_[i++]);
    }
    tokens_.clear();
    attachedTo_ = nullptr;
}

void ShowInterstitialScript::LoadInterstitial() {
    AttachHandlers();  // a request before the first frame must still hear its answer
    if (AdMediationClient* c = AdMediation::Client()) c->LoadInterstitial();
}

void ShowInterstitialScript::ShowInterstitial() {
    AdMediationClient* c = AdMediation::Client();
    if (!c) return;
    AttachHandlers();
    if (c->IsInterstitialReady()) {
        c->ShowInterstitial();
        return;
    }
    LogInfo("Interstitial not ready");
    // The ad requested here is not shown when it arrives, since the ready handler only logs; the
    // caller has to ask again.
    c->LoadInterstitial();
}

void ShowInterstitialScript::ReloadInterstitial() {
    AdMediationClient* c = AdMediation::Client();
    if (c && !c->IsInterstitialReady()) LoadInterstitial();
}

void ShowInterstitialScript::InterstitialAdReadyEvent() { LogInfo("Interstitial ready"); }
// A failed load is logged and not retried here, so the next request has to come from a caller or
// from a close.
void ShowInterstitialScript::InterstitialAdLoadFailedEvent(const AdMediationClient::Error& error) {
    LogWarning("Interstitial load failed: " + std::to_string(error.code) + " " + error.description);
}
void ShowInterstitialScript::InterstitialAdShowSucceededEvent() { LogInfo("Interstitial shown"); }
void ShowInterstitialScript::InterstitialAdShowFailedEvent(const AdMediationClient::Error& error) {
    LogWarning("Interstitial show failed: " + std::to_string(error.code) + " " + error.description);
}
void ShowInterstitialScript::InterstitialAdClickedEvent() { LogInfo("Interstitial clicked"); }
void ShowInterstitialScript::InterstitialAdOpenedEvent() { LogInfo("Interstitial opened"); }
void ShowInterstitialScript::InterstitialAdClosedEvent() {
    LogInfo("Interstitial closed");
    LoadInterstitial();
}
void ShowInterstitialScript::InterstitialAdRewardedEvent() { LogInfo("Interstitial rewarded"); }

}  // namespace zen
