#pragma once
// The frame-time overlay of the developer tools: one line in the top-left corner with the frames
// per second and the median and 99th-percentile frame times of the last 120 frames.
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
    /// The text shown for the current figures.
    static std::string Describe(const FrameTimeStats& stats);

private:
    FrameTimeStats stats_;
    int sinceRefresh_ = 0;
};

}  // namespace zen
