/*
 * Overwrites the oldest of 120 samples in a ring and works out averages and percentiles on demand
 * from the filled part.
 */
#include "presentation/developer_tools/frame_time_stats.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zen {

void FrameTimeStats::Add(float milliseconds) {
    ring_[next_] = milliseconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimeStats::Fps() const {
    if (count_ == 0) return 0;
    float sum = 0;
    for (std::size_t i = 0; i < count_; ++i) sum += ring_[i];
    return sum > 0 ? 1000.f * float(count_) / sum : 0;
}

float FrameTimeStats::PercentileMs(float p) const {
    if (count_ == 0) return 0;
    std::vector<float> v(ring_.begin(), ring_.begin() + std::ptrdiff_t(count_));
    // Ranks count from one: 120 samples at p 0.99 give ceil(118.8) = 119, so index 118; p 0 gives
    // rank 0, held at index 0.
    const std::size_t rank = std::size_t(std::ceil(std::clamp(p, 0.f, 1.f) * float(count_)));
    const std::size_t k = rank == 0 ? 0 : rank - 1;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

}  // namespace zen
