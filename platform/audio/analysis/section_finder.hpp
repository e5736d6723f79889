#pragma once
// The form of a piece over its beats: bars of four beats (with the downbeat found from the low
// band), phrases of 4 to 8 bars split where the sound changes most, and the most energetic
// stretch of 8 to 16 bars.
#include <vector>

#include "platform/audio/analysis/onset_envelope.hpp"

namespace zen {

struct MusicForm {
    int downbeat = 0;                 // index of the first beat that starts a bar
    std::vector<int> barStarts;       // beat index of each bar's first beat
    std::vector<double> barEnergy;    // mean RMS of each bar
    std::vector<int> phraseStarts;    // bar index where each phrase starts (the first is 0)
    int peakFirstBar = -1;            // the most energetic stretch: first bar, -1 when too short
    int peakBars = 0;                 // and its length in bars (8..16)
};

class SectionFinder {
public:
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kMinPhraseBars = 4;
    static constexpr int kMaxPhraseBars = 8;

    static MusicForm Find(const OnsetEnvelope& envelope, const std::vector<double>& beats);
};

}  // namespace zen
