#pragma once
// Remote configuration over HTTP: a GET of a JSON object (key → value) from one address. Values
// may be text, numbers, booleans, or arrays and objects (kept as their JSON text). Fetched values
// are cached in a file with their fetch time, so a fetch within the cache lifetime reads the file
// instead of the server. HTTP 429 means "throttled" until its Retry-After (seconds or a date).
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/cloud/remote_config_client.hpp"

namespace zen {

class HttpRemoteConfigClient : public RemoteConfigClient {
public:
    /// What a scripted fetch does instead of asking the server (scripted runs and tests).
    struct ScriptedFetch {
        enum class Kind { Values, Fail, Cancel, Throttle } kind = Kind::Values;
        std::map<std::string, std::string> values;
        /// Throttle: seconds until the server may be asked again.
        int retryAfterSeconds = 60;
    };

    HttpRemoteConfigClient(std::string url, std::filesystem::path cacheFile);
    ~HttpRemoteConfigClient() override;

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void FetchAsync(double cacheExpirationHours, FetchCallback onDone) override;
    bool Activate() override;
    RemoteConfigInfo Info() const override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    void SetDeveloperMode(bool on) override { developerMode_ = on; }

    /// Time limits of the request (5 s to connect and 10 s in all unless changed).
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
        connectTimeout_ = connect;
        totalTimeout_ = total;
    }
    /// Stops a fetch in flight; it ends as cancelled.
    void Cancel() { cancel_ = true; }
    /// Blocks until the fetch in flight (if any) has called back.
    void Wait();
    /// The next fetch of any client does this instead of a request (scripted runs, tests).
    static void ScriptNextFetch(ScriptedFetch script);
    static bool HasScriptedFetch();

    /// Reads a JSON object of remote values; none when the text is not one.
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& json,
                                                                         std::string* reason = nullptr);
    /// Seconds from a Retry-After header (a number of seconds or an HTTP date), relative to `nowMs`.
    static std::optional<std::int64_t> RetryAfterMillis(const std::string& header, std::int64_t nowMs);

private:
    FetchTaskOutcome RunFetch(double cacheExpirationHours);
    bool ReadCache(double cacheExpirationHours);
    void WriteCache() const;

    std::string url_;
    std::filesystem::path cacheFile_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    std::int64_t fetchedTime_ = 0;
    bool hasUnactivated_ = false;
    RemoteConfigInfo info_;
    std::thread worker_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> cancel_{false};
    bool developerMode_ = false;
    std::chrono::milliseconds connectTimeout_{5000};
    std::chrono::milliseconds totalTimeout_{10000};
};

}  // namespace zen
