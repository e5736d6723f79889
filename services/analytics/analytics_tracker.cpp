/*
 * Sends named events to one client shared by all trackers and derives two counters from saved
 * data. The counters build an event name from a number and send it through TrackingEvent; what
 * they have counted or reported lives in DataManager, not in the tracker.
 */
#include "services/analytics/analytics_tracker.hpp"
#include "services/analytics/local_analytics_client.hpp"

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "services/foundation/development.hpp"

namespace zen {

namespace {
std::unique_ptr<AnalyticsClient>& ClientSlot() {
    // Created at the first call, so the client is there whatever the order of static
    // initialisation.
    static std::unique_ptr<AnalyticsClient> client = std::make_unique<LocalAnalyticsClient>();
    return client;
}
}  // namespace

AnalyticsClient& AnalyticsTracker::Client() { return *ClientSlot(); }

void AnalyticsTracker::SetClient(std::unique_ptr<AnalyticsClient> client) {
    // Null is ignored, so Client() has an object to dereference. A replacement destroys the former
    // client, and references taken from Client() earlier become invalid.
    if (client) ClientSlot() = std::move(client);
}

void AnalyticsTracker::TrackingEvent(const std::string& eventName) { Client().LogEvent({eventName, {}}); }

void AnalyticsTracker::TrackingEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    Client().LogEvent({eventName, {{key, value}}});
}

void AnalyticsTracker::TrackingCountMatches() {
    // With 4 stored, this saves 5 and sends match_5.
    const int n = DataManager::GetInt(SaveTag::CountMatches, 0) + 1;
    DataManager::SetInt(SaveTag::CountMatches, n);
    const std::string name = "match_" + std::to_string(n);
    TrackingEvent(name);
    Development::Log(name);
}

void AnalyticsTracker::TrackingCountSongs() {
    int n = 0;
    for (const SongRecord& song : SongManager::Instance()->listSongsData)
        if (DataManager::GetBool(SaveTag::Key(SaveTag::CountSongs, song.id), false)) ++n;
    const std::string flag = SaveTag::Key(SaveTag::CountSongsTracking, n);
    // Each total is reported once: with three songs flagged, song_3 goes out on the first call,
    // and later calls stop here while the total stays at three.
    if (DataManager::GetBool(flag, false)) return;
    const std::string name = "song_" + std::to_string(n);
    TrackingEvent(name);
    DataManager::SetBool(flag, true);
    Development::Log(name);
}

}  // namespace zen
