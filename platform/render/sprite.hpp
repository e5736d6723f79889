#pragma once
// A region of a texture drawn as a picture in the world or the UI: pixel rectangle, pivot and the
// number of texture pixels per world unit.
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"

namespace zen {

/// Pixel rectangle inside a texture; y counts down from the texture's top row.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Sprite {
public:
    /// rect defaults to the whole texture; pivot is 0..1 from the bottom-left corner.
    Sprite(TexturePtr texture, std::string name, PixelRect rect = {}, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    PixelRect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units at scale 1 (rect / pixelsPerUnit).
    Vec2 size() const;

private:
    TexturePtr texture_;
    std::string name_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace zen
