#pragma once
// Attribution over HTTP, on the analytics transport: each call becomes an event in a persisted
// queue ("attribution-queue.jsonl" in the data folder) that a BatchUploader posts to the address,
// with the developer key in the "X-Dev-Key" header. Without an address the events are only kept
// in the queue file.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/analytics/batch_uploader.hpp"
#include "services/analytics/event_queue.hpp"
#include "services/attribution/attribution_client.hpp"

namespace zen {

class HttpAttributionClient : public AttributionClient {
public:
    HttpAttributionClient(std::filesystem::path dataDir, std::string url, BatchUploader::Options upload = {});
    ~HttpAttributionClient() override;

    void Init(const std::string& devKey, const std::string& appId, const std::string& callbackObject) override;
    void GetConversionData(const std::string& label) override;
    void TrackAppLaunch() override;
    void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;

    EventQueue& queue() { return *queue_; }
    BatchUploader* uploader() { return uploader_.get(); }

private:
    void Queue(const std::string& kind, const std::string& name, const std::map<std::string, std::string>& values);

    std::filesystem::path dataDir_;
    std::string url_;
    BatchUploader::Options upload_;
    std::string appId_;
    std::string installationId_;
    std::unique_ptr<EventQueue> queue_;
    std::unique_ptr<BatchUploader> uploader_;
};

}  // namespace zen
