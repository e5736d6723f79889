#include "platform/audio/analysis/section_finder.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

long FrameOf(const OnsetEnvelope& env, double seconds) {
    return std::lround((seconds - env.offsetSeconds) * OnsetEnvelope::kFrameRate);
}

double PeakNear(const std::vector<float>& x, long frame) {
    float best = 0;
    for (long i = frame - 2; i <= frame + 2; ++i)
        if (i >= 0 && i < static_cast<long>(x.size())) best = std::max(best, x[i]);
    return best;
}

}  // namespace

MusicForm SectionFinder::Find(const OnsetEnvelope& env, const std::vector<double>& beats) {
    MusicForm form;
    const int nb = static_cast<int>(beats.size());
    if (nb < kBeatsPerBar) return form;
    // Downbeat: the phase whose beats carry the most low-band onset (kick drums fall on bar starts).
    double best = -1;
    for (int phase = 0; phase < kBeatsPerBar; ++phase) {
        double sum = 0;
        int count = 0;
        for (int i = phase; i < nb; i += kBeatsPerBar, ++count) sum += PeakNear(env.lowStrength, FrameOf(env, beats[i]));
        if (count && sum / count > best + 1e-9) {
            best = sum / count;
            form.downbeat = phase;
        }
    }
    for (int i = form.downbeat; i + kBeatsPerBar <= nb; i += kBeatsPerBar) form.barStarts.push_back(i);
    const int bars = static_cast<int>(form.barStarts.size());
    if (bars == 0) return form;

    // Per bar: loudness and mean timbre.
    const int tb = OnsetEnvelope::kTimbreBands;
    std::vector<std::vector<double>> timbre(bars, std::vector<double>(tb, 0.0));
    form.barEnergy.assign(bars, 0.0);
    for (int b = 0; b < bars; ++b) {
        const int i0 = form.barStarts[b];
        const long f0 = std::max(0L, FrameOf(env, beats[i0]));
        const long f1 = std::min<long>(static_cast<long>(env.Frames()),
                                       i0 + kBeatsPerBar < nb ? FrameOf(env, beats[i0 + kBeatsPerBar])
                                                              : f0 + FrameOf(env, beats[i0 + kBeatsPerBar - 1]) - FrameOf(env, beats[i0]));
        double e = 0;
        int count = 0;
        for (long f = f0; f < f1; ++f, ++count) {
            e += env.rms[f];
            for (int t = 0; t < tb; ++t) timbre[b][t] += env.timbre[f * tb + t];
        }
        if (count) {
            form.barEnergy[b] = e / count;
            for (auto& v : timbre[b]) v /= count;
        }
    }
    // Novelty at a bar boundary: how far the four bars after it sound from the four before.
    auto novelty = [&](int b) {
        if (b <= 0 || b >= bars) return 0.0;
        double d = 0;
        std::vector<double> before(tb, 0.0), after(tb, 0.0);
        double eb = 0, ea = 0;
        int nbf = 0, naf = 0;
        for (int k = std::max(0, b - 4); k < b; ++k, ++nbf) {
            for (int t = 0; t < tb; ++t) before[t] += timbre[k][t];
            eb += form.barEnergy[k];
        }
        for (int k = b; k < std::min(bars, b + 4); ++k, ++naf) {
            for (int t = 0; t < tb; ++t) after[t] += timbre[k][t];
            ea += form.barEnergy[k];
        }
        for (int t = 0; t < tb; ++t) {
            const double x = before[t] / nbf - after[t] / naf;
            d += x * x;
        }
        const double mean = (eb / nbf + ea / naf) / 2;
        const double de = mean > 1e-9 ? (ea / naf - eb / nbf) / mean : 0.0;
        return std::sqrt(d) + std::abs(de);
    };
    form.phraseStarts.push_back(0);
    for (int cur = 0;;) {
        if (cur + kMinPhraseBars >= bars) break;
        int choice = -1;
        double strongest = -1;
        // Even lengths first among equals: music phrases are mostly 4 or 8 bars long.
        for (int len = kMinPhraseBars; len <= kMaxPhraseBars && cur + len < bars; ++len) {
            const double v = novelty(cur + len) * ((len == 4 || len == 8) ? 1.15 : 1.0);
            if (v > strongest + 1e-12) {
                strongest = v;
                choice = cur + len;
            }
        }
        if (choice < 0) break;
        form.phraseStarts.push_back(choice);
        cur = choice;
    }
    // The most energetic stretch: the 8 bars with the highest mean loudness, extended while the
    // following bars stay within 90 % of that mean, up to 16.
    if (bars >= 10) {
        double bestMean = -1;
        for (int b = 1; b + 8 < bars; ++b) {  // never the first bar, never up to the last
            double sum = 0;
            for (int k = b; k < b + 8; ++k) sum += form.barEnergy[k];
            if (sum / 8 > bestMean + 1e-12) {
                bestMean = sum / 8;
                form.peakFirstBar = b;
            }
        }
        form.peakBars = 8;
        while (form.peakBars < 16 && form.peakFirstBar + form.peakBars + 1 < bars &&
               form.barEnergy[form.peakFirstBar + form.peakBars] >= 0.9 * bestMean)
            ++form.peakBars;
    }
    return form;
}

}  // namespace zen
