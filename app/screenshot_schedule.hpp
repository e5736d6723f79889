#pragma once
// Screenshots taken at given game times, from repeatable SECONDS:FILE.png options.
#include <string>
#include <vector>

namespace zen::app {

class ScreenshotSchedule {
public:
    /// False with a message naming the bad entry.
    bool Parse(const std::vector<std::string>& entries, std::string* error);
    bool empty() const { return shots_.empty(); }
    /// Captures every shot whose time (seconds since the run began) has come.
    void CaptureDue(double secondsSinceStart);

private:
    struct Shot {
        double t;
        std::string file;
        bool done = false;
    };
    std::vector<Shot> shots_;
};

}  // namespace zen::app
