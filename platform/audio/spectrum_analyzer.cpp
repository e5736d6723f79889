#include "platform/audio/spectrum_analyzer.hpp"

#include <kiss_fftr.h>

#include <cmath>
#include <numbers>

namespace zen {

SpectrumAnalyzer::SpectrumAnalyzer() {
    fft_ = kiss_fftr_alloc(kWindow, 0, nullptr, nullptr);
    window_.resize(kWindow);
    // Four-term Blackman–Harris (periodic form, as suits an FFT frame); sidelobes at -92 dB keep
    // a loud bass line from leaking into the upper bins.
    const double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
    double sum = 0;
    for (int n = 0; n < kWindow; ++n) {
        double x = 2.0 * std::numbers::pi * n / kWindow;
        double w = a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x);
        window_[std::size_t(n)] = float(w);
        sum += w;
    }
    // A sine of amplitude A puts A * sum / 2 into its bin.
    scale_ = float(2.0 / sum);
    input_.resize(kWindow);
    spectrum_.resize(std::size_t(kWindow / 2 + 1) * 2);
}

SpectrumAnalyzer::~SpectrumAnalyzer() { kiss_fftr_free(fft_); }

void SpectrumAnalyzer::Analyze(std::span<const float> samples) {
    const std::size_t n = samples.size() < kWindow ? samples.size() : std::size_t(kWindow);
    const std::size_t pad = kWindow - n;
    const float* src = samples.data() + (samples.size() - n);
    for (std::size_t i = 0; i < pad; ++i) input_[i] = 0.f;
    for (std::size_t i = 0; i < n; ++i) input_[pad + i] = src[i] * window_[pad + i];
    auto* out = reinterpret_cast<kiss_fft_cpx*>(spectrum_.data());
    kiss_fftr(fft_, input_.data(), out);
    for (int k = 0; k < kBins; ++k) {
        float re = out[k].r, im = out[k].i;
        bins_[std::size_t(k)] = std::sqrt(re * re + im * im) * (k == 0 ? scale_ * 0.5f : scale_);
    }
}

}  // namespace zen
