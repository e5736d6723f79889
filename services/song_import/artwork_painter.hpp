#pragma once
// The artwork disc of an imported song: rings from the centre outwards, one per phrase, each in a
// hue from that stretch of music's spectral balance (dark, bass-heavy music blue, bright music
// warm), brighter where it is louder.
#include "platform/audio/analysis/music_analyser.hpp"
#include "platform/render/png_io.hpp"

namespace zen {

class ArtworkPainter {
public:
    static constexpr int kSize = 256;
    static RgbaImage Paint(const MusicAnalysis& analysis);
};

}  // namespace zen
