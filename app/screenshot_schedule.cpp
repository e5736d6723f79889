/*
 * Turns the option strings into a list of timed shots, then captures those that are due whenever
 * it is polled with the elapsed time.
 */
#include "app/screenshot_schedule.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/render/screenshot.hpp"

namespace zen::app {

bool ScreenshotSchedule::Parse(const std::vector<std::string>& entries, std::string* error) {
    for (const auto& s : entries) {
        const auto colon = s.find(':');
        try {
            if (colon == std::string::npos) throw std::invalid_argument(s);
            // The split is at the first colon: "2.5:a:b.png" gives 2.5 s and the file "a:b.png". A
            // number stod can't read throws into the catch below.
            shots_.push_back({std::stod(s.substr(0, colon)), s.substr(colon + 1)});
        } catch (...) {
            if (error) *error = "--screenshot-at needs SECONDS:FILE.png (got \"" + s + "\")";
            return false;
        }
    }
    return true;
}

void ScreenshotSchedule::CaptureDue(double secondsSinceStart) {
    for (auto& s : shots_)
        if (!s.done && secondsSinceStart >= s.t) {
            // Set before the capture, so a failed write is logged once and not retried on the next
            // poll.
            s.done = true;
            if (!Screenshot::Capture(s.file)) LogWarning("Screenshot " + s.file + " could not be written");
        }
}

}  // namespace zen::app
