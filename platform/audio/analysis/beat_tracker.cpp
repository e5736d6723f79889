#include "platform/audio/analysis/beat_tracker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zen {

void BeatTracker::KeepOnePhase(std::vector<int>& path, const std::vector<double>& local, double period) {
    const int n = static_cast<int>(local.size());
    if (path.size() < 16) return;
    // Each beat's place in the period; the two phases half a period apart fold onto one angle.
    double re = 0, im = 0;
    std::vector<double> phase(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        phase[i] = path[i] / period;
        re += std::cos(4 * std::numbers::pi * phase[i]);
        im += std::sin(4 * std::numbers::pi * phase[i]);
    }
    const double centre = std::atan2(im, re) / (4 * std::numbers::pi);
    std::vector<int> side(path.size());
    int clear = 0, count[2] = {0, 0};
    for (std::size_t i = 0; i < path.size(); ++i) {
        double d = phase[i] - centre;
        d -= std::floor(d);                  // 0..1 periods after the centre
        const double halves = 2 * d;         // 0 or 2: the centre's phase, 1: the other
        const long k = std::lround(halves);
        if (std::abs(halves - k) < 2 * kPhaseTolerance) ++clear;
        side[i] = static_cast<int>(k % 2);
        ++count[side[i]];
    }
    // Only a steady beat whose path holds both phases for a while (two bars at least).
    if (clear < 0.9 * path.size() || std::min(count[0], count[1]) < kMinPhaseBeats) return;
    // How clearly the beats of each phase stand above the points half-way to the next ones (the
    // mean log ratio: where the off-beats carry the accents both are loud, and the phase that wins
    // there wins by a narrow margin).
    double mean = 0;
    for (double v : local) mean += v;
    mean /= std::max(1, n);
    const double floor = 0.1 * mean + 1e-9;
    double vote[2] = {0, 0};
    int votes[2] = {0, 0};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int mid = (path[i] + path[i + 1]) / 2;
        if (side[i + 1] != side[i] || mid >= n) continue;
        vote[side[i]] += std::log((local[path[i]] + floor) / (local[mid] + floor));
        ++votes[side[i]];
    }
    if (std::min(votes[0], votes[1]) < kMinPhaseBeats) return;
    const int wrong = vote[0] / votes[0] >= vote[1] / votes[1] ? 1 : 0;
    // The beats of the other phase move half a period, onto the kept phase.
    const int half = static_cast<int>(std::lround(period / 2));
    const int reach = std::max(1, static_cast<int>(period / 16));
    std::vector<int> moved;
    for (std::size_t i = 0; i < path.size(); ++i) {
        int t = path[i];
        if (side[i] == wrong) {
            t = (i + 1 < path.size() && side[i + 1] == wrong) ? (path[i] + path[i + 1]) / 2 : path[i] + half;
            int best = std::clamp(t, 0, n - 1);  // onto the strongest frame nearby
            for (int k = std::max(0, t - reach); k <= std::min(n - 1, t + reach); ++k)
                if (local[k] > local[best]) best = k;
            t = best;
        }
        if (t >= n) continue;
        // Where the phase changed, a beat falls away (closer than half a period) or one is filled in.
        if (!moved.empty() && t - moved.back() < period / 2) continue;
        while (!moved.empty() && t - moved.back() > 1.5 * period)
            moved.push_back(moved.back() + static_cast<int>(std::lround(period)));
        moved.push_back(t);
    }
    path = std::move(moved);
}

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
    KeepOnePhase(path, local, period);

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
