/*
 * Chooses the emitter's start colour and size anew each frame from the shared beat test; with no
 * emitter assigned or found on this object in Start, it does nothing.
 */
#include "presentation/spectrum_part_start_color.hpp"

#include "platform/render/render_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/particle_system.hpp"
#include "presentation/spectrum_kernel.hpp"

namespace zen {

void SpectrumPartStartColor::Start() {
    if (!partEmitter) partEmitter = GetComponent<ParticleSystem>();
}

void SpectrumPartStartColor::Update() {
    if (!partEmitter) return;
    const bool beat = SpectrumKernel::OnBeat(audioChannel, audioSensibility);
    partEmitter->SetStartColor(beat ? beatColor : normalColor);
    partEmitter->SetStartSize(beat ? 2.f : 1.f);
}

}  // namespace zen
