#pragma once
// Sets up analytics, messaging and remote configuration once per launch, fetches and applies
// remote values, and sends checked analytics events. The dependency check and the set-up run on
// a worker thread; everything that touches game state is queued onto the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/event.hpp"
#include "services/analytics/analytics_client.hpp"
#include "services/cloud/dependency_status.hpp"
#include "services/cloud/remote_config_client.hpp"
#include "services/foundation/corvella_singletons.hpp"
#include "services/messaging/messaging_client.hpp"

namespace zen {

/// One named parameter of a checked event: text, a 64-bit integer or a floating value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class CloudServicesManager : public Corvella::Utils::SingletonMono<CloudServicesManager> {
public:
    /// A value of the map form of LogEvent: 64-bit integers and floating values keep their type,
    /// everything else is sent as its text.
    using ParameterValue = std::variant<std::int64_t, double, float, int, bool, std::string>;

    bool enableAnalytic = true;
    bool enableCloudMessage = true;
    bool enableRemoteConfig = true;
    /// Hours a fetched set of values serves before the server is asked again; 0: always ask.
    float remoteConfigFetchTimeExpire = 0;
    std::atomic<bool> isAnalyticInitSuccess{false};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};
    /// Raised with true on the main thread once the services are set up.
    static inline Event<bool> onCheckDependencyFinish;
    static constexpr const char* corSession = "cor_open_session";
    /// Raised on the main thread after every fetch attempt; false when cancelled or failed.
    static inline Event<bool> onRemoteConfigFetchComplete;
    std::string topic = "TestTopic";

    ~CloudServicesManager() override;

    bool IsAnalyticInitSuccess() const { return isAnalyticInitSuccess; }
    void Init();

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
    void LogEvent(const std::string& eventName, const std::map<std::string, ParameterValue>* parameters);
    /// Spaces and hyphens become underscores.
    static std::string ValidateEventName(std::string name);

    std::int64_t GetIntValueRemoteConfig(const std::string& name) const;
    double GetFloatValueRemoteConfig(const std::string& name) const;
    std::string GetStringValueRemoteConfig(const std::string& name) const;
    bool GetBoolValueRemoteConfig(const std::string& name) const;
    /// Starts a fetch (`isTest` is not used).
    void FetchRemoteDataData(bool isTest);
    /// Stores the remote mode keys and the songs text.
    void GetKeyValueRemoteConfig();
    void DisplayAllKeys() const;
    /// Registers the four remote defaults as one set.
    void SetDefaultValueForRemoteConfig();

    virtual void OnMessageReceived(const CloudMessage& message);
    virtual void OnTokenReceived(const std::string& token);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The clients, chosen by the start-up code before Init (null: that service is not set up).
    static void SetRemoteConfigClient(std::unique_ptr<RemoteConfigClient> client);
    static RemoteConfigClient* remoteConfigClient();
    static void SetMessagingClient(std::unique_ptr<MessagingClient> client);
    static MessagingClient* messagingClient();
    /// The check run on the worker thread (default: the data and cache folders can be written).
    static void SetDependencyCheck(std::function<DependencyStatus()> check);
    /// Blocks until the set-up worker has finished (tests, scripted runs).
    void WaitForSetup();

private:
    void RunSetup();
    void InitializeAnalytics();
    void InitializeCloudMessage();
    void InitializeRemoteConfig();
    void OnFetchFinished(bool isError);
    void SendChecked(const std::string& name, AnalyticsEvent event);

    std::thread setup_;
    float pollTimer_ = 0;
};

}  // namespace zen
