/*
 * Works out the effect of fade groups by walking from an object up through its parents on every
 * query, with nothing cached. A count kept by the constructor and destructor lets the queries skip
 * the walk when no group exists. Disabled groups still count as live but have no effect.
 */
#include "platform/render/fade_group.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"

namespace zen {
namespace {
int g_live = 0;
}

FadeGroup::FadeGroup() { ++g_live; }
FadeGroup::~FadeGroup() { --g_live; }
int FadeGroup::liveCount() { return g_live; }

Tween& FadeGroup::DoFade(float to, float seconds) {
    // Each step goes through SetAlpha, so a value outside 0..1 is clamped.
    return Tweens::To(this, [this] { return alpha_; }, [this](float a) { SetAlpha(a); }, to, seconds)
        .SetLink(&gameObject());
}

float FadeGroup::AlphaOf(const GameObject& object) {
    if (g_live == 0) return 1.f;
    float a = 1.f;
    // A group at 0.5 under another at 0.5 gives 0.25.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->enabled()) a *= g->alpha_;
    return a;
}

bool FadeGroup::RaycastsAllowed(const GameObject& object) {
    if (g_live == 0) return true;
    // One enabled group that lets the pointer through decides for the whole subtree; a blocking
    // group further down cannot undo it.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts_) return false;
    return true;
}

bool FadeGroup::InteractableAt(const GameObject& object) {
    if (g_live == 0) return true;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->enabled() && !g->interactable_) return false;
    return true;
}

}  // namespace zen
