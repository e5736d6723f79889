#pragma once
// The orthographic camera: looks down +z at the world; its view is 2 * orthographicSize world units
// tall and as wide as the frame's aspect ratio allows. The main camera draws the world each frame.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Camera : public Component {
public:
    /// Half the view height, world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    /// Width / height of the game's view (the aspect ratio it keeps, else the window's).
    float aspect() const;
    /// View size in world units (2 * orthographicSize * aspect, 2 * orthographicSize).
    Vec2 viewSize() const;

    /// The camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels (origin bottom-left, y up, window size) <-> world units at z = 0. These ignore
    /// a tilt of the camera (drawing follows it; a shake's small tilt does not move the pointer).
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Viewport 0..1 <-> world.
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec3 world) const;

private:
    float orthographicSize_ = 5;
    Color background_ = Color::Black();
};

}  // namespace zen
