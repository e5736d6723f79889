/*
 * Scales the sprite on this object once, in Start, to the size of the main camera's view, each
 * axis on its own.
 */
#include "presentation/resize_background_size.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen {

void ResizeBackgroundSize::Start() {
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // Reset first so that the bounds measure the unscaled picture.
    transform().SetLocalScale(Vec3::One());
    const Vec2 size = sr->boundsSize();
    if (size.x <= 0 || size.y <= 0) return;
    const float ortho = cam->orthographicSize();
    const float aspect = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : cam->aspect();
    // With ortho 5 and aspect 0.5 the view is 5 by 10, so a 2 by 5 picture gets the scale 2.5 by
    // 2.
    transform().SetLocalScale({2 * ortho * aspect / size.x, 2 * ortho / size.y, 1});
}

}  // namespace zen
