/*
 * Fills in defaults for a sprite's region and scale, and derives its world size from them.
 */
#include "platform/render/sprite.hpp"

namespace zen {

Sprite::Sprite(TexturePtr texture, std::string name, PixelRect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), name_(std::move(name)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {
    if (texture_ && (rect_.width <= 0 || rect_.height <= 0)) rect_ = {0, 0, texture_->width(), texture_->height()};
}

// A 200 x 50 pixel rect at 100 pixels per unit gives 2 x 0.5.
Vec2 Sprite::size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

}  // namespace zen
