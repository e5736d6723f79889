/*
 * Forwards the provider's calls to a plugin object by method name and turns the plugin's event
 * texts back into provider events. The constructor finds the plugin and hooks its sendEvent;
 * outgoing calls pass through Call, which logs failures instead of throwing, and incoming texts
 * arrive in LogEvent. Initialize passes the helper's values to the plugin and sets the flag that
 * both readiness queries return.
 */
#include "services/promo/in_house_cross_promotion_android.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"
#include "services/promo/cross_promotion_plugin.hpp"
#include "services/promo/cross_promotion_plugins.hpp"
#include "services/promo/in_house_cross_promotion_helper.hpp"
#include "services/promo/in_house_event_callback.hpp"

namespace Corvella::CrossPromotion {
namespace {
// The helper when one exists; the provider never creates it.
InHouseCrossPromotionHelper* Helper() {
    return InHouseCrossPromotionHelper::IsNull() ? nullptr : InHouseCrossPromotionHelper::Instance();
}
}  // namespace

// The plugin is looked up once, so a later Register does not change the one used here. Without a
// plugin the object still works as a provider, with Call returning false.
InHouseCrossPromotionAndroid::InHouseCrossPromotionAndroid() : plugin_(CrossPromotionPlugins::Find(PackageClassName)) {
    if (!plugin_) {
        zen::LogWarning(std::string("Cross promotion: plugin class ") + PackageClassName + " is not available");
        return;
    }
    // The plugin's event texts reach the provider's events first, then the helper's entry point.
    plugin_->sendEvent = [this](const std::string& text) {
        // The hook captures this, which is why the destructor has to clear it.
        LogEvent(text);
        if (InHouseCrossPromotionHelper* helper = Helper()) helper->LogEvent(text);
    };
}

InHouseCrossPromotionAndroid::~InHouseCrossPromotionAndroid() {
    // A plugin that has since been replaced may already be destroyed, so its pointer is compared
    // but not followed unless it is still the current one.
    if (plugin_ && CrossPromotionPlugins::Find(PackageClassName) == plugin_) plugin_->sendEvent = nullptr;
}

// withArg tells an empty text argument from none at all: with no helper, SetAdsId is still called
// with one argument, "". On failure result is left unchanged.
bool InHouseCrossPromotionAndroid::Call(const std::string& method, const std::string& arg, bool withArg, int* result) {
    if (!plugin_) return false;
    try {
        const int r = plugin_->CallStatic(method, withArg ? std::vector<std::string>{arg} : std::vector<std::string>{});
        if (result) *result = r;
        return true;
    } catch (const std::exception& e) {
        zen::LogWarning("Cross promotion: plugin call " + method + " failed: " + e.what());
        return false;
    }
}

void InHouseCrossPromotionAndroid::ActivateClient(const std::string& params) {
    int ignored = 0;
    Call(StartMethod, params, true, &ignored);
}

zen::Routine InHouseCrossPromotionAndroid::Initialize() {
    initialized = false;
    InHouseCrossPromotionHelper* helper = Helper();
    // A failure of either call does not stop the start; the plugin retries on its own.
    Call("SetAdsId", helper ? helper->GetAdsId() : std::string(), true);
    Call("InitialAds", helper ? helper->GetSecretKey() : std::string(), true);
    OnEnabled();
    // Set whatever the calls returned and ahead of the one-second wait, so readiness does not
    // depend on the routine running to its end.
    initialized = true;
    co_await zen::WaitForSeconds(1);
}

void InHouseCrossPromotionAndroid::OnApplicationPaused(bool) {}
void InHouseCrossPromotionAndroid::OnEnabled() {}
// Method names are matched as text at run time, so their spelling must stay exactly what the
// plugin expects; an unknown one throws, and Call logs it.
void InHouseCrossPromotionAndroid::ShowInterstitial() { Call("ShowIntertitialAds"); }
void InHouseCrossPromotionAndroid::ShowRewardVideo() { Call("ShowRewardAds"); }
void InHouseCrossPromotionAndroid::ShowBanner() { Call("ShowBannerAds"); }
void InHouseCrossPromotionAndroid::SetCurrentBundleId(const std::string& packageId) {
    // The id is sent with a closing semicolon: "com.example.game" goes out as "com.example.game;".
    Call("SetCurrentBundleId", packageId + ";", true);
}
void InHouseCrossPromotionAndroid::SetCurrentAppName(const std::string& productName) {
    Call("SetCurrentAppName", productName, true);
}
void InHouseCrossPromotionAndroid::SetCurrentVersion(const std::string& version) {
    Call("SetCurrentVersion", version, true);
}

// Texts must match a constant exactly; an unknown one raises nothing here, though the
// constructor's hook still passes it on to the helper.
void InHouseCrossPromotionAndroid::LogEvent(const std::string& eventData) {
    if (eventData == InHouseEventCallback::videoads_end) OnRewardedVideoAdEnded.Raise();
    if (eventData == InHouseEventCallback::videoads_close) OnRewardVideoClosed.Raise();
    if (eventData == InHouseEventCallback::fullads_end) OnInterstitialEnd.Raise();
    if (eventData == InHouseEventCallback::fullads_close) OnInterstitialClosed.Raise();
}

}  // namespace Corvella::CrossPromotion
