/*
 * Draws four thin bars along the edges of each collider's bounds near the main camera. Create puts
 * the component on a new object and sorts it late; Render then asks the current physics world
 * afresh each time, so no collider is kept between frames.
 */
#include "app/physics_box_overlay.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/sorting_layers.hpp"

namespace zen::app {

namespace {
constexpr float kLine = 0.04f;  // world units: two pixels at the default window

void Bar(RenderContext& rc, Vec2 min, Vec2 max, Color c) {
    const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    rc.DrawQuad(nullptr, corners, {0, 0}, {1, 1}, c);
}
}  // namespace

PhysicsBoxOverlay* PhysicsBoxOverlay::Create() {
    GameObject* o = GameObject::Create("PhysicsBoxOverlay");
    auto* overlay = o->AddComponent<PhysicsBoxOverlay>();
    // Layer indexes start at 0, so the last of 3 layers is 2.
    overlay->SetSortingLayerID(static_cast<int>(SortingLayers::Names().size()) - 1);
    overlay->SetSortingOrder(1 << 20);
    return overlay;
}

void PhysicsBoxOverlay::Render(RenderContext& context, float) {
    const PhysicsWorld* world = PhysicsWorld::current();
    const Camera* camera = Camera::main();
    // Without a world or a camera nothing is drawn.
    if (!world || !camera) return;
    const Vec3 eye = camera->transform().position();
    const float reach = camera->orthographicSize() * 4;
    for (const Collider2D* c : world->OverlapBoxAll({eye.x, eye.y}, {reach, reach})) {
        const Bounds2D b = c->bounds();
        const Color colour = c->isTrigger() ? Color(1, 0.9f, 0.1f, 0.9f) : Color(0.1f, 1, 0.3f, 0.9f);
        // The bars lie inside the bounds: for a box from 0 to 1 the bottom bar covers 0 to 0.04
        // and the top bar 0.96 to 1.
        Bar(context, b.min, {b.max.x, b.min.y + kLine}, colour);
        Bar(context, {b.min.x, b.max.y - kLine}, b.max, colour);
        Bar(context, b.min, {b.min.x + kLine, b.max.y}, colour);
        Bar(context, {b.max.x - kLine, b.min.y}, b.max, colour);
    }
}

}  // namespace zen::app
