#pragma once
// Where analytics events go. Every client keeps the events it was handed (reports, tests).
#include <string>
#include <vector>

#include "services/analytics/analytics_event.hpp"

namespace zen {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    /// Safe from any thread.
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) {}
    /// Off: events are dropped from here on.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) {}
    /// The session number stamped on later events.
    virtual void SetSessionCount(int count) {}
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }

protected:
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace zen
