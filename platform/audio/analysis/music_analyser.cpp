/*
 * Runs the analysis stages in order of dependence: the envelope gives the tempo, its period guides
 * the beat tracking, and envelope and beats together give the form.
 */
#include "platform/audio/analysis/music_analyser.hpp"

#include "platform/audio/analysis/analysis_signal.hpp"
#include "platform/audio/analysis/beat_tracker.hpp"

namespace zen {

MusicAnalysis MusicAnalyser::Analyse(std::span<const float> interleaved, int channels, int sampleRate,
                                     const std::function<void(double)>& progress) {
    if (channels <= 0 || sampleRate <= 0) return {};
    AnalysisSignal signal(channels, sampleRate, OnsetEnvelope::kAnalysisRate);
    signal.Add(interleaved);
    // Integer division drops an incomplete last frame; 96000 stereo samples at 48000 Hz give 1.0.
    const double seconds = double(interleaved.size() / channels) / sampleRate;
    const int rate = signal.rate();
    return AnalyseSignal(signal.Finish(), rate, seconds, progress);
}

MusicAnalysis MusicAnalyser::AnalyseSignal(std::span<const float> signal, int rate, double seconds,
                                           const std::function<void(double)>& progress) {
    MusicAnalysis a;
    if (rate <= 0) return a;
    a.seconds = seconds;
    // Leaves the last tenth for the later stages: 0.5 is passed on as 0.45.
    std::function<void(double)> envProgress = [&](double p) {
        if (progress) progress(0.9 * p);
    };
    a.envelope = OnsetEnvelope::Compute(signal, rate, &envProgress);
    a.tempo = TempoEstimator::Estimate(a.envelope);
    // Without a tempo the beats stay empty, and the form then has no bars.
    if (a.tempo.bpm > 0) a.beats = BeatTracker::Track(a.envelope, a.tempo.periodFrames);
    a.form = SectionFinder::Find(a.envelope, a.beats);
    if (progress) progress(1.0);
    return a;
}

}  // namespace zen
