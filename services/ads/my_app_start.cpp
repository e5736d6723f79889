/*
 * Every call goes through the client that AdMediation hands out, so without one both methods do
 * nothing and appKey keeps its earlier value.
 */
#include "services/ads/my_app_start.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/installation_settings.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/ad_mediation_client.hpp"
#include "services/ads/show_interstitial_script.hpp"

namespace zen {

namespace {
InstallationSettingRegistration kAppKey("ads_app_key", "5e3a71bf", "application key of the ad-mediation service");
}

void MyAppStart::Awake() {
    AdMediationClient* client = AdMediation::Client();
    if (!client) return;
    appKey = InstallationSettings::Get("ads_app_key");
    client->SetClientSideCallbacks(true);
    const std::string id = client->GetAdvertiserId();
    client->ValidateIntegration();
    client->SetUserId(id);
    client->Init(appKey);
    // Goes through the script, not the client, so that its handlers are attached before the
    // request even if its Start has not run.
    ShowInterstitialScript::Instance()->LoadInterstitial();
}

void MyAppStart::OnApplicationPause(bool paused) {
    if (AdMediationClient* client = AdMediation::Client()) client->ApplicationPaused(paused);
}

}  // namespace zen
