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
    int rate = sampleRate;
    const std::vector<float> signal = OnsetEnvelope::AnalysisSignal(interleaved, channels, sampleRate, &rate);
    std::function<void(double)> envProgress = [&](double p) {
        if (progress) progress(0.9 * p);
    };
    a.envelope = OnsetEnvelope::Compute(signal, rate, &envProgress);
    a.tempo = TempoEstimator::Estimate(a.envelope);
    if (a.tempo.bpm > 0) a.beats = BeatTracker::Track(a.envelope, a.tempo.periodFrames);
    a.form = SectionFinder::Find(a.envelope, a.beats);
    if (progress) progress(1.0);
    return a;
}

}  // namespace zen
