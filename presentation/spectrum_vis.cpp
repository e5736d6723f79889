/*
 * Start pairs the object's children with spectrum bins by their order, and Update then eases each
 * child's scale and tints its sprite from its own bin. The colour is rebuilt from the base
 * recorded in Start, so nothing accumulates over bars or frames.
 */
#include "presentation/spectrum_vis.hpp"

#include <algorithm>

#include "platform/render/render_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/spectrum_kernel.hpp"

namespace zen {

void SpectrumVis::Start() {
    cubes.clear();
    renderers_.clear();
    for (Transform* c : transform().children()) {
        if (static_cast<int>(cubes.size()) == SpectrumKernel::kBins) break;  // no bin beyond the last
        cubes.push_back(&c->gameObject());
        // Pushed even when null, so that renderers_ and cubes share one index; Update skips the
        // colour of a bar without a sprite.
        renderers_.push_back(c->gameObject().GetComponent<SpriteRenderer>());
    }
    currentRed = barColor.r;
    currentGreen = barColor.g;
    currentBlue = barColor.b;
}

void SpectrumVis::Update() {
    // sizePower acts twice: here as the easing speed and in Target as the height gain.
    const float k = std::min(1.f, Time::deltaTime() * sizePower);
    const bool sx = stretchAxis == axisStrech::dx || stretchAxis == axisStrech::all;
    // Every axis choice but dx and dz alone includes y.
    const bool sy = stretchAxis != axisStrech::dx && stretchAxis != axisStrech::dz;
    const bool sz = stretchAxis == axisStrech::dz || stretchAxis == axisStrech::dyAndDz || stretchAxis == axisStrech::all;
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const float bin = SpectrumKernel::Bin(static_cast<int>(i));
        const float target = Target(bin);
        Transform& t = cubes[i]->transform();
        Vec3 s = t.localScale();
        if (sx) s.x += (target - s.x) * k;
        if (sy) s.y += (target - s.y) * k;
        if (sz) s.z += (target - s.z) * k;
        t.SetLocalScale(s);
        // With the default colorPower of 12, a bin of 0.05 adds 0.6 to the base.
        const float c = bin * colorPower;
        switch (currentChannel) {
            case channelColour::red: barColor.r = currentRed + c; break;
            case channelColour::green: barColor.g = currentGreen + c; break;
            case channelColour::blue: barColor.b = currentBlue + c; break;
            case channelColour::all:
                barColor.r = currentRed + c;
                barColor.g = currentGreen + c;
                barColor.b = currentBlue + c;
                break;
        }
        if (SpriteRenderer* r = renderers_[i]) r->SetColor(barColor);
    }
}

}  // namespace zen
