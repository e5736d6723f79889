/*
 * Each frame sets the emitter's z velocity to particleVelocity while the shared beat test passes
 * and back to 0 otherwise; without an emitter it does nothing.
 */
#include "presentation/spectrum_part_vel_z.hpp"

#include "platform/render/render_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/particle_system.hpp"
#include "presentation/spectrum_kernel.hpp"

namespace zen {

void SpectrumPartVelZ::Start() {
    if (!partEmitter) partEmitter = GetComponent<ParticleSystem>();
}

void SpectrumPartVelZ::Update() {
    if (!partEmitter) return;
    partEmitter->SetVelocityOverLifetimeZ(SpectrumKernel::OnBeat(audioChannel, audioSensibility) ? particleVelocity : 0.f);
}

}  // namespace zen
