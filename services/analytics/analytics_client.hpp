#pragma once
// Where analytics events go. The local client appends one JSON object per event to
// "analytics.jsonl" in the persistent data folder; every client keeps the events it was handed.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zen {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }

protected:
    std::vector<AnalyticsEvent> sent_;
};

/// Appends JSON lines to a file; the file is opened per event, so nothing is lost on a crash.
class LocalAnalyticsClient : public AnalyticsClient {
public:
    /// Empty path: "analytics.jsonl" in the persistent data folder at the time of each event.
    explicit LocalAnalyticsClient(std::string path = {}) : path_(std::move(path)) {}
    void LogEvent(const AnalyticsEvent& event) override;

private:
    std::string path_;
    bool warned_ = false;
};

}  // namespace zen
