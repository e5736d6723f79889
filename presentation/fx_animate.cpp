/*
 * Drives scale, rise, spin and fade of one object from a single elapsed time, which each
 * activation sets back to zero.
 */
#include "presentation/fx_animate.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/particle_system.hpp"

namespace zen {

// Read here and not in OnEnable, because each run leaves the transform scaled and the next would
// start from that.
void FxAnimate::Awake() { baseScale_ = transform().localScale(); }

void FxAnimate::OnEnable() {
    elapsed_ = 0;
    basePos_ = transform().localPosition();
    Apply(0);
    // Bursts beside the picture replay with every reuse of the pooled copy.
    if (GameObject* root = gameObject().parent())
        for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>()) {
            ps->Stop(true);
            ps->Play();
        }
}

void FxAnimate::Update() {
    if (elapsed_ >= duration) return;
    elapsed_ += Time::deltaTime();
    Apply(std::min(1.f, elapsed_ / std::max(duration, 1e-4f)));
}

void FxAnimate::Apply(float t) {
    // Fast at first, then slowing: t 0.5 gives e 0.75, so the default scale is already 1.2 of its
    // final 1.4.
    const float e = 1 - (1 - t) * (1 - t);  // out-quad
    const float s = scaleFrom + (scaleTo - scaleFrom) * e;
    transform().SetLocalScale(Vec3::Scale(baseScale_, {s, s, 1}));
    if (rise != 0) transform().SetLocalPosition(basePos_ + Vec3{0, rise * e, 0});
    if (spin != 0) transform().SetLocalEulerAngles({0, transform().localEulerAngles().y, spin * e});
    if (!fade) return;
    auto* fg = gameObject().GetComponent<FadeGroup>();
    if (!fg) fg = gameObject().AddComponent<FadeGroup>();
    // With the defaults, 0.325 s gives 0.175 / 0.35, half faded. A delay as long as the life means
    // no fade and avoids dividing by zero.
    const float ft = fadeDelay >= duration ? 0 : std::clamp((elapsed_ - fadeDelay) / (duration - fadeDelay), 0.f, 1.f);
    fg->SetAlpha(1 - ft);
}

}  // namespace zen
