#pragma once
// What a drive run hands back: the outcome, the analytics events of every launch in order, the
// snapshots taken by `dump`, and at the end the store, scene, clock and log as one JSON object.
#include <string>

#include <nlohmann/json.hpp>

namespace zen::app {

class DriveReport {
public:
    /// Moves the events the analytics client holds into the report (at each quit and at the end).
    void CollectAnalytics();
    /// The events collected so far plus those the client holds now.
    nlohmann::json AnalyticsSoFar() const;

    /// A snapshot of the running game: "prefs", "scene", "popups", "objects" (every active UI
    /// object: "path", "text", "active", "interactable", and "rect" [x, y, width, height] in window
    /// pixels from the top-left corner) and "analytics".
    nlohmann::json Snapshot() const;
    void AddDump(const std::string& name, nlohmann::json snapshot) { dumps_[name] = std::move(snapshot); }

    void Fail(int line, std::string message);
    bool ok() const { return !failed_; }
    int failedLine() const { return failedLine_; }
    const std::string& message() const { return message_; }

    /// The final object; `prefs` and `scene` as they were when the run ended.
    nlohmann::json ToJson(const nlohmann::json& prefs, const std::string& scene, double gameTime,
                          const std::string& clock, const nlohmann::json& log) const;

private:
    nlohmann::json analytics_ = nlohmann::json::array();
    nlohmann::json dumps_ = nlohmann::json::object();
    bool failed_ = false;
    int failedLine_ = 0;
    std::string message_;
};

}  // namespace zen::app
