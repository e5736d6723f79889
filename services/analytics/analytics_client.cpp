/*
 * Keeps each event in memory and appends it as one JSON line to a local file that is opened anew
 * for every event.
 */
#include "services/analytics/analytics_client.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/storage/app_paths.hpp"

namespace zen {

void LocalAnalyticsClient::LogEvent(const AnalyticsEvent& event) {
    // Comes first, so sent() also holds events that never reach the file.
    sent_.push_back(event);
    std::filesystem::path file = path_;
    if (file.empty()) {
        const auto& dir = AppPaths::PersistentDataPath();
        if (dir.empty()) return;
        file = dir / "analytics.jsonl";
    }
    nlohmann::json line{{"name", event.name}, {"params", event.params}};
    std::ofstream out(file, std::ios::app);
    if (!out) {
        // Warns once per client; a later successful write does not rearm the warning.
        if (!warned_) LogWarning("Analytics events cannot be written to " + file.string());
        warned_ = true;
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace zen
