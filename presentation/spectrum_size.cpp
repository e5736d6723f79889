/*
 * On a beat the object's scale jumps to the fixed factors; in other frames it closes part of the
 * gap to the scale recorded in Start.
 */
#include "presentation/spectrum_size.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/spectrum_kernel.hpp"

namespace zen {

void SpectrumSize::Start() {
    if (!theObject) theObject = &gameObject();
    oldLocalScale = theObject->transform().localScale();
}

void SpectrumSize::Update() {
    if (!theObject) return;
    Transform& t = theObject->transform();
    if (SpectrumKernel::OnBeat(audioChannel, audioSensibility)) {
        t.SetLocalScale({scaleFactorX, scaleFactorY, scaleFactorZ});
    } else {
        // The cap on the step keeps a long frame from overshooting the resting scale.
        t.SetLocalScale(Lerp(t.localScale(), oldLocalScale, std::min(1.f, lerpTime * Time::deltaTime())));
    }
}

}  // namespace zen
