#include "presentation/developer_tools/frame_time_overlay.hpp"

#include <cstdio>
#include <string>

#include "platform/core/time.hpp"
#include "platform/ui/label.hpp"

namespace zen {

std::string FrameTimeOverlay::Describe(const FrameTimeStats& stats) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.0f fps  median %.1f ms  p99 %.1f ms", double(stats.Fps()),
                  double(stats.MedianMs()), double(stats.P99Ms()));
    return buf;
}

void FrameTimeOverlay::Update() {
    stats_.Add(Time::unscaledDeltaTime() * 1000.f);
    // Six refreshes a second are enough to read and keep the text cheap.
    if (++sinceRefresh_ < 10) return;
    sinceRefresh_ = 0;
    if (fpsText) fpsText->SetText(Describe(stats_));
}

}  // namespace zen
