/*
 * Plays the part of an ad network inside the game, with events raised in a fixed order around a
 * card that freezes game time. A show request either raises a failure event or starts the Play
 * coroutine, which opens the card, counts down on unscaled time and finishes through CompleteVideo
 * or CloseVideo. The close button, script steps and FailShow can end it sooner. card_ marks an ad
 * on screen and blocks a second one, and showingRewarded_ decides which family of events is
 * raised. An interstitial has to be loaded before each show.
 */
#include "services/ads/local_ad_provider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/advertising_id.hpp"
#include "platform/storage/installation_settings.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/ad_video_card.hpp"
#include "services/foundation/developer_commands.hpp"
#include "services/foundation/secret_text.hpp"
#include "services/foundation/service_script_hooks.hpp"

namespace zen {

namespace {
InstallationSettingRegistration kVideoAds("video_ads", "yes",
                                          "whether the local ad provider has a rewarded video ready (yes/no)");

bool SettingOn(const std::string& v) { return v == "yes" || v == "true" || v == "1"; }

// Script steps: "ads rewarded yes|no", "ads watch", "ads close", "ads fail".
const bool kScriptHook = ServiceScriptHooks::Register("ads", [](const std::vector<std::string>& w) -> std::string {
    const std::string verb = w.empty() ? std::string() : w[0];
    if (verb == "rewarded" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
        LocalAdProvider::SetRewardedAvailable(w[1] == "yes");
        return {};
    }
    if (verb == "fail" && w.size() == 1) {
        // With no provider yet, the static flag is set directly, so the script step does not
        // create one.
        if (LocalAdProvider::IsNull() || !LocalAdProvider::Instance()->isShowing()) {
            LocalAdProvider::FailNextShow();
        } else {
            LocalAdProvider::Instance()->FailShow();
        }
        return {};
    }
    if ((verb == "watch" || verb == "close") && w.size() == 1) {
        LocalAdProvider* p = LocalAdProvider::IsNull() ? nullptr : LocalAdProvider::Instance();
        if (!p || !p->isShowing()) return "no video is open";
        // CompleteVideo refuses an interstitial, hence the separate message.
        if (verb == "watch") return p->CompleteVideo() ? std::string() : "the open ad is not a rewarded video";
        p->CloseVideo();
        return {};
    }
    return "ads takes: rewarded yes|no, watch, close, fail";
});

// Developer console: "adid" shows this installation's advertising id, "adid reset" makes a new one.
const bool kConsoleCommand = DeveloperCommands::Register(
    "adid", "adid [reset]: the advertising id of this installation; reset makes a new random one",
    [](const std::vector<std::string>& args) -> std::string {
        if (args.empty()) return "advertising id " + AdvertisingId::Get();
        if (args.size() == 1 && args[0] == "reset") {
            const std::string id = AdvertisingId::Reset();
            // An existing provider is told the new id; the guard avoids creating one just for
            // that.
            if (!LocalAdProvider::IsNull()) LocalAdProvider::Instance()->SetUserId(id);
            return "new advertising id " + id;
        }
        return "adid takes nothing or reset";
    });
}  // namespace

void LocalAdProvider::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
    // Sets the baseline that RaiseAvailabilityIfChanged compares against.
    lastAvailability_ = IsRewardedVideoAvailable();
}

void LocalAdProvider::OnDestroy() {
    // The frozen time scale is global and outlives this object, so it is restored here if a card
    // is still open.
    if (card_) Time::SetTimeScale(timeScaleBefore_);  // never leave the game frozen
    card_ = nullptr;
    SingletonMono<LocalAdProvider>::OnDestroy();
}

void LocalAdProvider::SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }

std::string LocalAdProvider::GetAdvertiserId() { return AdvertisingId::Get(); }

void LocalAdProvider::ValidateIntegration() {
    LogInfo("Ad integration: local provider; callbacks on the " +
            std::string(clientSideCallbacks_ ? "client side" : "service side") + "; rewarded video " +
            (IsRewardedVideoAvailable() ? "ready" : "not ready") + "; interstitial cards on");
}

void LocalAdProvider::SetUserId(const std::string& userId) { userId_ = userId; }

void LocalAdProvider::Init(const std::string& appKey) {
    if (appKey.empty()) LogWarning("Ad mediation: no application key configured (setting ads_app_key)");
    initialized_ = true;
    LogInfo("Ad mediation: local provider started, app key " + SecretText::Masked(appKey));
    // The first availability answer arrives on a later frame, as a network's does.
    StartCoroutine([this]() -> Routine {
        co_await NextFrame();
        lastAvailability_ = IsRewardedVideoAvailable();
        // Raised even when the answer is unchanged, so listeners get a first answer after every
        // Init.
        onRewardedVideoAvailabilityChanged.Raise(lastAvailability_);
    });
}

void LocalAdProvider::ApplicationPaused(bool paused) {
    paused_ = paused;
    LogInfo(std::string("Ad mediation: application ") + (paused ? "paused" : "resumed"));
}

// An open card outranks the override, and the override outranks the installation setting.
// Availability therefore drops while any card shows and can return once it closes.
bool LocalAdProvider::IsRewardedVideoAvailable() const {
    if (card_) return false;  // one card at a time
    if (availableOverride_) return *availableOverride_;
    return SettingOn(InstallationSettings::Get("video_ads"));
}

void LocalAdProvider::SetRewardedAvailable(std::optional<bool> available) {
    availableOverride_ = available;
    // Without a provider only the override is stored; Awake picks it up later.
    if (!IsNull()) Instance()->RaiseAvailabilityIfChanged();
}

void LocalAdProvider::RaiseAvailabilityIfChanged() {
    const bool now = IsRewardedVideoAvailable();
    if (now == lastAvailability_) return;
    // Stored before raising, so a handler that leads back here does not report the same change
    // twice.
    lastAvailability_ = now;
    onRewardedVideoAvailabilityChanged.Raise(now);
}

void LocalAdProvider::ShowRewardedVideo() {
    if (card_) {
        onRewardedVideoAdShowFailed.Raise({520, "Another ad is on screen"});
        return;
    }
    // Checked before availability, so a requested failure is used up even when no video is ready.
    // A show refused because of an open card leaves the flag set.
    if (failNextShow_) {
        failNextShow_ = false;
        onRewardedVideoAdShowFailed.Raise({509, "Show failed"});
        return;
    }
    if (!IsRewardedVideoAvailable()) {
        onRewardedVideoAdShowFailed.Raise({509, "No ads to show"});
        return;
    }
    // Zero counts as a real length; only a negative value means the usual one. The reset below
    // limits the override to a single show.
    float seconds = nextVideoSeconds >= 0 ? nextVideoSeconds : videoSeconds;
    nextVideoSeconds = -1;
    // Set before the coroutine starts, because Play reads it to choose its card and events.
    showingRewarded_ = true;
    playing_ = StartCoroutine(Play(seconds));
}

void LocalAdProvider::LoadInterstitial() {
    // A repeated call while loading or already loaded does nothing and raises no second ready
    // event.
    if (interstitialReady_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    // A load answers on a later frame, as a network's would.
    StartCoroutine([this]() -> Routine {
        co_await NextFrame();
        interstitialLoading_ = false;
        interstitialReady_ = true;
        onInterstitialAdReady.Raise();
    });
}

bool LocalAdProvider::IsInterstitialReady() const { return interstitialReady_ && !card_; }

void LocalAdProvider::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        onInterstitialAdShowFailed.Raise({509, card_ ? "Another ad is on screen" : "No interstitial loaded"});
        return;
    }
    if (failNextShow_) {
        failNextShow_ = false;
        // A forced failure uses up the loaded interstitial, so LoadInterstitial is needed before
        // the next try.
        interstitialReady_ = false;
        onInterstitialAdShowFailed.Raise({509, "Show failed"});
        return;
    }
    interstitialReady_ = false;
    showingRewarded_ = false;
    playing_ = StartCoroutine(Play(interstitialSeconds));
}

void LocalAdProvider::OpenCard(bool rewarded, float seconds) {
    card_ = AdVideoCard::Open(rewarded ? AdVideoCard::Kind::RewardedVideo : AdVideoCard::Kind::Interstitial, seconds,
                              &transform());
    card_->closeBtn->AddListener([this] { CloseVideo(); });
    // Saved before the freeze so CloseCard can put back whatever was running: a game already at
    // scale 0 stays at 0 afterwards.
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
}

void LocalAdProvider::CloseCard() {
    // Clearing card_ below makes a second call harmless; the saved time scale is not applied
    // again.
    if (!card_) return;
    GameObject::Destroy(&card_->gameObject());
    card_ = nullptr;
    Time::SetTimeScale(timeScaleBefore_);
}

Routine LocalAdProvider::Play(float seconds) {
    const bool rewarded = showingRewarded_;
    OpenCard(rewarded, seconds);
    if (rewarded) {
        onRewardedVideoAdOpened.Raise();
        // The open card has just made videos unavailable, so listeners hear false between opened
        // and started.
        RaiseAvailabilityIfChanged();
        onRewardedVideoAdStarted.Raise();
    } else {
        onInterstitialAdOpened.Raise();
        onInterstitialAdShowSucceeded.Raise();
    }
    float left = seconds;
    while (left > 0) {
        if (card_) card_->SetSecondsLeft(left);
        co_await NextFrame();  // frames go on whatever the time scale
        left -= Time::unscaledDeltaTime();
    }
    // The handle is cleared first so that CompleteVideo or CloseVideo does not stop the very
    // coroutine that is calling it.
    playing_ = {};
    if (rewarded) {
        CompleteVideo();
    } else {
        CloseVideo();
    }
}

// Raises ended, rewarded, closed, then any availability change. The card is gone before the reward
// event, so its handlers see the restored time scale.
bool LocalAdProvider::CompleteVideo() {
    if (!card_ || !showingRewarded_) return false;
    if (playing_.valid()) StopCoroutine(playing_);
    playing_ = {};
    onRewardedVideoAdEnded.Raise();
    // The game runs again before the reward, as it does when an ad hands control back.
    CloseCard();
    onRewardedVideoAdRewarded.Raise(placement);
    onRewardedVideoAdClosed.Raise();
    RaiseAvailabilityIfChanged();
    return true;
}

bool LocalAdProvider::CloseVideo() {
    if (!card_) return false;
    // When the button or a script ends the ad early, the countdown must stop, or it would run on
    // and finish later.
    if (playing_.valid()) StopCoroutine(playing_);
    playing_ = {};
    CloseCard();
    if (showingRewarded_) {
        onRewardedVideoAdClosed.Raise();
        RaiseAvailabilityIfChanged();
    } else {
        onInterstitialAdClosed.Raise();
    }
    return true;
}

// With no card open the failure is kept for the next show. Otherwise the show-failed event comes
// before the closed event, and no reward is raised.
void LocalAdProvider::FailShow() {
    if (!card_) {
        failNextShow_ = true;
        return;
    }
    if (playing_.valid()) StopCoroutine(playing_);
    playing_ = {};
    CloseCard();
    if (showingRewarded_) {
        onRewardedVideoAdShowFailed.Raise({520, "Playback failed"});
        onRewardedVideoAdClosed.Raise();
        RaiseAvailabilityIfChanged();
    } else {
        onInterstitialAdShowFailed.Raise({520, "Playback failed"});
        onInterstitialAdClosed.Raise();
    }
}

}  // namespace zen
