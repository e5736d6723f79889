#pragma once
// What the game needs of a remote-configuration service: defaults, one fetch at a time with a
// cache lifetime, activation of the fetched values, typed reads and the state of the last fetch.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/cloud/remote_config_value.hpp"

namespace zen {

/// How a fetch task ended (whether the request ran at all).
enum class FetchTaskOutcome { Completed, Cancelled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    /// Unix milliseconds of the values last fetched (0: never).
    std::int64_t fetchTime = 0;
    /// Unix milliseconds until which the server asked not to be asked again (0: not throttled).
    std::int64_t throttledEndTime = 0;
};

class RemoteConfigClient {
public:
    /// Runs on a worker thread when a fetch ends.
    using FetchCallback = std::function<void(FetchTaskOutcome)>;

    virtual ~RemoteConfigClient() = default;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    /// Starts a fetch; cached values younger than `cacheExpirationHours` serve instead of the server.
    virtual void FetchAsync(double cacheExpirationHours, FetchCallback onDone) = 0;
    /// Makes the last fetched values the current ones; false when nothing new was fetched.
    virtual bool Activate() = 0;
    virtual RemoteConfigInfo Info() const = 0;
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    /// Every key with a current or default value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual void SetDeveloperMode(bool on) = 0;
};

}  // namespace zen
