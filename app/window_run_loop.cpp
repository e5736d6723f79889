#include "app/window_run_loop.hpp"

#include <algorithm>
#include <cstdio>

#include "app/runtime.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/monotonic_clock.hpp"
#include "platform/render/render_host.hpp"
#include "presentation/developer_tools/frame_time_overlay.hpp"

namespace zen::app {

namespace {
/// Nearest-rank percentile (q in 0..1) of a copy of v; 0 when empty.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}
// Input is read this long before the frame is due, on top of the expected work.
constexpr double kInputMargin = 0.001;
// Recent frames that decide the work estimate.
constexpr std::size_t kEstimateFrames = 60;
}  // namespace

WindowRunLoop::WindowRunLoop(Runtime& rt) : rt_(rt) {}

double WindowRunLoop::WorkEstimate() const {
    if (workMs_.empty()) return 0.004;
    const std::size_t n = std::min(workMs_.size(), kEstimateFrames);
    std::vector<double> recent(workMs_.end() - static_cast<std::ptrdiff_t>(n), workMs_.end());
    return Percentile(std::move(recent), 0.9) / 1000.0;
}

int WindowRunLoop::Run() {
    const double period = static_cast<double>(rt_.frameTime());
    RenderHost* host = rt_.renderHost();
    double last = MonotonicClock::Now();
    double due = last + period;  // when the next frame should be on screen
    lastPresented_ = 0;
    while (!rt_.engine().quitRequested()) {
        // Wait for the latest moment that still leaves time for the frame's work, taking events
        // as they come; then the frame reads them all.
        const double wake = due - WorkEstimate() - kInputMargin;
        if (host ? !host->PumpEventsUntil(wake) : false) break;
        const double now = MonotonicClock::Now();
        const float dt = static_cast<float>(now - last);
        last = now;
        if (beforeFrame) beforeFrame(dt);
        rt_.engine().Step(dt, now);
        const double presented = MonotonicClock::Now();
        workMs_.push_back((presented - now) * 1000.0);
        if (lastPresented_ > 0) intervalMs_.push_back((presented - lastPresented_) * 1000.0);
        lastPresented_ = presented;
        if (afterFrame && !afterFrame()) break;
        due += period;
        // Behind (a stall, a slow frame): aim at the next whole period from now, not a burst.
        if (due < presented) due = presented + period;
    }
    rt_.engine().SendApplicationQuit();
    return 0;
}

void WindowRunLoop::TapShown(double tapAt) {
    if (lastPresented_ <= 0 || tapAt > lastPresented_) return;
    const double ms = (lastPresented_ - tapAt) * 1000.0;
    tapLatencyMs_.push_back(ms);
    FrameTimeOverlay::ReportTapLatency(static_cast<float>(ms));
}

std::vector<std::string> WindowRunLoop::Report() const {
    std::vector<std::string> out;
    char line[200];
    if (!workMs_.empty()) {
        // Work inside a frame: update, physics, drawing and present.
        std::snprintf(line, sizeof line, "Frame time: median %.2f ms, p99 %.2f ms over %zu frames",
                      Percentile(workMs_, 0.5), Percentile(workMs_, 0.99), workMs_.size());
        out.emplace_back(line);
    }
    if (!intervalMs_.empty()) {
        // What a player feels: the time between two pictures.
        const auto over = std::count_if(intervalMs_.begin(), intervalMs_.end(), [](double v) { return v > 20.0; });
        std::snprintf(line, sizeof line, "Frame interval: median %.2f ms, p99 %.2f ms, %td above 20 ms over %zu intervals",
                      Percentile(intervalMs_, 0.5), Percentile(intervalMs_, 0.99), over, intervalMs_.size());
        out.emplace_back(line);
    }
    if (!tapLatencyMs_.empty()) {
        std::snprintf(line, sizeof line, "Tap to picture: median %.2f ms, p99 %.2f ms over %zu taps",
                      Percentile(tapLatencyMs_, 0.5), Percentile(tapLatencyMs_, 0.99), tapLatencyMs_.size());
        out.emplace_back(line);
    }
    return out;
}

void WindowRunLoop::LogReport() const {
    for (const std::string& l : Report()) LogInfo(l);
}

}  // namespace zen::app
