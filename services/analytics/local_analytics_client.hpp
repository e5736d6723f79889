#pragma once
// The game's analytics client. Every event is appended, with its id, time, installation id and
// session number, as one JSON line to "analytics.jsonl" in the persistent data folder; when an
// upload address is set, the same line also joins a persisted queue ("analytics-queue.jsonl")
// that a BatchUploader sends to the server. Collection switched off drops events entirely.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/analytics/analytics_client.hpp"
#include "services/analytics/batch_uploader.hpp"
#include "services/analytics/event_queue.hpp"

namespace zen {

class LocalAnalyticsClient : public AnalyticsClient {
public:
    /// Empty path: "analytics.jsonl" in the persistent data folder at the time of each event.
    explicit LocalAnalyticsClient(std::string path = {});
    ~LocalAnalyticsClient() override;

    /// Starts uploading to `options.url` from a queue file in `dataDir`.
    void EnableUpload(const std::filesystem::path& dataDir, BatchUploader::Options options);
    /// Stops uploading; events already queued stay in the queue file for a later launch.
    void DisableUpload();

    void LogEvent(const AnalyticsEvent& event) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetSessionCount(int count) override { session_ = count; }
    bool collectionEnabled() const { return enabled_; }

    EventQueue* queue() { return queue_.get(); }
    BatchUploader* uploader() { return uploader_.get(); }

    /// The line written for an event (id and time given).
    static std::string Line(const AnalyticsEvent& event, const std::string& id, std::int64_t unixMillis,
                            const std::string& installationId, int session,
                            const std::map<std::string, std::string>& userProperties);

private:
    std::string path_;
    std::mutex mutex_;
    bool warned_ = false;
    std::atomic<bool> enabled_{true};
    std::atomic<int> session_{0};
    std::string installationId_;
    std::map<std::string, std::string> userProperties_;
    std::unique_ptr<EventQueue> queue_;
    std::unique_ptr<BatchUploader> uploader_;
};

}  // namespace zen
