#pragma once
// The short life of a pooled effect or banner: every activation restarts a scale pop, a rise and a
// fade-out of its drawables, so a reused copy always plays from the beginning.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class FxAnimate : public Component {
public:
    float duration = 0.5f;     // seconds, scaled
    float scaleFrom = 0.6f;    // times the scene scale
    float scaleTo = 1.4f;
    float rise = 0;            // world (or canvas) units moved up over the life
    float fadeDelay = 0.15f;   // seconds before the fade starts
    float spin = 0;            // degrees over the life
    bool fade = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);
    Vec3 baseScale_{1, 1, 1};
    Vec3 basePos_{};
    float elapsed_ = 0;
};

}  // namespace zen
