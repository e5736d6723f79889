#include "platform/audio/analysis/music_analyser.hpp"

#include <cmath>

#include "platform/audio/analysis/beat_tracker.hpp"

namespace zen {

MusicAnalysis MusicAnalyser::Analyse(std::span<const float> interleaved, int channels, int sampleRate,
                                     const std::function<void(double)>& progress) {
    MusicAnalysis a;
    if (channels <= 0 || sampleRate <= 0) return a;
    const std::size_t frames = interleaved.size() / channels;
    a.seconds = double(frames) / sampleRate;
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const float s = interleaved[i * channels + c];
            sum += std::isfinite(s) ? s : 0.0f;
        }
        mono[i] = static_cast<float>(sum / channels);
    }
    std::function<void(double)> envProgress = [&](double p) {
        if (progress) progress(0.9 * p);
    };
    a.envelope = OnsetEnvelope::Compute(mono, sampleRate, &envProgress);
    a.tempo = TempoEstimator::Estimate(a.envelope);
    if (a.tempo.bpm > 0) a.beats = BeatTracker::Track(a.envelope, a.tempo.periodFrames);
    a.form = SectionFinder::Find(a.envelope, a.beats);
    if (progress) progress(1.0);
    return a;
}

}  // namespace zen
