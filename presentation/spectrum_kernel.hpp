#pragma once
// Refreshes, once per frame, the one magnitude spectrum every music-driven component reads:
// 1024 equal bins of the output's first channel, Blackman-Harris window.
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class SpectrumKernel : public Component {
public:
    static constexpr int kBins = 1024;
    /// The current spectrum, bin 0 lowest; empty until a kernel exists.
    static inline std::vector<float> spects;
    /// Gain applied before every beat test.
    static inline float threshold = 3.f;

    SpectrumKernel();
    void Update() override;
    /// Bin value, 0 for a bin outside the array.
    static float Bin(int i) { return i >= 0 && i < static_cast<int>(spects.size()) ? spects[static_cast<std::size_t>(i)] : 0.f; }
    /// The shared beat test of the light, size and particle components.
    static bool OnBeat(int audioChannel, float audioSensibility) { return Bin(audioChannel) * threshold >= audioSensibility; }
};

}  // namespace zen
