/*
 * Each frame one spectrum bin either passes the beat test and sets the light straight to a flash
 * level, or the light eases toward 1.
 */
#include "presentation/spectrum_light.hpp"

#include <algorithm>

#include "platform/render/render_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/light2d.hpp"
#include "presentation/spectrum_kernel.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {
namespace {
constexpr float kGentle = 1.f / 3.f;
}  // namespace

void SpectrumLight::Start() {
    if (!light) light = GetComponent<Light2D>();
    if (light) oldIntensity = light->intensity();
}

void SpectrumLight::Update() {
    if (!light) return;
    const float v = SpectrumKernel::Bin(audioChannel);
    if (SpectrumKernel::OnBeat(audioChannel, audioSensibility)) {
        // With the defaults a bin of 0.5 gives 0.5 × 3 × 3 = 4.5, or 1 + 3.5 / 3 ≈ 2.17 with
        // reduced motion.
        const float flash = v * intensity * SpectrumKernel::threshold;
        // Reduced motion: the beat still shows, at a third of the swing.
        light->SetIntensity(ComfortSettings::ReducedMotion() ? 1.f + (flash - 1.f) * kGentle : flash);
    } else {
        // Capped at 1 so a long frame lands on 1 instead of overshooting it.
        const float k = std::min(1.f, lerpTime * Time::deltaTime());
        oldIntensity = light->intensity() + (1.f - light->intensity()) * k;
        light->SetIntensity(oldIntensity);
    }
}

}  // namespace zen
