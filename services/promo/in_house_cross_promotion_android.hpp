#pragma once
// The cross-promotion provider that forwards to the native plugin class: every call is a static
// method called by name with text arguments; the plugin's event texts come back through LogEvent.
#include <string>

#include "services/promo/in_house_cross_promotion_provider.hpp"

namespace Corvella::CrossPromotion {

class CrossPromotionPlugin;

class InHouseCrossPromotionAndroid : public InHouseCrossPromotionProvider {
public:
    static constexpr const char* NAME = "CrossPromotion";
    static constexpr const char* PackageClassName = "com.corvella.inhouseads2.InHouseAdsPlugin";
    /// The plugin's start method, handed the start parameters.
    static constexpr const char* StartMethod = "InitCpro";

    InHouseCrossPromotionAndroid();
    ~InHouseCrossPromotionAndroid() override;

    bool initialized = false;

    std::string Name() override { return NAME; }
    void ActivateClient(const std::string& params) override;
    zen::Routine Initialize() override;
    void OnApplicationPaused(bool paused) override;
    void OnEnabled() override;
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    void ShowBanner() override;
    bool IsInterstitialReady() override { return initialized; }
    bool IsRewardVideoReady() override { return initialized; }

    void SetCurrentBundleId(const std::string& packageId);
    void SetCurrentAppName(const std::string& productName);
    void SetCurrentVersion(const std::string& version);

    /// An event text of the plugin: raises the matching provider event.
    void LogEvent(const std::string& eventData);

private:
    /// Calls a plugin method; false (logged) when the plugin is missing or refuses.
    bool Call(const std::string& method, const std::string& arg = {}, bool withArg = false, int* result = nullptr);
    CrossPromotionPlugin* plugin_ = nullptr;
};

}  // namespace Corvella::CrossPromotion
