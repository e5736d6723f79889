#pragma once
// The level a channel sounds at: the RMS of its clip around the audible position times its
// volume, as 0..1 and in dB full scale.
#include <memory>

namespace zen {

class AudioClip;

class ChannelLevel {
public:
    /// RMS over `frames` frames of every channel of the clip starting at `seconds` (0 outside).
    static float Rms(const AudioClip& clip, double seconds, int frames = 2048);
    /// -inf for silence.
    static float Dbfs(float rms);
    /// A meter's fill for a level: -60 dB and below empty, 0 dB full.
    static float MeterFill(float rms);
};

}  // namespace zen
