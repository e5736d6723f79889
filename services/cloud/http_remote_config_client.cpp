/*
 * Each fetch runs RunFetch on a worker thread, which takes its answer from a scripted result, the
 * cache file or the server, in that order. Values pass through two stages: a fetch fills fetched_,
 * and Activate copies that into active_, which GetValue consults before the defaults. mutex_
 * guards the value maps and info_, while busy_ and cancel_ are atomics shared by the caller and
 * the worker. The callback's outcome tells only how the task ended, so a caller reads Info() to
 * learn whether values arrived.
 */
#include "services/cloud/http_remote_config_client.hpp"

#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/net/http_client.hpp"

namespace zen {

namespace {
// The wait after a 429 whose Retry-After is absent or cannot be parsed: one minute.
constexpr std::int64_t kDefaultThrottleMs = 60'000;

// Flattens a JSON value to the text that RemoteConfigValue later parses. Strings lose their
// quotes, so "5" and 5 both become 5, and null becomes empty text, which reads as 0 or false.
std::string ValueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
}
}  // namespace

HttpRemoteConfigClient::HttpRemoteConfigClient(std::string url, std::filesystem::path cacheFile)
    : url_(std::move(url)), cacheFile_(std::move(cacheFile)) {}

// The worker uses this object's members, so it must end before they are destroyed. Raising cancel_
// first asks a request in flight to stop instead of running to its time limit.
HttpRemoteConfigClient::~HttpRemoteConfigClient() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfigClient::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

namespace {
// The script belongs to no single client, so it has its own mutex rather than a client's mutex_.
std::mutex gScriptMutex;
std::optional<HttpRemoteConfigClient::ScriptedFetch> gScript;
}  // namespace

// Replaces a script that is still waiting; scripts do not queue.
void HttpRemoteConfigClient::ScriptNextFetch(ScriptedFetch script) {
    std::lock_guard lock(gScriptMutex);
    gScript = std::move(script);
}

bool HttpRemoteConfigClient::HasScriptedFetch() {
    std::lock_guard lock(gScriptMutex);
    return gScript.has_value();
}

void HttpRemoteConfigClient::FetchAsync(double cacheExpirationHours, FetchCallback onDone) {
    // The exchange tests and sets the flag in one step, so of two simultaneous callers just one
    // starts a worker.
    if (busy_.exchange(true)) {
        // One fetch at a time: the caller sees the earlier one still pending.
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = LastFetchStatus::Pending;
        }
        // Runs on its own thread, so the callback does not run inside the caller's call. The
        // lambda holds a copy of onDone and nothing of this object, which a detached thread may
        // outlive.
        if (onDone) std::thread([onDone] { onDone(FetchTaskOutcome::Completed); }).detach();
        return;
    }
    // A finished thread stays joinable until it is joined, and assigning over a joinable
    // std::thread terminates the program.
    if (worker_.joinable()) worker_.join();
    // A cancel meant for the previous fetch must not carry over into this one.
    cancel_ = false;
    worker_ = std::thread([this, cacheExpirationHours, onDone = std::move(onDone)] {
        const FetchTaskOutcome outcome = RunFetch(cacheExpirationHours);
        busy_ = false;
        if (onDone) onDone(outcome);
    });
}

void HttpRemoteConfigClient::Wait() {
    while (busy_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

FetchTaskOutcome HttpRemoteConfigClient::RunFetch(double cacheExpirationHours) {
    // One reading serves the whole run, so the fetch time and a throttle given in seconds both
    // count from the start of the fetch, not from the arrival of the answer.
    const std::int64_t now = WallClock::NowUnixMillis();
    std::optional<ScriptedFetch> script;
    {
        std::lock_guard lock(gScriptMutex);
        // Swapping with an empty optional takes the script and clears it under one lock, so it
        // serves a single fetch, whichever client comes first.
        script.swap(gScript);
    }
    // Returns Completed because the task did run; the failure is recorded in info_. Leaving
    // throttledUntil at 0 clears an earlier throttle, and the values already held stay as they
    // are.
    auto fail = [&](FetchFailureReason reason, std::int64_t throttledUntil = 0) {
        std::lock_guard lock(mutex_);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        info_.throttledEndTime = throttledUntil;
        return FetchTaskOutcome::Completed;
    };
    auto succeed = [&](std::map<std::string, std::string> values, std::int64_t at, bool cache) {
        {
            std::lock_guard lock(mutex_);
            fetched_ = std::move(values);
            fetchedTime_ = at;
            hasUnactivated_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTime = at;
            info_.throttledEndTime = 0;
        }
        // WriteCache locks mutex_ itself and std::mutex is not recursive, so the block above must
        // release the lock first.
        if (cache) WriteCache();
        return FetchTaskOutcome::Completed;
    };

    // Checked before the cache, so a fresh cache file cannot hide a script. Scripted values are
    // written to the cache like real ones, while Fail and Cancel leave info_ untouched.
    if (script) {
        switch (script->kind) {
            case ScriptedFetch::Kind::Values: return succeed(script->values, now, true);
            case ScriptedFetch::Kind::Fail: return FetchTaskOutcome::Faulted;
            case ScriptedFetch::Kind::Cancel: return FetchTaskOutcome::Cancelled;
            case ScriptedFetch::Kind::Throttle:
                return fail(FetchFailureReason::Throttled, now + std::int64_t(script->retryAfterSeconds) * 1000);
        }
    }
    if (ReadCache(cacheExpirationHours)) return FetchTaskOutcome::Completed;

    HttpRequest get;
    get.url = url_;
    get.headers = {{"Accept", "application/json"}};
    get.connectTimeout = connectTimeout_;
    get.totalTimeout = totalTimeout_;
    const HttpResponse r = HttpClient::Perform(get, &cancel_);
    if (r.error == HttpError::Cancelled) return FetchTaskOutcome::Cancelled;
    if (r.error != HttpError::None) {
        // The address may carry a key, so only the reason is logged.
        LogWarning("Remote configuration server: " + r.Describe());
        return FetchTaskOutcome::Faulted;
    }
    if (r.status == 429) {
        const auto wait = RetryAfterMillis(r.Header("retry-after"), now);
        // For a date, RetryAfterMillis subtracts now and this adds it back, giving the server's
        // own time, or now if that time has passed.
        return fail(FetchFailureReason::Throttled, now + wait.value_or(kDefaultThrottleMs));
    }
    if (r.status < 200 || r.status >= 300) {
        LogWarning("Remote configuration server: " + r.Describe());
        return fail(FetchFailureReason::Error);
    }
    std::string reason;
    auto values = ParseValues(r.body, &reason);
    if (!values) {
        LogWarning("Remote configuration server answered with " + reason);
        return fail(FetchFailureReason::Error);
    }
    return succeed(std::move(*values), now, true);
}

bool HttpRemoteConfigClient::ReadCache(double cacheExpirationHours) {
    // A lifetime of zero or less forces a request to the server; an empty path switches the cache
    // off, here and in WriteCache.
    if (cacheExpirationHours <= 0 || cacheFile_.empty()) return false;
    std::ifstream in(cacheFile_, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // fails the check below.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("fetch_time") || !doc["fetch_time"].is_number_integer() ||
        !doc.contains("values") || !doc["values"].is_object()) {
        LogWarning("Remote configuration cache " + cacheFile_.string() + " is damaged; the server is asked");
        return false;
    }
    const std::int64_t at = doc["fetch_time"].get<std::int64_t>();
    const std::int64_t now = WallClock::NowUnixMillis();
    const double ageHours = double(now - at) / 3.6e6;
    // A fetch time in the future, as after the clock was set back, counts as stale. With a 12-hour
    // lifetime, values 11.9 hours old serve and values exactly 12 hours old do not.
    if (at > now || ageHours >= cacheExpirationHours) return false;
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : doc["values"].items()) values[k] = ValueText(v);
    std::lock_guard lock(mutex_);
    fetched_ = std::move(values);
    // Keeps the original fetch time, so reading the cache does not extend its lifetime. Cached
    // values wait for Activate just as downloaded ones do.
    fetchedTime_ = at;
    hasUnactivated_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = at;
    info_.throttledEndTime = 0;
    return true;
}

void HttpRemoteConfigClient::WriteCache() const {
    if (cacheFile_.empty()) return;
    nlohmann::json doc;
    {
        // Copies under the lock and leaves the file work until after it, so readers of values do
        // not wait for the disk.
        std::lock_guard lock(mutex_);
        doc["fetch_time"] = fetchedTime_;
        doc["values"] = fetched_;
    }
    std::error_code ec;
    std::filesystem::create_directories(cacheFile_.parent_path(), ec);
    // The text goes to a side file that is then renamed over the cache, so the old cache is not
    // truncated while the new one is being written.
    const auto tmp = cacheFile_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        if (!out) {
            LogWarning("Remote configuration cache " + cacheFile_.string() + " cannot be written");
            return;
        }
    }
    std::filesystem::rename(tmp, cacheFile_, ec);
    if (ec) LogWarning("Remote configuration cache " + cacheFile_.string() + " cannot be written: " + ec.message());
}

bool HttpRemoteConfigClient::Activate() {
    std::lock_guard lock(mutex_);
    if (!hasUnactivated_) return false;
    // Replaces the whole map, so a key missing from the latest fetch falls back to its default.
    active_ = fetched_;
    hasUnactivated_ = false;
    return true;
}

RemoteConfigInfo HttpRemoteConfigClient::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

RemoteConfigValue HttpRemoteConfigClient::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

std::vector<std::string> HttpRemoteConfigClient::Keys() const {
    std::lock_guard lock(mutex_);
    // The map merges keys found in both sets and hands them out sorted.
    std::map<std::string, bool> all;
    for (const auto& [k, v] : defaults_) all[k] = true;
    for (const auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> out;
    for (const auto& [k, v] : all) out.push_back(k);
    return out;
}

std::optional<std::map<std::string, std::string>> HttpRemoteConfigClient::ParseValues(const std::string& json,
                                                                                     std::string* reason) {
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (reason) *reason = doc.is_discarded() ? "text that is not JSON" : "JSON that is not an object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : doc.items()) values[k] = ValueText(v);
    return values;
}

std::optional<std::int64_t> HttpRemoteConfigClient::RetryAfterMillis(const std::string& header, std::int64_t nowMs) {
    if (header.empty()) return std::nullopt;
    if (header.find_first_not_of("0123456789 ") == std::string::npos) {
        try {
            // Capped at seven days (604,800 seconds) before the multiplication, so "120" gives
            // 120,000 ms and a huge count cannot overflow. Text of spaces alone, or a number too
            // big for stoll, throws and gives none.
            return std::min<std::int64_t>(std::stoll(header), 7 * 24 * 3600) * 1000;
        } catch (...) {
            return std::nullopt;
        }
    }
    std::tm tm{};
    std::istringstream in(header);
    in.imbue(std::locale::classic());
    in >> std::get_time(&tm, "%a, %d %b %Y %H:%M:%S");
    if (in.fail()) return std::nullopt;
    // HTTP dates are in GMT, so timegm is needed; mktime would apply the local time zone.
    const std::int64_t at = std::int64_t(timegm(&tm)) * 1000;
    return std::max<std::int64_t>(0, at - nowMs);
}

}  // namespace zen
