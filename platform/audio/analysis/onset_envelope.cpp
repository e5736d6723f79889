#include "platform/audio/analysis/onset_envelope.hpp"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/analysis/analysis_signal.hpp"

namespace zen {
namespace {

// The smallest even size at least n whose only prime factors are 2, 3 and 5 (fast FFT sizes).
int FftSizeAtLeast(int n) {
    for (int m = std::max(2, n + (n & 1));; m += 2) {
        int r = m;
        for (int f : {2, 3, 5})
            while (r % f == 0) r /= f;
        if (r == 1) return m;
    }
}

// Mean over a centred window of +-half frames, computed with a running sum.
std::vector<float> MovingMean(const std::vector<float>& x, int half) {
    std::vector<float> out(x.size());
    double sum = 0;
    int lo = 0, hi = -1;
    const int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) {
        while (hi < std::min(n - 1, i + half)) sum += x[++hi];
        while (lo < i - half) sum -= x[lo++];
        out[i] = static_cast<float>(sum / (hi - lo + 1));
    }
    return out;
}

// Removes the slowly varying part and scales to unit deviation; silence stays all zero.
void Normalise(std::vector<float>& x) {
    if (x.empty()) return;
    const auto mean = MovingMean(x, 25);
    double sq = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = std::max(0.0f, x[i] - mean[i]);
        sq += double(x[i]) * x[i];
    }
    const double sd = std::sqrt(sq / x.size());
    if (sd < 1e-9) {
        std::fill(x.begin(), x.end(), 0.0f);
        return;
    }
    for (auto& v : x) v = static_cast<float>(v / sd);
}

}  // namespace

OnsetEnvelope OnsetEnvelope::Compute(std::span<const float> mono, int sampleRate,
                                     const std::function<void(double)>* progress) {
    OnsetEnvelope env;
    if (sampleRate <= 0 || mono.empty()) return env;
    // The bands end at 11 kHz: above 44 kHz the analysis runs on a copy at a half or a quarter of
    // the rate, which holds the same bands at a fraction of the cost.
    std::vector<float> reduced;
    if (sampleRate >= 2 * kAnalysisRate) {
        AnalysisSignal signal(1, sampleRate, kAnalysisRate);
        signal.Add(mono);
        reduced = signal.Finish();
        mono = reduced;
        sampleRate = signal.rate();
    }
    // Frames are exactly 1 / kFrameRate apart: at rates such as 22050 Hz the hop is not a whole
    // number of samples, and a rounded hop would drift (0.23 %, 0.4 s over three minutes).
    const double hop = sampleRate / kFrameRate;
    const int n = FftSizeAtLeast(static_cast<int>(0.046 * sampleRate));
    const std::size_t frames = static_cast<std::size_t>(double(mono.size()) / hop) + 1;

    double total = 0;
    for (float s : mono) total += std::isfinite(s) ? double(s) * s : 0.0;
    env.overallRms = std::sqrt(total / mono.size());
    // Loudness-independent: the log compression works on a signal scaled to a fixed RMS.
    const double gain = env.overallRms > 1e-7 ? 0.1 / env.overallRms : 0.0;

    // Log-spaced bands from 30 Hz to 11 kHz (or Nyquist), at least one FFT bin each.
    const double nyquist = sampleRate / 2.0, top = std::min(11000.0, nyquist * 0.95);
    const int bandCount = 48;
    std::vector<int> edges;
    for (int b = 0; b <= bandCount; ++b) {
        const double hz = 30.0 * std::pow(top / 30.0, double(b) / bandCount);
        int bin = static_cast<int>(std::lround(hz * n / sampleRate));
        bin = std::clamp(bin, 1, n / 2);
        if (!edges.empty() && bin <= edges.back()) bin = edges.back() + 1;
        if (bin > n / 2) break;
        edges.push_back(bin);
    }
    const int bands = static_cast<int>(edges.size()) - 1;
    int lowBands = 0;
    while (lowBands < bands && edges[lowBands + 1] * double(sampleRate) / n <= 200.0) ++lowBands;
    lowBands = std::max(lowBands, 1);

    std::vector<float> window(n);
    for (int i = 0; i < n; ++i) window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
    kiss_fftr_cfg fft = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    std::vector<float> in(n), scaled(n);
    std::vector<kiss_fft_cpx> out(n / 2 + 1);
    std::vector<float> prev(bands, 0.0f), cur(bands, 0.0f);
    env.strength.assign(frames, 0.0f);
    env.lowStrength.assign(frames, 0.0f);
    env.rms.assign(frames, 0.0f);
    env.timbre.assign(frames * kTimbreBands, 0.0f);
    const long long length = static_cast<long long>(mono.size());
    for (std::size_t f = 0; f < frames; ++f) {
        const long long centre = std::llround(double(f) * hop);
        // The frame's samples scaled (zero outside the signal), then windowed; the energy is kept
        // in four running sums, so that the additions do not wait on one another.
        const long long first = centre - n / 2;
        if (first >= 0 && first + n <= length) {
            const float* src = mono.data() + first;
            for (int i = 0; i < n; ++i) scaled[i] = std::isfinite(src[i]) ? static_cast<float>(src[i] * gain) : 0.0f;
        } else {
            for (int i = 0; i < n; ++i) {
                const long long at = first + i;
                const float s = (at >= 0 && at < length) ? mono[static_cast<std::size_t>(at)] : 0.0f;
                scaled[i] = std::isfinite(s) ? static_cast<float>(s * gain) : 0.0f;
            }
        }
        double e0 = 0, e1 = 0, e2 = 0, e3 = 0;  // sample i adds to sum i % 4
        const auto add = [&](double& e, int i) {
            e += double(scaled[i]) * scaled[i] * window[i];
            in[i] = scaled[i] * window[i];
        };
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            add(e0, i);
            add(e1, i + 1);
            add(e2, i + 2);
            add(e3, i + 3);
        }
        if (i < n) add(e0, i);
        if (i + 1 < n) add(e1, i + 1);
        if (i + 2 < n) add(e2, i + 2);
        const double energy = (e0 + e1) + (e2 + e3);
        env.rms[f] = static_cast<float>(std::sqrt(energy / (n * 0.5)) / (gain > 0 ? gain : 1.0));
        kiss_fftr(fft, in.data(), out.data());
        for (int b = 0; b < bands; ++b) {
            double e = 0;
            for (int k = edges[b]; k < edges[b + 1]; ++k) e += double(out[k].r) * out[k].r + double(out[k].i) * out[k].i;
            cur[b] = static_cast<float>(std::log1p(1000.0 * e / (edges[b + 1] - edges[b])));
        }
        if (f > 0) {
            double flux = 0, low = 0;
            for (int b = 0; b < bands; ++b) {
                const double d = std::max(0.0f, cur[b] - prev[b]);
                flux += d;
                if (b < lowBands) low += d;
            }
            env.strength[f] = static_cast<float>(flux);
            env.lowStrength[f] = static_cast<float>(low);
        }
        for (int t = 0; t < kTimbreBands; ++t) {
            const int b0 = t * bands / kTimbreBands, b1 = std::max(b0 + 1, (t + 1) * bands / kTimbreBands);
            double s = 0;
            for (int b = b0; b < b1 && b < bands; ++b) s += cur[b];
            env.timbre[f * kTimbreBands + t] = static_cast<float>(s / (b1 - b0));
        }
        std::swap(prev, cur);
        if (progress && *progress && (f % 2000) == 0) (*progress)(double(f) / frames);
    }
    kiss_fftr_free(fft);
    Normalise(env.strength);
    Normalise(env.lowStrength);
    // A rise is seen as soon as the onset enters the (centred) window, so the flux peaks about a
    // fifth of a window before the onset itself (measured on click tracks at 8 to 96 kHz).
    env.offsetSeconds = 0.205 * n / double(sampleRate);
    return env;
}

}  // namespace zen
