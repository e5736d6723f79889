#pragma once
// The frame-time overlay of the developer tools: one line in the top-left corner with the frames
// per second and the median and 99th-percentile frame times of the last 120 frames, and, once taps
// were shown, the median and 99th percentile of the time from a tap to the picture showing it.
#include "platform/core/component.hpp"
#include "presentation/developer_tools/frame_time_stats.hpp"

namespace zen {

class Label;

class FrameTimeOverlay : public Component {
public:
    /// The line it writes to (set by the builder).
    Label* fpsText = nullptr;

    void Update() override;
    const FrameTimeStats& stats() const { return stats_; }
    /// The text shown for the current figures (and the tap latencies when there are any).
    static std::string Describe(const FrameTimeStats& stats, const FrameTimeStats* tapLatency = nullptr);
    /// The window loop reports each tap's time to picture here (milliseconds).
    static void ReportTapLatency(float milliseconds) { tapLatency_.Add(milliseconds); }
    static const FrameTimeStats& tapLatency() { return tapLatency_; }

private:
    FrameTimeStats stats_;
    static inline FrameTimeStats tapLatency_;
    int sinceRefresh_ = 0;
};

}  // namespace zen
