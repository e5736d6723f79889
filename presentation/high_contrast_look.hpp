#pragma once
// The high-contrast track: walls as bright hatched columns on a darkened scene, middle tiles in
// plain white, fever colours kept bright. Walls, tiles and background then differ in lightness and
// pattern, not only in hue, in every colour set.
#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class HighContrastLook {
public:
    /// White with dark diagonal hatching (made once).
    static SpritePtr Wall();
    /// Middle tiles: an opaque white plate with a dark rim and a row of dark dots (made once).
    static SpritePtr TileSprite();
    /// The tiles' tint: white.
    static Color Tile() { return Color::White(); }
    /// The background picture's tint: a dark grey that keeps a trace of the set's picture.
    static Color Background() { return Color(0.16f, 0.16f, 0.18f, 1); }
    /// Background particles and glows: faint, so they never read as a wall.
    static Color Particles() { return Color(0.5f, 0.5f, 0.55f, 0.18f); }
};

}  // namespace zen
