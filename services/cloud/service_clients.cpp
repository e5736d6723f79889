/*
 * Turns installation settings into the clients that the analytics, cloud, messaging and
 * attribution services use. The registrations declare keys, defaults and help texts during static
 * initialisation, ahead of the reads in CreateFromSettings. Analytics is adjusted in place, while
 * the other clients are replaced by new ones. The remote-config hook leaves a scripted answer with
 * HttpRemoteConfigClient; when no address is set, it must do so before CreateFromSettings runs,
 * which otherwise installs no remote client to use it.
 */
#include "services/cloud/service_clients.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/installation_settings.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/analytics/local_analytics_client.hpp"
#include "services/attribution/attribution_service.hpp"
#include "services/attribution/http_attribution_client.hpp"
#include "services/cloud/cloud_services_manager.hpp"
#include "services/cloud/http_remote_config_client.hpp"
#include "services/foundation/service_script_hooks.hpp"
#include "services/messaging/local_messaging_client.hpp"

namespace zen {

namespace {
InstallationSettingRegistration kRemoteUrl("remote_config_url", "",
                                           "GET address of the remote configuration (a JSON object)");
InstallationSettingRegistration kRemoteHours("remote_config_cache_hours", "12",
                                             "hours fetched remote values serve before the server is asked again");
InstallationSettingRegistration kAnalyticsOn("analytics_enabled", "true", "false switches analytics off entirely");
InstallationSettingRegistration kAnalyticsUrl("analytics_url", "", "POST address of analytics event batches");
InstallationSettingRegistration kAttributionUrl("attribution_url", "", "POST address of attribution events");
InstallationSettingRegistration kAttributionKey("attribution_dev_key", "", "attribution developer key");
InstallationSettingRegistration kTopic("messaging_topic", "TestTopic", "messaging topic to subscribe to");
InstallationSettingRegistration kConsole("developer_console", "false", "true shows the developer console (F1)");

// `zentrova drive` step "remote-config": the answer of the next fetch.
const bool kRemoteConfigHook = ServiceScriptHooks::Register("remote-config", [](const std::vector<std::string>& w) {
    using Kind = HttpRemoteConfigClient::ScriptedFetch::Kind;
    // Starts as kind Values with a 60-second wait, so the file branch only has to fill in the
    // values and throttle uses that wait.
    HttpRemoteConfigClient::ScriptedFetch script;
    if (w.empty()) return std::string("remote-config takes FILE.json, fail, cancel or throttle");
    if (w[0] == "fail") script.kind = Kind::Fail;
    else if (w[0] == "cancel") script.kind = Kind::Cancel;
    else if (w[0] == "throttle") script.kind = Kind::Throttle;
    else if (w[0] == "file" && w.size() == 2) {
        // A file that cannot be opened leaves the text empty, which ParseValues rejects as text
        // that is not JSON.
        std::ifstream in(w[1], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string reason;
        auto values = HttpRemoteConfigClient::ParseValues(text.str(), &reason);
        if (!values) return "remote-config file " + w[1] + " holds " + reason;
        script.values = std::move(*values);
    } else {
        return std::string("remote-config takes FILE.json, fail, cancel or throttle");
    }
    HttpRemoteConfigClient::ScriptNextFetch(std::move(script));
    // Empty text means the step was accepted; the other returns say why it was refused.
    return std::string();
});
}  // namespace

// The text is not trimmed, unlike in RemoteConfigValue::BooleanValue, so "true" followed by a
// space reads false here.
bool ServiceClients::SettingIsTrue(const std::string& key) {
    std::string v = InstallationSettings::Get(key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

// Accepts the text only when stof consumes all of it: "12" gives 12, while "12h" stops after two
// characters and gives the fallback. Empty or out-of-range text makes stof throw, which leads to
// the same warning, and negative numbers and NaN fail the f >= 0 test.
float ServiceClients::SettingNumber(const std::string& key, float fallback) {
    const std::string v = InstallationSettings::Get(key);
    try {
        std::size_t used = 0;
        const float f = std::stof(v, &used);
        if (used == v.size() && f >= 0) return f;
    } catch (...) {
    }
    LogWarning("Installation setting " + key + " is not a number of zero or more; " + std::to_string(fallback) +
               " is used");
    return fallback;
}

void ServiceClients::CreateFromSettings() {
    const auto& data = AppPaths::PersistentDataPath();
    // The tracker's client is set up in place (a client a test installed is left as it is).
    if (auto* analytics = dynamic_cast<LocalAnalyticsClient*>(&AnalyticsTracker::Client())) {
        const bool enabled = SettingIsTrue("analytics_enabled");
        analytics->SetAnalyticsCollectionEnabled(enabled);
        const std::string url = InstallationSettings::Get("analytics_url");
        // Switching analytics off wins over a configured address, so uploading is disabled even
        // when analytics_url is set.
        if (!enabled) {
            analytics->DisableUpload();
            LogInfo("Analytics is switched off by the installation setting analytics_enabled");
        } else if (!url.empty()) {
            BatchUploader::Options o;
            o.url = url;
            analytics->EnableUpload(data, std::move(o));
        } else {
            // Collection stays on without an address; only the upload is disabled.
            analytics->DisableUpload();
        }
    }

    // A waiting script installs the client even without an address, because RunFetch answers from
    // the script before it uses url_. With neither, the null client also replaces one set by an
    // earlier call.
    if (const std::string url = InstallationSettings::Get("remote_config_url");
        !url.empty() || HttpRemoteConfigClient::HasScriptedFetch())
        CloudServicesManager::SetRemoteConfigClient(
            std::make_unique<HttpRemoteConfigClient>(url, AppPaths::TemporaryCachePath() / "remote-config.json"));
    else
        CloudServicesManager::SetRemoteConfigClient(nullptr);
    CloudServicesManager::SetMessagingClient(std::make_unique<LocalMessagingClient>(data / "inbox"));
    AttributionService::SetClient(
        std::make_unique<HttpAttributionClient>(data, InstallationSettings::Get("attribution_url")));
}

}  // namespace zen
