/*
 * Adds the main camera's vertical movement since the last LateUpdate to the object's own position,
 * so other movement of the object is kept.
 */
#include "presentation/follow_camera_height.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"

namespace zen {

void FollowCameraHeight::OnEnable() {
    const Camera* cam = Camera::main();
    hasCamera_ = cam != nullptr;
    if (cam) lastCameraY_ = cam->transform().position().y;
}

void FollowCameraHeight::LateUpdate() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const float y = cam->transform().position().y;
    // If no camera has been seen yet, this frame only records the starting height.
    if (hasCamera_) {
        Vec3 p = transform().position();
        p.y += y - lastCameraY_;
        transform().SetPosition(p);
    }
    lastCameraY_ = y;
    hasCamera_ = true;
}

}  // namespace zen
