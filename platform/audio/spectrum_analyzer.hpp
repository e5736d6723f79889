#pragma once
// Magnitude spectrum of a block of samples: 1024 equally wide bins from 0 to half the sample
// rate, Blackman–Harris window. A full-scale sine on a bin centre reads 1 in that bin.
#include <array>
#include <span>
#include <vector>

struct kiss_fftr_state;

namespace zen {

class SpectrumAnalyzer {
public:
    static constexpr int kBins = 1024;
    static constexpr int kWindow = 2 * kBins;  // samples analysed per refresh

    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    /// Analyses the last kWindow samples of `samples` (fewer are padded with silence in front).
    void Analyze(std::span<const float> samples);
    const std::array<float, kBins>& bins() const { return bins_; }

private:
    kiss_fftr_state* fft_ = nullptr;
    std::vector<float> window_;
    std::vector<float> input_;
    std::vector<float> spectrum_;  // kiss_fft_cpx pairs (re, im)
    float scale_ = 1.f;
    std::array<float, kBins> bins_{};
};

}  // namespace zen
