#pragma once
// Turns the analysis of a song into a beat chart in the shipped format: one wall per beat at the
// difficulty's density, colour changes at phrase starts, opposite/centre/fly-in walls opening the
// phrases, a fever section over the most energetic bars and, on long songs, a boss section.
#include <string>
#include <vector>

#include "platform/audio/analysis/music_analyser.hpp"

namespace zen {

enum class ImportDifficulty { easy, normal, hard };

struct ComposedBeat {
    double time = 0;  // seconds of song time
    int type = 0;     // TypeTile value
    int key = 0;      // TypeKeyBeat value
};

class ChartComposer {
public:
    static constexpr double kMinSpacing = 0.27;     // seconds between two walls, never less
    static constexpr double kBossMinSeconds = 150;  // songs longer than this get a boss section
    static constexpr double kStrongOffBeat = 0.5;   // hard: an off-beat this strong (share of the median beat) gets a wall

    static std::vector<ComposedBeat> Compose(const MusicAnalysis& analysis, ImportDifficulty difficulty);
    /// The chart text: header line, one tab-separated line per beat, no line feed after the last.
    static std::string Format(const std::vector<ComposedBeat>& beats);
};

}  // namespace zen
