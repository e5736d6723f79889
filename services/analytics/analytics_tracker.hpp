#pragma once
// The one way the game sends analytics: events with no parameter or with one text parameter,
// handed unchanged to the analytics client, plus the match and distinct-song counters.
#include <memory>
#include <string>

#include "services/analytics/local_analytics_client.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class AnalyticsTracker : public SingletonMono<AnalyticsTracker> {
public:
    void TrackingEvent(const std::string& eventName);
    void TrackingEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void TrackingCountMatches();
    void TrackingCountSongs();

    /// The client every tracker sends to (the local JSON-lines client unless replaced).
    static AnalyticsClient& Client();
    static void SetClient(std::unique_ptr<AnalyticsClient> client);
};

}  // namespace zen
