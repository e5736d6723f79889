// Final mix stage: brings a render to a common loudness, then a look-ahead peak limiter keeps every
// sample below the ceiling so encoding never clips.
#pragma once

#include "tools/songgen/fluid_renderer.hpp"

namespace zen::tools {

class MasterBus {
public:
    static constexpr float kCeiling = 0.79f;  // about -2 dBFS: Vorbis overshoots transients by up to 1.5 dB

    // Scales to `targetRms` (whole-file RMS of both channels), limits peaks, fades the last
    // `fadeOutSeconds` to silence.
    static void Process(StereoBuffer& buffer, double targetRms, double fadeOutSeconds);
    static double Rms(const StereoBuffer& buffer);
};

}  // namespace zen::tools
