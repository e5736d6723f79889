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

    /// A beat within this many periods of one of the two phases holds that phase.
    static constexpr double kPhaseTolerance = 0.15;
    /// Beats each phase must hold (four bars) before the two are weighed against each other.
    static constexpr int kMinPhaseBeats = 16;

    /// Beat times in seconds, rising; empty when there are no onsets.
    static std::vector<double> Track(const OnsetEnvelope& envelope, double periodFrames);

private:
    /// Music keeps the phase of its beat across sections, but where the off-beats carry the
    /// accents for a while the best path may jump half a beat and back. The phase whose beats
    /// stand most clearly above their off-beats (the mean log ratio over its beats) is kept,
    /// and the beats of the other phase move onto it.
    static void KeepOnePhase(std::vector<int>& path, const std::vector<double>& local, double period);
};

}  // namespace zen
