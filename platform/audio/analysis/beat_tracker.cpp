#include "platform/audio/analysis/beat_tracker.hpp"

#include <algorithm>
#include <cmath>

namespace zen {

std::vector<double> BeatTracker::Track(const OnsetEnvelope& env, double period) {
    std::vector<double> beats;
    const auto& s0 = env.strength;
    const int n = static_cast<int>(s0.size());
    if (n < 4 || period < 2) return beats;
    // The local score: onset strength smoothed by a Gaussian of about a sixteenth of the period.
    std::vector<double> local(n, 0.0);
    {
        const double sigma = std::max(1.0, period / 16.0);
        const int w = static_cast<int>(std::ceil(sigma * 3));
        std::vector<double> kernel(2 * w + 1);
        for (int i = -w; i <= w; ++i) kernel[i + w] = std::exp(-0.5 * (i / sigma) * (i / sigma));
        for (int t = 0; t < n; ++t) {
            double acc = 0;
            for (int i = -w; i <= w; ++i)
                if (t + i >= 0 && t + i < n) acc += kernel[i + w] * s0[t + i];
            local[t] = acc;
        }
    }
    double peak = 0;
    for (double v : local) peak = std::max(peak, v);
    if (peak <= 1e-9) return beats;

    std::vector<double> score(n, 0.0);
    std::vector<int> back(n, -1);
    const int lo = static_cast<int>(std::round(period / 2)), hi = static_cast<int>(std::round(period * 2));
    std::vector<double> penalty(hi + 1, 0.0);
    for (int d = lo; d <= hi; ++d) {
        const double r = std::log(d / period);
        penalty[d] = -kTightness * r * r;
    }
    for (int t = 0; t < n; ++t) {
        double best = -1e300;
        int arg = -1;
        for (int d = lo; d <= hi && t - d >= 0; ++d) {
            const double c = score[t - d] + penalty[d];
            if (c > best) {
                best = c;
                arg = t - d;
            }
        }
        score[t] = local[t] + (arg >= 0 && best > 0 ? best : 0.0);
        back[t] = (arg >= 0 && best > 0) ? arg : -1;
    }
    // The path ends at the best-scoring local maximum within the last period; then follow it back.
    int end = -1;
    double bestEnd = -1e300;
    for (int t = std::max(0, n - static_cast<int>(std::ceil(period)) - 1); t < n; ++t)
        if (score[t] > bestEnd) {
            bestEnd = score[t];
            end = t;
        }
    std::vector<int> path;
    for (int t = end; t >= 0; t = back[t]) path.push_back(t);
    std::reverse(path.begin(), path.end());

    // Drop leading and trailing beats that fall on (near) silence: below half the RMS of the local
    // score over all beats.
    double sq = 0;
    for (int t : path) sq += local[t] * local[t];
    const double threshold = 0.5 * std::sqrt(sq / std::max<std::size_t>(1, path.size()));
    std::size_t first = 0, last = path.size();
    while (first < last && local[path[first]] < threshold) ++first;
    while (last > first && local[path[last - 1]] < threshold) --last;
    for (std::size_t i = first; i < last; ++i) {
        // Sub-frame position: the parabola through the smoothed score around the frame.
        const int t = path[i];
        double shift = 0;
        if (t > 0 && t + 1 < n) {
            const double a = local[t - 1], b = local[t], c = local[t + 1];
            const double denom = a - 2 * b + c;
            if (std::abs(denom) > 1e-12 && b >= a && b >= c) shift = std::clamp(0.5 * (a - c) / denom, -0.5, 0.5);
        }
        beats.push_back(env.TimeOf(t + shift));
    }
    return beats;
}

}  // namespace zen
