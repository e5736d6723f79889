#include "platform/audio/analysis/tempo_estimator.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

// Autocorrelation of the (mean-removed) signal for every whole lag up to maxLag.
std::vector<double> Autocorrelation(const std::vector<float>& x, int maxLag) {
    const int n = static_cast<int>(x.size());
    double mean = 0;
    for (float v : x) mean += v;
    mean /= std::max(1, n);
    std::vector<double> ac(maxLag + 1, 0.0);
    for (int lag = 0; lag <= maxLag && lag < n; ++lag) {
        double s = 0;
        for (int i = lag; i < n; ++i) s += (x[i] - mean) * (x[i - lag] - mean);
        ac[lag] = s / (n - lag);
    }
    return ac;
}

double At(const std::vector<double>& ac, double lag) {
    if (lag < 0 || lag >= ac.size() - 1) return 0;
    const auto i = static_cast<std::size_t>(lag);
    const double f = lag - i;
    return ac[i] * (1 - f) + ac[i + 1] * f;
}

}  // namespace

void TempoEstimator::GridStrength(const std::vector<float>& s, double period, double& onBeat, double& between) {
    onBeat = between = 0;
    if (period < 2 || s.size() < period * 4) return;
    // Peak-picked strength near a point (+-2 frames), so small tempo errors do not dilute it.
    auto near = [&](double t) {
        const long c = std::lround(t);
        float best = 0;
        for (long i = c - 2; i <= c + 2; ++i)
            if (i >= 0 && i < static_cast<long>(s.size())) best = std::max(best, s[i]);
        return double(best);
    };
    const int phases = static_cast<int>(std::ceil(period));
    double bestOn = -1, bestMid = 0;
    for (int p = 0; p < phases; ++p) {
        double on = 0, mid = 0;
        int count = 0;
        for (double t = p; t + period / 2 < s.size(); t += period, ++count) {
            on += near(t);
            mid += near(t + period / 2);
        }
        if (count && on / count > bestOn) {
            bestOn = on / count;
            bestMid = mid / count;
        }
    }
    onBeat = std::max(0.0, bestOn);
    between = bestMid;
}

TempoEstimate TempoEstimator::Estimate(const OnsetEnvelope& env) {
    TempoEstimate out;
    const auto& s = env.strength;
    const double minLag = 60.0 * OnsetEnvelope::kFrameRate / kMaxBpm;  // 30 frames
    const double maxLag = 60.0 * OnsetEnvelope::kFrameRate / kMinBpm;  // 100 frames
    if (s.size() < maxLag * 6) return out;
    const auto ac = Autocorrelation(s, static_cast<int>(maxLag * 8) + 16);
    if (ac[0] <= 1e-12) return out;
    // Comb over the first multiples at tenth-of-a-frame resolution: a true period has peaks at
    // every multiple, a sub-multiple only at every other one.
    double bestScore = -1e300, bestLag = 0, sumScores = 0;
    int count = 0;
    for (double lag = minLag / 2; lag <= maxLag; lag += 0.1) {
        double score = 0;
        for (int k = 1; k <= 4; ++k) score += At(ac, lag * k) / ac[0];
        score /= 4;
        sumScores += std::max(0.0, score);
        ++count;
        if (score > bestScore) {
            bestScore = score;
            bestLag = lag;
        }
    }
    if (bestScore <= 0) return out;
    auto comb = [&](double l) {
        double c = 0;
        for (int k = 1; k <= 4; ++k) c += At(ac, l * k) / ac[0];
        return c / 4;
    };
    auto ratioAt = [&](double l) {
        double on = 0, between = 0;
        GridStrength(s, l, on, between);
        return on > 0 ? between / on : 0.0;
    };
    // Within one family of periods related by factors of two: from the slowest form in range,
    // halve while the points between the beats carry onsets (they are beats themselves). A middling
    // share halves only when the faster grid has a subdivision of its own; otherwise the faster
    // grid is the music's eighth notes.
    auto settle = [&](double l) {
        while (l * 2 <= maxLag + 1e-9) l *= 2;
        while (l > maxLag + 1e-9) l /= 2;
        while (l / 2 >= minLag - 1e-9) {
            const double r = ratioAt(l);
            if (r >= 0.85 || (r >= 0.55 && ratioAt(l / 2) >= 0.07)) l /= 2;
            else break;
        }
        return l;
    };
    // Periods related by three (a bar of three beats against one of two) may score alike; among
    // those that do, the tempo nearest the middle of the range is the one a listener taps.
    double lag = settle(bestLag);
    // (The comb of the longest period is the largest, so only the shorter relative, two thirds of
    // it, is weighed against it.)
    {
        const double alt = bestLag * 2.0 / 3.0;
        const double other = alt >= minLag - 1e-9 && comb(alt) >= 0.8 * bestScore ? settle(alt) : lag;
        auto distance = [&](double l) { return std::abs(std::log2(60.0 * OnsetEnvelope::kFrameRate / l / 120.0)); };
        if (distance(other) < distance(lag)) lag = other;
    }
    // Refine the period on the comb of its first eight multiples, which pins it far below a frame.
    {
        double best = -1e300, bestRefined = lag;
        for (double l = lag - 1.5; l <= lag + 1.5; l += 0.02) {
            double score = 0;
            for (int k = 1; k <= 8; ++k) score += At(ac, l * k);
            if (score > best) {
                best = score;
                bestRefined = l;
            }
        }
        lag = bestRefined;
    }
    out.periodFrames = lag;
    out.bpm = 60.0 * OnsetEnvelope::kFrameRate / lag;
    out.confidence = std::clamp(bestScore / (sumScores / std::max(1, count) + 1e-9) / 4.0, 0.0, 1.0);
    return out;
}

}  // namespace zen
