/*
 * Turns each attribution call into a JSON event in a persisted queue, which a BatchUploader posts
 * once Init has supplied the key. The queue exists from construction on, so calls are accepted
 * before Init, but their events carry an empty app id and installation id. Init therefore belongs
 * before the first tracking call.
 */
#include "services/attribution/http_attribution_client.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/wall_clock.hpp"
#include "services/analytics/installation_id.hpp"

namespace zen {

HttpAttributionClient::HttpAttributionClient(std::filesystem::path dataDir, std::string url,
                                             BatchUploader::Options upload)
    : dataDir_(std::move(dataDir)), url_(std::move(url)), upload_(std::move(upload)) {
    queue_ = std::make_unique<EventQueue>(dataDir_ / "attribution-queue.jsonl");
}

// The uploader goes first because it uses the queue by reference.
HttpAttributionClient::~HttpAttributionClient() { uploader_.reset(); }

void HttpAttributionClient::Init(const std::string& devKey, const std::string& appId, const std::string&) {
    appId_ = appId;
    installationId_ = InstallationId::Get(dataDir_);
    // A repeated Init refreshes the ids above but keeps the running uploader, and with it the key
    // of the first call.
    if (url_.empty() || uploader_) return;
    // Works on a copy, so the key header is never added to upload_ itself.
    BatchUploader::Options o = upload_;
    o.url = url_;
    o.label = "Attribution";
    o.headers.emplace_back("X-Dev-Key", devKey);
    uploader_ = std::make_unique<BatchUploader>(*queue_, std::move(o));
}

void HttpAttributionClient::Queue(const std::string& kind, const std::string& name,
                                  const std::map<std::string, std::string>& values) {
    nlohmann::json e{{"id", InstallationId::NewRandomHex()},
                     {"kind", kind},
                     {"name", name},
                     {"values", values},
                     {"app_id", appId_},
                     {"installation_id", installationId_},
                     {"time", WallClock::NowUnixMillis()}};
    // Notifies only after a successful append, when there is something new to send.
    if (queue_->Append(e.dump()) && uploader_) uploader_->Notify();
}

void HttpAttributionClient::GetConversionData(const std::string& label) { Queue("conversion_data", label, {}); }
void HttpAttributionClient::TrackAppLaunch() { Queue("launch", "launch", {}); }
void HttpAttributionClient::TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    Queue("event", eventName, values);
}

}  // namespace zen
