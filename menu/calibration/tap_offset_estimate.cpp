/*
 * Reduces a set of tap offsets to one robust figure, taking medians first to reject outliers and
 * then again over what is left.
 */
#include "menu/calibration/tap_offset_estimate.hpp"

#include <algorithm>
#include <cmath>

namespace zen {

double TapOffsetEstimate::Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

TapOffsetEstimate TapOffsetEstimate::FromOffsets(std::vector<double> offsetsMs, double maxMs) {
    TapOffsetEstimate r;
    std::erase_if(offsetsMs, [](double x) { return !std::isfinite(x); });
    if (offsetsMs.empty()) return r;
    const double median = Median(offsetsMs);
    std::vector<double> deviations;
    deviations.reserve(offsetsMs.size());
    for (double x : offsetsMs) deviations.push_back(std::abs(x - median));
    r.deviationMs = Median(deviations);
    // Offsets 10, 11, 12 and 95 have median 11.5 and deviations 1.5, 0.5, 0.5 and 83.5, whose
    // median is 1. The floor raises that to 2, so the limit is 6: 95 is dropped and the result is
    // 11.
    const double limit = kOutlierDeviations * std::max(r.deviationMs, kMinDeviationMs);
    std::vector<double> kept;
    for (double x : offsetsMs)
        if (std::abs(x - median) <= limit) kept.push_back(x);
    r.ok = true;
    r.kept = static_cast<int>(kept.size());
    r.dropped = static_cast<int>(offsetsMs.size() - kept.size());
    r.offsetMs = std::clamp(Median(kept), -maxMs, maxMs);
    // The divisions need a non-empty list: the smallest deviation never exceeds the median
    // deviation, so at least one tap is kept.
    double mean = 0;
    for (double x : kept) mean += x;
    mean /= static_cast<double>(kept.size());
    double var = 0;
    for (double x : kept) var += (x - mean) * (x - mean);
    r.spreadMs = std::sqrt(var / static_cast<double>(kept.size()));
    return r;
}

}  // namespace zen
