// Turns a song description into an arrangement (drums, bass, pads, chords, lead, arpeggios) and derives
// the beat chart from the same events, so that every wall lands on a hit the player can hear.
#pragma once

#include "tools/songgen/score.hpp"
#include "tools/songgen/song_description.hpp"

namespace zen::tools {

class Composer {
public:
    // Shortest time between two chart beats, in seconds (kept a little above the game's 0.25 s floor so
    // that rounding to milliseconds can never bring two beats closer than that).
    static constexpr double kMinBeatGap = 0.27;

    // Deterministic: the same description always gives the same score. Throws std::runtime_error when
    // the description cannot give a valid chart (for example a structure too short for a fever section).
    static Score Compose(const SongDescription& description);
};

}  // namespace zen::tools
