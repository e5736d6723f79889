#pragma once
// Turns a player's calibration taps into an input offset: the median of the taps' offsets from
// their clicks, after dropping taps further than three median absolute deviations from the median
// (a missed beat or a double tap must not move the result).
#include <vector>

namespace zen {

struct TapOffsetEstimate {
    static constexpr double kOutlierDeviations = 3;
    /// Deviations smaller than this (milliseconds) count as this much, so a player tapping
    /// almost identically every time does not see the taps a few milliseconds off dropped.
    static constexpr double kMinDeviationMs = 2;

    bool ok = false;        // at least one tap
    double offsetMs = 0;    // median of the kept taps, within ±maxMs
    double spreadMs = 0;    // standard deviation of the kept taps around their mean
    double deviationMs = 0; // median absolute deviation of all taps
    int kept = 0;
    int dropped = 0;

    /// `offsetsMs`: each tap's time minus the time of its click, milliseconds, in any order.
    static TapOffsetEstimate FromOffsets(std::vector<double> offsetsMs, double maxMs);
    static double Median(std::vector<double> values);
};

}  // namespace zen
