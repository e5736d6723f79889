// The spectrum the audio-reactive scenery reads: bin placement, scale and window leakage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/spectrum_analyzer.hpp"

namespace zen::test {
namespace {

std::vector<float> Sine(double hz, float amplitude, int n = SpectrumAnalyzer::kWindow) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s[std::size_t(i)] = amplitude * float(std::sin(2 * std::numbers::pi * hz * i / 48000.0));
    return s;
}

int Peak(const std::array<float, SpectrumAnalyzer::kBins>& b) {
    return int(std::max_element(b.begin(), b.end()) - b.begin());
}

TEST(SpectrumAnalyzer, SineLandsInItsBinAtItsAmplitudeWithLittleLeakage) {
    SpectrumAnalyzer a;
    const double binHz = 48000.0 / SpectrumAnalyzer::kWindow;
    struct Case {
        double bin;  // frequency in bins; half a bin off loses 0.8 dB (the window's scalloping)
        float amplitude;
        float peakAtLeast, peakAtMost;
    };
    for (Case c : {Case{4, 1.f, 0.99f, 1.01f}, Case{20, 0.5f, 0.495f, 0.505f}, Case{700, 0.25f, 0.2475f, 0.2525f},
                   Case{20.5, 1.f, 0.89f, 0.93f}}) {
        SCOPED_TRACE(c.bin);
        a.Analyze(Sine(c.bin * binHz, c.amplitude));
        const auto& b = a.bins();
        int peak = Peak(b);
        EXPECT_EQ(peak, int(c.bin));
        EXPECT_GE(b[std::size_t(peak)], c.peakAtLeast);
        EXPECT_LE(b[std::size_t(peak)], c.peakAtMost);
        // Blackman–Harris: the main lobe is four bins wide, the rest is below -90 dB.
        for (int k = 0; k < SpectrumAnalyzer::kBins; ++k)
            if (std::abs(k - c.bin) > 5) EXPECT_LT(b[std::size_t(k)], 5e-5f * c.amplitude) << "bin " << k;
    }
}

TEST(SpectrumAnalyzer, SilenceAndShortInputs) {
    SpectrumAnalyzer a;
    a.Analyze(Sine(1000, 1.f));
    a.Analyze(std::vector<float>(SpectrumAnalyzer::kWindow, 0.f));
    for (float v : a.bins()) EXPECT_EQ(v, 0.f);  // the previous spectrum is replaced
    a.Analyze({});
    for (float v : a.bins()) EXPECT_EQ(v, 0.f);
    // A longer input uses its newest samples; a shorter one is padded in front.
    std::vector<float> longer = Sine(0, 0.f, 10000);
    std::vector<float> tail = Sine(20 * 48000.0 / 2048, 1.f);
    std::copy(tail.begin(), tail.end(), longer.end() - SpectrumAnalyzer::kWindow);
    a.Analyze(longer);
    EXPECT_EQ(Peak(a.bins()), 20);
    a.Analyze(Sine(40 * 48000.0 / 2048, 1.f, 1024));
    EXPECT_EQ(Peak(a.bins()), 40);
}

}  // namespace
}  // namespace zen::test
