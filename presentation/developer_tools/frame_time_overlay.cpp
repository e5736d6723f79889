/*
 * Feeds each frame's unscaled duration into a rolling window and rewrites one label from it on
 * every tenth update. Tap latencies reach the same text through a static window shared by all
 * instances.
 */
#include "presentation/developer_tools/frame_time_overlay.hpp"

#include <cstdio>
#include <string>

#include "platform/core/time.hpp"
#include "platform/ui/label.hpp"

namespace zen {

std::string FrameTimeOverlay::Describe(const FrameTimeStats& stats, const FrameTimeStats* tapLatency) {
    char buf[160];
    int n = std::snprintf(buf, sizeof buf, "%.0f fps  median %.1f ms  p99 %.1f ms", double(stats.Fps()),
                          double(stats.MedianMs()), double(stats.P99Ms()));
    // Appends only if the first line fitted: snprintf returns the length it wanted, so an n of 160
    // or more would point past the buffer.
    if (tapLatency && tapLatency->count() > 0 && n > 0 && n < static_cast<int>(sizeof buf))
        std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "\ntap %.1f / %.1f ms",
                      double(tapLatency->MedianMs()), double(tapLatency->P99Ms()));
    return buf;
}

void FrameTimeOverlay::Update() {
    stats_.Add(Time::unscaledDeltaTime() * 1000.f);
    // Six refreshes a second are enough to read and keep the text cheap.
    if (++sinceRefresh_ < 10) return;
    sinceRefresh_ = 0;
    if (fpsText) fpsText->SetText(Describe(stats_, &tapLatency_));
}

}  // namespace zen
