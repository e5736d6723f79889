#include "platform/audio/analysis/analysis_signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zen {

AnalysisSignal::AnalysisSignal(int channels, int sampleRate, int analysisRate)
    : channels_(std::max(1, channels)),
      factor_(std::max(1, analysisRate > 0 ? sampleRate / analysisRate : 1)),
      rate_(sampleRate / factor_) {
    if (factor_ < 2) return;
    // A centred windowed-sinc low-pass at 0.45 of the new Nyquist frequency: nothing is delayed.
    const double cutoff = 0.45 / factor_;  // of the input rate
    taps_.resize(kHalfTaps + 1);
    double sum = 0;
    for (int k = 0; k <= kHalfTaps; ++k) {
        const double sinc = k == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * k) / (std::numbers::pi * k);
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * k / (kHalfTaps + 1)) +
                         0.08 * std::cos(2 * std::numbers::pi * k / (kHalfTaps + 1));  // Blackman
        taps_[k] = static_cast<float>(sinc * w);
        sum += (k == 0 ? 1 : 2) * sinc * w;
    }
    for (auto& v : taps_) v = static_cast<float>(v / sum);
    pending_.assign(kHalfTaps, 0.0f);
}

void AnalysisSignal::Add(std::span<const float> interleaved) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels_);
    std::vector<float>& to = factor_ < 2 ? out_ : pending_;
    const std::size_t at = to.size();
    to.resize(at + frames);
    float* mono = to.data() + at;
    const float* x = interleaved.data();
    const auto finite = [](float s) { return std::isfinite(s) ? s : 0.0f; };
    // The channels' mean, summed in double (for two channels the halving is exact).
    if (channels_ == 2) {
        for (std::size_t i = 0; i < frames; ++i)
            mono[i] = static_cast<float>((double(finite(x[2 * i])) + double(finite(x[2 * i + 1]))) * 0.5);
    } else {
        for (std::size_t i = 0; i < frames; ++i) {
            double sum = 0;
            for (int c = 0; c < channels_; ++c) sum += finite(x[i * channels_ + c]);
            mono[i] = static_cast<float>(sum / channels_);
        }
    }
    length_ += static_cast<std::int64_t>(frames);
    // Output j needs the input up to j * factor + kHalfTaps.
    if (factor_ >= 2 && length_ > kHalfTaps) Filter(static_cast<std::size_t>((length_ - kHalfTaps - 1) / factor_ + 1));
}

void AnalysisSignal::Filter(std::size_t upTo) {
    constexpr std::size_t kBatch = 4096;
    acc_.resize(kBatch);
    while (next_ < upTo) {
        const std::size_t count = std::min(kBatch, upTo - next_);
        const float* centre = pending_.data() + (static_cast<long long>(next_) * factor_ - base_);
        const std::size_t f = static_cast<std::size_t>(factor_);
        float* acc = acc_.data();
        // Tap by tap over the batch: each output adds its taps in the same order as one at a time
        // would, but the outputs' sums run side by side.
        const float middle = taps_[0];
        for (std::size_t j = 0; j < count; ++j) acc[j] = middle * centre[j * f];
        for (int k = 1; k <= kHalfTaps; ++k) {
            const float w = taps_[k];
            const float* before = centre - k;
            const float* after = centre + k;
            for (std::size_t j = 0; j < count; ++j) acc[j] += w * (before[j * f] + after[j * f]);
        }
        out_.insert(out_.end(), acc, acc + count);
        next_ += count;
    }
    // Input before the next output's first tap is done with; dropped once it is most of the buffer.
    const long long done = static_cast<long long>(next_) * factor_ - kHalfTaps - base_;
    if (done > 0 && static_cast<std::size_t>(done) * 2 > pending_.size()) {
        pending_.erase(pending_.begin(), pending_.begin() + done);
        base_ += done;
    }
}

std::vector<float> AnalysisSignal::Finish() {
    if (factor_ >= 2) {
        // Silence after the end, for the last outputs' taps.
        pending_.insert(pending_.end(), static_cast<std::size_t>(kHalfTaps + factor_), 0.0f);
        Filter(static_cast<std::size_t>((length_ + factor_ - 1) / factor_));
        pending_.assign(kHalfTaps, 0.0f);
        base_ = -kHalfTaps;
    }
    length_ = 0;
    next_ = 0;
    return std::exchange(out_, {});
}

}  // namespace zen
