/*
 * Shows rewarded videos through the current mediation client and turns its reward event into the
 * caller's action. ShowRewardedVideoButtonClicked checks availability, attaches the handlers,
 * settles the video length, stores the action and only then starts the show. The outcome comes
 * back through events, of which the reward event alone changes state; the others are logged.
 * attachedTo_ and tokens_ belong together and are changed only by AttachHandlers and
 * DetachHandlers.
 */
#include "services/ads/show_rewarded_video_script.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/local_ad_provider.hpp"

namespace zen {

void ShowRewardedVideoScript::SetAvailabilityOverride(std::optional<bool> available) {
    // Set before Instance() is called, so that whatever comes up there already finds the forced
    // availability. Without an engine this is the only effect.
    LocalAdProvider::SetRewardedAvailable(available);
    if (Engine::Exists()) Instance();
}

void ShowRewardedVideoScript::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void ShowRewardedVideoScript::Start() { AttachHandlers(); }

void ShowRewardedVideoScript::OnDestroy() {
    // The lambdas capture this, so they have to be unsubscribed while the component still exists.
    DetachHandlers();
    SingletonMono<ShowRewardedVideoScript>::OnDestroy();
}

void ShowRewardedVideoScript::AttachHandlers() {
    AdMediationClient* c = AdMediation::Client();
    // With the same client nothing is added, so one reward cannot run the action twice. With no
    // client at all the old subscription is left alone.
    if (!c || c == attachedTo_) return;
    DetachHandlers();
    attachedTo_ = c;
    // The order must match DetachHandlers, which counts through the tokens by index: the reward
    // event, for example, is sixth in both and uses token 5.
    tokens_ = {
        c->onRewardedVideoAdOpened.Subscribe([this] { RewardedVideoAdOpenedEvent(); }),
        c->onRewardedVideoAdClosed.Subscribe([this] { RewardedVideoAdClosedEvent(); }),
        c->onRewardedVideoAvailabilityChanged.Subscribe([this](bool a) { RewardedVideoAvailabilityChangedEvent(a); }),
        c->onRewardedVideoAdStarted.Subscribe([this] { RewardedVideoAdStartedEvent(); }),
        c->onRewardedVideoAdEnded.Subscribe([this] { RewardedVideoAdEndedEvent(); }),
        c->onRewardedVideoAdRewarded.Subscribe([this](AdMediationClient::Placement p) { RewardedVideoAdRewardedEvent(p); }),
        c->onRewardedVideoAdShowFailed.Subscribe([this](AdMediationClient::Error e) { RewardedVideoAdShowFailedEvent(e); }),
        c->onRewardedVideoAdClicked.Subscribe([this](AdMediationClient::Placement p) { RewardedVideoAdClickedEvent(p); }),
    };
}

void ShowRewardedVideoScript::DetachHandlers() {
    // The local provider may already be gone at shutdown: only a live client is unsubscribed from.
    if (AdMediation::IsLive(attachedTo_)) {
        AdMediationClient* c = attachedTo_;
        std::size_t i = 0;
        c->onRewardedVideoAdOpened.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdClosed.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAvailabilityChanged.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdStarted.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdEnded.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdRewarded.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdShowFailed.Unsubscribe(tokens_[i++]);
        c->onRewardedVideoAdClicked.Unsubscribe(tokens_[i++]);
    }
    tokens_.clear();
    attachedTo_ = nullptr;
}

bool ShowRewardedVideoScript::isRewardedVideoAvailable() const {
    AdMediationClient* c = AdMediation::Client();
    return c && c->IsRewardedVideoAvailable();
}

void ShowRewardedVideoScript::ShowRewardedVideoButtonClicked(std::function<void()> onReward) {
    LogInfo("ShowRewardedVideoButtonClicked");
    AdMediationClient* c = AdMediation::Client();
    // A refused request leaves the state untouched: the new onReward is dropped, the action stored
    // earlier stays, and nextVideoSeconds waits for the next show.
    if (!c || !c->IsRewardedVideoAvailable()) {
        LogInfo("no rewarded video available");
        return;
    }
    // A show before this component's first frame must still hear its reward.
    AttachHandlers();
    // A one-off length wins over the automatic one, and zero counts as a length. With
    // nextVideoSeconds at 3 the result is 3; at -1 with autoWatch on it is autoWatchSeconds, 1
    // unless changed; with both off it is -1 and the local provider keeps its own setting.
    const float seconds = nextVideoSeconds >= 0 ? nextVideoSeconds : (autoWatch ? autoWatchSeconds : -1);
    // Reset even when there is no local provider to take the value, so it cannot carry over to a
    // later show.
    nextVideoSeconds = -1;
    if (seconds >= 0)
        if (LocalAdProvider* local = AdMediation::Local()) local->nextVideoSeconds = seconds;
    // Stored before the show: a client may report the reward before the call returns.
    if (onReward) OnRewardAdsSuccesful = std::move(onReward);
    // If onReward was empty, the action stored by an earlier call is still in place, and a reward
    // from this show runs that one.
    c->ShowRewardedVideo();
}

void ShowRewardedVideoScript::RewardedVideoAdOpenedEvent() { LogInfo("Rewarded video opened"); }
void ShowRewardedVideoScript::RewardedVideoAdClosedEvent() { LogInfo("Rewarded video closed"); }
void ShowRewardedVideoScript::RewardedVideoAvailabilityChangedEvent(bool available) {
    LogInfo(std::string("Rewarded video availability: ") + (available ? "true" : "false"));
}
void ShowRewardedVideoScript::RewardedVideoAdStartedEvent() { LogInfo("Rewarded video started"); }
void ShowRewardedVideoScript::RewardedVideoAdEndedEvent() { LogInfo("Rewarded video ended"); }
void ShowRewardedVideoScript::RewardedVideoAdRewardedEvent(const AdMediationClient::Placement& placement) {
    LogInfo("Rewarded video reward: " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
    // Added before the action runs, so the action already sees the new total.
    userTotalCredits += placement.rewardAmount;
    if (OnRewardAdsSuccesful) OnRewardAdsSuccesful();
}
// A failed show runs no action and adds no credits; the stored action stays for the next reward.
void ShowRewardedVideoScript::RewardedVideoAdShowFailedEvent(const AdMediationClient::Error& error) {
    LogWarning("Rewarded video show failed: " + std::to_string(error.code) + " " + error.description);
}
void ShowRewardedVideoScript::RewardedVideoAdClickedEvent(const AdMediationClient::Placement& placement) {
    LogInfo("Rewarded video clicked: " + placement.placementName);
}

}  // namespace zen
