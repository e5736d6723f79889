#pragma once
// The onset strength of a piece of music: log spectral flux over log-spaced bands at a 10 ms hop,
// with the per-frame loudness and the low-band flux that bar and section finding read.
#include <functional>
#include <span>
#include <vector>

namespace zen {

class OnsetEnvelope {
public:
    static constexpr double kFrameRate = 100.0;  // frames per second (10 ms hop)
    /// Input at twice this rate or more is analysed at a whole fraction of its rate, from 22.05 kHz.
    static constexpr int kAnalysisRate = 22050;

    /// Analyses mono samples at `sampleRate` (any rate from 8 kHz up). Samples that are not finite
    /// count as silence. `progress` (optional) is called with 0..1 as frames are done.
    static OnsetEnvelope Compute(std::span<const float> mono, int sampleRate,
                                 const std::function<void(double)>* progress = nullptr);

    /// Onset strength per frame: positive log-band flux, local mean removed, clipped at 0 and
    /// scaled to unit standard deviation (all zero for silence).
    std::vector<float> strength;
    /// Positive flux of the bands below 200 Hz (kick drums and bass), same scale rules.
    std::vector<float> lowStrength;
    /// Loudness per frame: RMS of the frame's samples.
    std::vector<float> rms;
    /// Mean log energy of 8 coarse bands per frame (frame-major), for timbre changes.
    std::vector<float> timbre;
    static constexpr int kTimbreBands = 8;
    /// Seconds at the centre of frame i: i / kFrameRate + offset (a constant analysis delay
    /// already taken out).
    double offsetSeconds = 0;
    /// RMS of the whole input.
    double overallRms = 0;

    double TimeOf(double frame) const { return frame / kFrameRate + offsetSeconds; }
    std::size_t Frames() const { return strength.size(); }
};

}  // namespace zen
