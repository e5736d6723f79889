/*
 * Switches on a cross-promotion client, forwards ad requests to it and reports the outcome to
 * whoever asked. Initialize builds the provider and waits a frame for the advertising id; only a
 * non-empty id activates the client and attaches the event handlers. Each show call parks its
 * callback in a slot for that ad kind and hands over to the first provider. For interstitials and
 * rewarded videos, provider events or the texts given to LogEvent later settle the slot through
 * Complete. adsProvidersMap owns the providers, and interstitialProviders only points into it.
 */
#include "services/promo/in_house_cross_promotion_helper.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/advertising_id.hpp"
#include "platform/storage/installation_settings.hpp"
#include "services/foundation/developer_commands.hpp"
#include "services/foundation/secret_text.hpp"
#include "services/promo/in_house_cross_promotion_android.hpp"
#include "services/promo/in_house_event_callback.hpp"
#include "services/promo/ip_manager.hpp"

namespace Corvella::CrossPromotion {
namespace {

zen::InstallationSettingRegistration kClientKey("cross_promotion_key", "",
                                                "client key of the cross-promotion plugin (used only when it is switched on)");

// Developer console: the game never switches the client on; "promo init" does, "promo show ..." asks
// for a promotion.
const bool kConsoleCommand = DeveloperCommands::Register(
    "promo", "promo init | promo show interstitial|video|banner: the cross-promotion client",
    [](const std::vector<std::string>& args) -> std::string {
        auto* helper = InHouseCrossPromotionHelper::Instance();
        if (!helper) return "no engine";
        if (args.size() == 1 && args[0] == "init") {
            helper->Initialize();
            return "cross promotion switched on";
        }
        if (args.size() == 2 && args[0] == "show") {
            // The kind is copied into the closure because the report may run after this handler
            // has returned and args is gone.
            auto report = [kind = args[1]](bool ok) {
                zen::LogInfo("Cross promotion: " + kind + (ok ? " completed" : " not completed"));
            };
            if (args[1] == "interstitial") helper->ShowIntertitialAds(report);
            else if (args[1] == "video") helper->ShowRewardVideoAds(report);
            else if (args[1] == "banner") helper->ShowRewardBannerAds(report);
            else return "promo show takes interstitial, video or banner";
            return "asked for a " + args[1];
        }
        return "promo takes init or show interstitial|video|banner";
    });

constexpr const char* kPackageId = "com.zentrova.game";
constexpr const char* kProductName = "Zentrova";

// A field may not carry the separator: a ";" in a device name would shift every later field.
std::string Field(std::string text) {
    std::replace(text.begin(), text.end(), ';', ',');
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and be erased.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return text;
}

// Takes the first usable variable in the POSIX order of precedence and cuts the encoding or
// modifier. "pt_BR.UTF-8" gives "pt_BR"; "C.UTF-8" shrinks to "C", which names no language, so the
// next variable is tried. An empty variable counts as unset.
std::string SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        s = s.substr(0, s.find_first_of(".@"));
        if (!s.empty() && s != "C" && s != "POSIX") return s;
    }
    return "Unknown";
}

}  // namespace

void InHouseCrossPromotionHelper::Start() {
    if (!gameObject().parent()) zen::GameObject::DontDestroyOnLoad(&gameObject());
}

void InHouseCrossPromotionHelper::OnDestroy() {
    // The raw pointers go before the map that owns their targets, so the list never holds dangling
    // entries.
    interstitialProviders.clear();
    adsProvidersMap.clear();
    zen::SingletonMono<InHouseCrossPromotionHelper>::OnDestroy();
}

void InHouseCrossPromotionHelper::OnApplicationPause(bool paused) {
    for (auto& [name, provider] : adsProvidersMap) provider->OnApplicationPaused(paused);
}

void InHouseCrossPromotionHelper::Initialize() { ActiveCPro(); }

void InHouseCrossPromotionHelper::ActiveCPro() {
    if (initialized) return;
    // Set before the work starts, so a further Initialize returns at once, even when the first one
    // ended with an empty advertising id.
    initialized = true;
    const bool wanted = std::find(adsProviders.begin(), adsProviders.end(), "Crosspromotion") != adsProviders.end();
    if (adsProvidersMap.empty() && wanted)
        adsProvidersMap["Crosspromotion"] = std::make_unique<InHouseCrossPromotionAndroid>();
    interstitialProviders.clear();
    // The order of adsProviders decides which provider is at the front and so serves the show
    // calls. A name with no entry in the map is skipped.
    for (const std::string& name : adsProviders) {
        auto it = adsProvidersMap.find(name);
        if (it != adsProvidersMap.end()) interstitialProviders.push_back(it->second.get());
    }
    // The platform answers the advertising id later, as a phone does.
    StartCoroutine([this]() -> zen::Routine {
        // Initialize has returned by the time this resumes. The provider list is already filled,
        // so a show call made in between passes firstProviderMissing although ActivateClient has
        // not run yet.
        co_await zen::NextFrame();
        OnAdvertisingId(zen::AdvertisingId::Get());
    });
}

void InHouseCrossPromotionHelper::OnAdvertisingId(const std::string& id) {
    advertisingId = id;
    if (advertisingId.empty()) return;  // tracking limited: the client stays unstarted
    zen::LogInfo("Cross promotion: start parameters " + MaskedStartParameters());
    // Only the front provider is activated, whereas ActiveEventAction subscribes to and starts
    // each one in the map. The provider gets the key in clear; the log line above has it masked.
    if (!interstitialProviders.empty()) interstitialProviders.front()->ActivateClient(BuildStartParameters());
    ActiveEventAction();
}

void InHouseCrossPromotionHelper::ActiveEventAction() {
    for (auto& [name, owned] : adsProvidersMap) {
        InHouseCrossPromotionProvider* p = owned.get();
        auto none = [] {};
        // The braces copy the tokens into the vector, so EventToken has to stay copyable. Events
        // the helper has no use for get the empty handler.
        std::vector<zen::EventToken> t{
            p->OnInitIntertitialAds.Subscribe([this] { OnInitIntertitialAds(); }),
            p->OnInterstitialRequest.Subscribe(none),
            p->OnInterstitialRequestFailed.Subscribe(none),
            p->OnInterstitialRequestSuccess.Subscribe(none),
            p->OnInterstitialShowSuccess.Subscribe(none),
            p->OnInterstitialClosed.Subscribe([this] { OnInterstitialClosed(); }),
            p->OnInterstitialEnd.Subscribe([this] { OnInterstitialEnd(); }),
            p->OnInterstitialClicked.Subscribe(none),
            p->OnInitRewardAds.Subscribe([this] { OnInitRewardAds(); }),
            p->OnRewardVideoRequest.Subscribe(none),
            p->OnRewardVideoShowSuccess.Subscribe(none),
            p->OnRewardVideoClosed.Subscribe([this] { OnRewardVideoClosed(); }),
            p->OnRewardedVideoAdsRequestSuccess.Subscribe(none),
            p->OnRewardedVideoAdEnded.Subscribe([this] { OnRewardedVideoAdEnded(); }),
            p->OnRewardedVideoAdRequestFailed.Subscribe(none),
            p->OnRewardedVideoAdClicked.Subscribe(none),
        };
        wired_.emplace_back(p, std::move(t));
        // Started after the subscriptions, so an init event raised from this routine finds its
        // handler attached.
        StartCoroutine(p->Initialize());
    }
}

// Takes the slot itself by reference and empties it before calling out. The callback can therefore
// ask for the next ad and park a new callback in the same slot without having it wiped on return.
// The explicit nullptr is needed because a moved-from std::function is left in an unspecified
// state.
void InHouseCrossPromotionHelper::Complete(std::function<void(bool)>& pending, bool success) {
    if (!pending) return;
    std::function<void(bool)> done = std::move(pending);
    pending = nullptr;  // runs once: a second end or close finds nothing
    done(success);
}

// Besides testing, this logs the error, so callers only have to answer false and leave. It also
// holds after OnDestroy, which empties the list.
bool InHouseCrossPromotionHelper::firstProviderMissing(const char* what) {
    if (!interstitialProviders.empty()) return false;
    zen::LogError(std::string("Cross promotion: ") + what + " requested before Initialize made a provider");
    return true;
}

void InHouseCrossPromotionHelper::ShowIntertitialAds(std::function<void(bool)> onComplete) {
    if (firstProviderMissing("an interstitial")) {
        if (onComplete) onComplete(false);
        return;
    }
    // Stored before the provider is called, so an outcome reported from inside ShowInterstitial
    // already finds it. There is one slot per ad kind: a new request takes over the slot of one
    // still waiting.
    OnIntertitialClosedEvent = std::move(onComplete);
    interstitialProviders.front()->ShowInterstitial();
}

void InHouseCrossPromotionHelper::ShowRewardVideoAds(std::function<void(bool)> onComplete) {
    if (firstProviderMissing("a rewarded video")) {
        if (onComplete) onComplete(false);
        return;
    }
    OnRewardVideoClosedEvent = std::move(onComplete);
    interstitialProviders.front()->ShowRewardVideo();
}

void InHouseCrossPromotionHelper::ShowRewardBannerAds(std::function<void(bool)> onComplete) {
    if (firstProviderMissing("a banner")) {
        if (onComplete) onComplete(false);
        return;
    }
    OnBannerClosedEvent = std::move(onComplete);
    interstitialProviders.front()->ShowBanner();
}

void InHouseCrossPromotionHelper::LogEvent(const std::string& eventData) {
    using E = InHouseEventCallback;
    if (eventData == E::videoads_init && OnRewardVideoInitEvent) OnRewardVideoInitEvent();
    if (eventData == E::videoads_end || eventData == E::videoads_close) Complete(OnRewardVideoClosedEvent, true);
    // Init, end and close must match exactly, but an error is searched for inside the text because
    // the plugin appends a reason, as in ": closed before the end". With no request waiting, the
    // error is not even logged.
    if (eventData.find(E::videoads_error) != std::string::npos && OnRewardVideoClosedEvent) {
        zen::LogError("ad request failed to load: " + eventData);
        Complete(OnRewardVideoClosedEvent, false);
    }
    if (eventData == E::fullads_init && OnIntertitialInitEvent) OnIntertitialInitEvent();
    if (eventData == E::fullads_end || eventData == E::fullads_close) Complete(OnIntertitialClosedEvent, true);
    if (eventData.find(E::fullads_error) != std::string::npos && OnIntertitialClosedEvent) {
        zen::LogError("ad request failed to load: " + eventData);
        Complete(OnIntertitialClosedEvent, false);
    }
}

void InHouseCrossPromotionHelper::OnInitIntertitialAds() {
    if (OnIntertitialInitEvent) OnIntertitialInitEvent();
}
// End and close both complete the request, and whichever arrives first wins. The end hook runs on
// each end event, whether or not a request is waiting.
void InHouseCrossPromotionHelper::OnInterstitialEnd() {
    if (OnIntertitialEndEvent) OnIntertitialEndEvent();
    Complete(OnIntertitialClosedEvent, true);
}
void InHouseCrossPromotionHelper::OnInterstitialClosed() { Complete(OnIntertitialClosedEvent, true); }
void InHouseCrossPromotionHelper::OnInitRewardAds() {
    if (OnRewardVideoInitEvent) OnRewardVideoInitEvent();
}
void InHouseCrossPromotionHelper::OnRewardedVideoAdEnded() {
    if (OnRewardVideoEndedEvent) OnRewardVideoEndedEvent();
    Complete(OnRewardVideoClosedEvent, true);
}
void InHouseCrossPromotionHelper::OnRewardVideoClosed() { Complete(OnRewardVideoClosedEvent, true); }

std::string InHouseCrossPromotionHelper::GetSecretKey() const {
    return !androidSecretKey.empty() ? androidSecretKey : zen::InstallationSettings::Get("cross_promotion_key");
}

// Gives null for an unknown name. The map keeps ownership, so the pointer must not be used after
// OnDestroy.
InHouseCrossPromotionProvider* InHouseCrossPromotionHelper::GetAdsProvider(const std::string& name) const {
    auto it = adsProvidersMap.find(name);
    return it == adsProvidersMap.end() ? nullptr : it->second.get();
}

// Answers from the provider's interstitial readiness, not from the initialized flag; an unknown
// name gives false.
bool InHouseCrossPromotionHelper::IsAdsProviderInitialized(const std::string& name) const {
    InHouseCrossPromotionProvider* p = GetAdsProvider(name);
    return p && p->IsInterstitialReady();
}

std::string InHouseCrossPromotionHelper::BuildStartParameters() const {
    utsname u{};
    const bool haveUname = uname(&u) == 0;
    char host[256] = {};
    // One byte is held back because gethostname need not terminate a truncated name; the zeroed
    // last byte then does.
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string ip;
    // Having no IPv4 address is not fatal: the field stays empty but keeps its separator, so the
    // field count does not change.
    try {
        ip = IPManager::GetLocalIPAddress();
    } catch (const std::runtime_error& e) {
        zen::LogWarning(std::string("Cross promotion: ") + e.what());
    }
    // Position is the only thing that identifies a field. Moving the key from fifth place would
    // make MaskedStartParameters mask the wrong text and log the key.
    const std::vector<std::string> fields{
        advertisingId,
        kPackageId,
        ZEN_VERSION,
        kProductName,
        GetSecretKey(),
        isShowLog ? "True" : "False",
        haveUname ? u.machine : "Unknown",
        host,
        "Desktop",
        haveUname ? std::string(u.sysname) + " " + u.release : "Unknown",
        SystemLanguage(),
        ip,
    };
    std::string out;
    for (const std::string& f : fields) out += Field(f) + ";";
    // Together with the last field's own separator the text ends in ";;;".
    return out + ";;";
}

std::string InHouseCrossPromotionHelper::MaskedStartParameters() const {
    std::string text = BuildStartParameters();
    // Passed through Field as well, so its length equals that of the key as written into the text.
    const std::string key = Field(GetSecretKey());
    if (key.empty()) return text;
    // The key is the fifth field.
    std::size_t at = 0;
    // Each pass steps just past one separator: in "id;pkg;1;name;KEY;" the start moves to 3, 7, 9
    // and then 14, where KEY begins. This relies on Field having removed ";" from the values.
    for (int i = 0; i < 4; ++i) at = text.find(';', at) + 1;
    return text.replace(at, key.size(), SecretText::Masked(key));
}

}  // namespace Corvella::CrossPromotion
