/*
 * Starts the cloud and attribution services and reacts to the cloud manager's two events. OnEnable
 * subscribes to them, and Start then launches the set-up that leads to them. Successful set-up
 * registers the remote defaults, and each finished fetch logs the same four keys.
 */
#include "services/cloud/game_initial_manager.hpp"

#include <charconv>

#include "platform/core/game_object.hpp"
#include "services/attribution/attribution_service.hpp"
#include "services/cloud/cloud_services_manager.hpp"
#include "services/foundation/development.hpp"
#include "services/foundation/do_on_main_thread.hpp"

namespace zen {

namespace {
// Gives the fewest digits that read back as the same double: 2.0 becomes "2", where std::to_string
// gives "2.000000". to_chars writes no terminating zero, so the end pointer bounds the text.
std::string Shortest(double v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}
}  // namespace

void GameInitialManager::Start() {
    // Called ahead of Init, whose worker queues actions onto this object.
    DoOnMainThread::Instance();
    CloudServicesManager::Instance()->Init();
    if (gmCommand) gmCommand->SetActive(isShowGM);
    AttributionService::Instance()->Init(attribution_dev_key, attribution_ios_app_id);
}

void GameInitialManager::OnEnable() {
    fetchToken_ = CloudServicesManager::onRemoteConfigFetchComplete.Subscribe(
        [this](bool result) { OnRemoteConfigFetchComplete(result); });
    dependencyToken_ =
        CloudServicesManager::onCheckDependencyFinish.Subscribe([this](bool ok) { OnCheckDependencyFinish(ok); });
}

void GameInitialManager::OnDisable() {
    // The events are static and the subscribed lambdas hold this, so they must be removed before
    // the object goes away.
    CloudServicesManager::onRemoteConfigFetchComplete.Unsubscribe(fetchToken_);
    CloudServicesManager::onCheckDependencyFinish.Unsubscribe(dependencyToken_);
}

void GameInitialManager::OnCheckDependencyFinish(bool ok) {
    if (ok) CloudServicesManager::Instance()->SetDefaultValueForRemoteConfig();
}

void GameInitialManager::OnRemoteConfigFetchComplete(bool result) {
    Development::Log(std::string("GameInitialManager->OnRemoteConfigFetchComplete:") + (result ? "True" : "False"),
                     LogType::Warning);
    auto* cloud = CloudServicesManager::Instance();
    // Runs after failed fetches too. When the registered defaults are served, the logged values
    // read "default value,1,2,not setup variable"; without a client they read ",0,0,".
    Development::Log("Get Remote Config ==>" + cloud->GetStringValueRemoteConfig("cor_test_value") + "," +
                     std::to_string(cloud->GetIntValueRemoteConfig("default_max_games_between_interstitial_ads")) +
                     "," + Shortest(cloud->GetFloatValueRemoteConfig("delay_in_seconds_between_interstitial_ads")) +
                     "," + cloud->GetStringValueRemoteConfig("variable_not_setup_in_remote_config"));
}

}  // namespace zen
