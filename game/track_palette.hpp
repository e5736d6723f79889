#pragma once
// The colour set that walls, middle tiles and boss walls take, as the layer above defines it. The
// game scene's registry names the scene's palette; without one the track is drawn white on
// picture layer 0.
#include <vector>

#include "platform/core/event.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class TrackPalette {
public:
    /// Raised on every colour-set change with the picture layer (0 or 1) that takes the new look.
    static inline Event<int> OnChangeSetColor;

    virtual ~TrackPalette() = default;
    /// The wall picture of the current set (null: plain).
    virtual SpritePtr GetSpriteWall() const = 0;
    virtual Color GetColorSet() const = 0;
    /// The middle layout's tile colour of the current set.
    virtual Color GetColorSetMode2() const = 0;
    /// The picture layer (0 or 1) showing the current set.
    virtual int CurrentIndexObjectSetColor() const = 0;
    /// The middle tiles' picture when the set replaces the one they were built with (null: keep it).
    virtual SpritePtr GetSpriteTile() const { return nullptr; }
    /// The fever colours, in order (at least one).
    virtual std::vector<Color> CrazyTimeColors() const = 0;

    /// The scene's palette, or the plain one when the scene has none.
    static const TrackPalette& Current();
};

}  // namespace zen
