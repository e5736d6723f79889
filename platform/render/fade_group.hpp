#pragma once
// The opacity of a subtree (world drawables and UI alike): every drawable below multiplies its alpha
// by the product of the fade groups above it. A group can also keep the pointer from its subtree.
#include "platform/core/component.hpp"

namespace zen {

class Tween;
class GameObject;

class FadeGroup : public Component {
public:
    /// 0 transparent .. 1 opaque.
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    /// False: nothing in the subtree is hit by the pointer (hits pass to what lies below).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    /// False: buttons in the subtree take no clicks (they still catch the pointer).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }

    /// Tween of alpha from its current value (killed with Tweens::Kill(this)).
    Tween& DoFade(float to, float seconds);

    /// Product of the alphas of every enabled group on the object and its ancestors.
    static float AlphaOf(const GameObject& object);
    /// False when an enabled group on the object or above blocks raycasts / is not interactable.
    static bool RaycastsAllowed(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    /// Number of live fade groups (drawing skips the walk up when there are none).
    static int liveCount();

    FadeGroup();
    ~FadeGroup() override;

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

}  // namespace zen
