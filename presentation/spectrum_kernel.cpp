/*
 * Each Update copies the audio system's spectrum into the shared static array, or fills it with
 * zeros when there is no audio system, so readers see silence.
 */
#include "presentation/spectrum_kernel.hpp"

#include <algorithm>

#include "platform/audio/audio_system.hpp"

namespace zen {

SpectrumKernel::SpectrumKernel() { spects.assign(kBins, 0.f); }

void SpectrumKernel::Update() {
    if (spects.size() != kBins) spects.assign(kBins, 0.f);
    if (AudioSystem* audio = AudioSystem::current()) {
        const auto& bins = audio->spectrum();
        std::copy(bins.begin(), bins.end(), spects.begin());
    } else {
        std::fill(spects.begin(), spects.end(), 0.f);
    }
}

}  // namespace zen
