/*
 * Turns each analytics event into one JSON line, appends it to a local file and, while uploading
 * is on, also puts it in the queue that a BatchUploader reads. Logging, user properties and
 * switching the upload on or off share one mutex, so an event never meets a queue without its
 * uploader. Those two are made and dropped as a pair: the queue comes first and goes last, because
 * the uploader works on it by reference.
 */
#include "services/analytics/local_analytics_client.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/storage/app_paths.hpp"
#include "services/analytics/installation_id.hpp"

namespace zen {

LocalAnalyticsClient::LocalAnalyticsClient(std::string path) : path_(std::move(path)) {}

LocalAnalyticsClient::~LocalAnalyticsClient() {
    uploader_.reset();  // before the queue it reads
    queue_.reset();
}

void LocalAnalyticsClient::EnableUpload(const std::filesystem::path& dataDir, BatchUploader::Options options) {
    std::lock_guard lock(mutex_);
    // An uploader left from an earlier call must stop before the next line destroys the queue it
    // uses.
    uploader_.reset();
    queue_ = std::make_unique<EventQueue>(dataDir / "analytics-queue.jsonl");
    uploader_ = std::make_unique<BatchUploader>(*queue_, std::move(options));
}

void LocalAnalyticsClient::DisableUpload() {
    std::lock_guard lock(mutex_);
    uploader_.reset();
    queue_.reset();
}

std::string LocalAnalyticsClient::Line(const AnalyticsEvent& event, const std::string& id, std::int64_t unixMillis,
                                       const std::string& installationId, int session,
                                       const std::map<std::string, std::string>& userProperties) {
    nlohmann::json line{{"id", id},
                        {"name", event.name},
                        {"params", event.ParamsJson()},
                        {"time", unixMillis},
                        {"installation_id", installationId},
                        {"session", session}};
    if (!userProperties.empty()) line["user_properties"] = userProperties;
    return line.dump();
}

void LocalAnalyticsClient::LogEvent(const AnalyticsEvent& event) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    // Kept in memory before the folder is known, so an event too early for any file is still in
    // sent_.
    sent_.push_back(event);
    std::filesystem::path file = path_;
    if (file.empty()) {
        const auto& dir = AppPaths::PersistentDataPath();
        if (dir.empty()) return;
        file = dir / "analytics.jsonl";
    }
    // Fetched once, then reused. The id sits beside the events file: with the path logs/a.jsonl it
    // is looked up in logs.
    if (installationId_.empty()) installationId_ = InstallationId::Get(file.parent_path());
    const std::string line = Line(event, InstallationId::NewRandomHex(), WallClock::NowUnixMillis(), installationId_,
                                  session_, userProperties_);
    // Done before the file is opened, so an unwritable events file doesn't hold up the upload.
    if (queue_ && queue_->Append(line)) uploader_->Notify();
    std::ofstream out(file, std::ios::app);
    if (!out) {
        if (!warned_) LogWarning("Analytics events cannot be written to " + file.string());
        warned_ = true;
        return;
    }
    out << line << '\n';
}

void LocalAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    userProperties_[name] = value;
}

}  // namespace zen
