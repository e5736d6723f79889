#pragma once
// Everything the chart maker needs to know about a piece of music, from its samples: onset
// strength, tempo, beat times and form.
#include <functional>
#include <span>
#include <vector>

#include "platform/audio/analysis/onset_envelope.hpp"
#include "platform/audio/analysis/section_finder.hpp"
#include "platform/audio/analysis/tempo_estimator.hpp"

namespace zen {

struct MusicAnalysis {
    double seconds = 0;           // length of the input
    TempoEstimate tempo;
    std::vector<double> beats;    // seconds, rising
    MusicForm form;
    OnsetEnvelope envelope;
};

class MusicAnalyser {
public:
    /// Interleaved samples of any channel count; `progress` gets 0..1.
    static MusicAnalysis Analyse(std::span<const float> interleaved, int channels, int sampleRate,
                                 const std::function<void(double)>& progress = {});
    /// The same from a song's analysis signal (AnalysisSignal at OnsetEnvelope::kAnalysisRate,
    /// at `rate`), for music analysed as it is decoded; `seconds`: the song's length.
    static MusicAnalysis AnalyseSignal(std::span<const float> signal, int rate, double seconds,
                                       const std::function<void(double)>& progress = {});
};

}  // namespace zen
