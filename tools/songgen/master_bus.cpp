#include "tools/songgen/master_bus.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace zen::tools {

double MasterBus::Rms(const StereoBuffer& b) {
    double sum = 0;
    for (std::size_t i = 0; i < b.Frames(); ++i) sum += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    return b.Frames() ? std::sqrt(sum / (2.0 * b.Frames())) : 0.0;
}

void MasterBus::Process(StereoBuffer& b, double targetRms, double fadeOutSeconds) {
    const std::size_t n = b.Frames();
    if (n == 0) return;
    const double rms = Rms(b);
    const float gain = rms > 1e-9 ? static_cast<float>(targetRms / rms) : 1.0f;
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        b.left[i] *= gain;
        b.right[i] *= gain;
        float peak = std::max(std::abs(b.left[i]), std::abs(b.right[i]));
        need[i] = peak > kCeiling ? kCeiling / peak : 1.0f;
    }
    // Minimum of the required gain over the next 2*la frames (monotonic deque), then a moving average
    // over la frames: the gain is already down when a peak arrives and it never steps abruptly.
    const std::size_t la = 96;
    std::vector<float> windowMin(n);
    std::deque<std::size_t> dq;
    for (std::size_t j = n; j-- > 0;) {
        while (!dq.empty() && need[dq.back()] >= need[j]) dq.pop_back();
        dq.push_back(j);
        while (dq.front() > j + 2 * la) dq.pop_front();
        windowMin[j] = need[dq.front()];
    }
    const float release = 1.0f - std::exp(-1.0f / (0.12f * b.sampleRate));
    double acc = 0;
    std::vector<float> smooth(n);
    float held = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        held = windowMin[i] < held ? windowMin[i] : held + (windowMin[i] - held) * release;
        acc += held;
        if (i >= la) acc -= smooth[i - la];
        smooth[i] = held;
        float g = static_cast<float>(acc / std::min(i + 1, la));
        g = std::min(g, held);  // the average may lag a falling gain; never above what is needed
        b.left[i] = std::clamp(b.left[i] * g, -kCeiling, kCeiling);
        b.right[i] = std::clamp(b.right[i] * g, -kCeiling, kCeiling);
    }
    const std::size_t fadeIn = std::min<std::size_t>(n, 220);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        float f = float(i) / fadeIn;
        b.left[i] *= f;
        b.right[i] *= f;
    }
    const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(fadeOutSeconds * b.sampleRate));
    for (std::size_t k = 0; k < fade; ++k) {
        std::size_t i = n - fade + k;
        float f = 1.0f - float(k) / fade;
        b.left[i] *= f * f;
        b.right[i] *= f * f;
    }
}

}  // namespace zen::tools
