#pragma once
// Beat times of steady music by dynamic programming over the onset strength: every beat is an
// onset, and consecutive beats lie about one period apart (the larger the deviation from the
// period, the higher its cost). Weak beats at the very start and end (silence, fades) are dropped.
#include <vector>

#include "platform/audio/analysis/onset_envelope.hpp"

namespace zen {

class BeatTracker {
public:
    /// How strongly the period is kept against the onsets (larger: steadier beats).
    static constexpr double kTightness = 100.0;

    /// Beat times in seconds, rising; empty when there are no onsets.
    static std::vector<double> Track(const OnsetEnvelope& envelope, double periodFrames);
};

}  // namespace zen
