#pragma once
// The signal a piece of music is analysed on, built as its samples arrive: the mean of the
// channels (samples that are not finite count as silence), and from twice the analysis rate up a
// whole fraction of the rate, low-passed first. Only a few thousand samples are held besides the
// signal itself, so a song never needs a full-rate mono copy.
#include <cstdint>
#include <span>
#include <vector>

namespace zen {

class AnalysisSignal {
public:
    /// Input rates from 2 × `analysisRate` up are reduced to rate / (rate / analysisRate).
    AnalysisSignal(int channels, int sampleRate, int analysisRate);

    /// Adds interleaved samples (whole frames) of the channel count given.
    void Add(std::span<const float> interleaved);
    /// The signal of everything added; the builder is empty afterwards.
    std::vector<float> Finish();

    int rate() const { return rate_; }
    std::int64_t framesAdded() const { return length_; }

private:
    static constexpr int kHalfTaps = 16;
    void Filter(std::size_t upTo);

    int channels_, factor_, rate_;
    std::vector<float> taps_;       // symmetric: taps_[k] weighs the samples k before and after
    std::vector<float> pending_;    // mono input from sample base_ on (samples before 0 are zero)
    long long base_ = -kHalfTaps;
    std::int64_t length_ = 0;       // input frames added
    std::size_t next_ = 0;          // the next output sample to compute
    std::vector<float> out_, acc_;
};

}  // namespace zen
