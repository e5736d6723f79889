#pragma once
// The tempo of steady music from its onset strength: autocorrelation summed over a comb of
// multiples, then a choice between the candidate and its double or half by where the onsets fall.
#include <vector>

#include "platform/audio/analysis/onset_envelope.hpp"

namespace zen {

struct TempoEstimate {
    double bpm = 0;          // beats per minute, within [kMinBpm, kMaxBpm]; 0 when none is found
    double periodFrames = 0; // onset frames per beat (fractional)
    double confidence = 0;   // 0..1: how much the best period stands above the others
};

class TempoEstimator {
public:
    static constexpr double kMinBpm = 60.0;
    static constexpr double kMaxBpm = 200.0;

    static TempoEstimate Estimate(const OnsetEnvelope& envelope);

    /// Mean onset strength at the beats of a grid with this period (best phase) and at the points
    /// half-way between them; their ratio tells whether the faster tempo carries onsets too.
    static void GridStrength(const std::vector<float>& strength, double periodFrames, double& onBeat,
                             double& between);
};

}  // namespace zen
