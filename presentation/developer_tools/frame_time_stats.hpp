#pragma once
// The last 120 frame times and what a tuner reads from them: frames per second, median and 99th
// percentile, in milliseconds.
#include <array>
#include <cstddef>

namespace zen {

class FrameTimeStats {
public:
    static constexpr std::size_t kFrames = 120;

    void Add(float milliseconds);
    std::size_t count() const { return count_; }
    /// Frames per second over the kept frames (0 when none).
    float Fps() const;
    float MedianMs() const { return PercentileMs(0.5f); }
    float P99Ms() const { return PercentileMs(0.99f); }
    /// Nearest-rank percentile of the kept frames, `p` in 0..1 (0 when none).
    float PercentileMs(float p) const;

private:
    std::array<float, kFrames> ring_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zen
