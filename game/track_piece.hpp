#pragma once
// What walls, middle tiles and boss walls share: while active they follow the palette's colour-set
// changes and count towards the pieces on the track (the spawn loop throttles on that count).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class TrackPalette;
class Renderer;
class SpriteRenderer;

class TrackPiece : public Component {
public:
    /// The scene's palette when the piece was set up; null: the piece keeps its look.
    TrackPalette* changeColorManager = nullptr;
    /// A cross-fade to a new set is running; further changes wait for it.
    bool isChangingColor = false;

    /// Height of the piece's surface above its foot, world units, as its pictures are drawn; 0:
    /// the piece is no part of a wall column (middle tiles).
    float surfaceHeight = 0;

    /// Cross-fades to the new set on picture layer `index` (0 or 1).
    virtual void ChangeColor(int index) = 0;
    /// The pictures that make up the piece's surface (colour layers, glass, lights): TrackSurface
    /// clips them where the piece below in the same column already shows.
    virtual void SurfacePictures(std::vector<Renderer*>& out) { (void)out; }

    /// Active pieces, in activation order.
    static const std::vector<TrackPiece*>& Active();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Pictures are drawn centred on their object, while a piece's solid box reaches from its foot
    /// (the piece's position) up to foot + h: this puts the picture's centre at h / 2 so that the
    /// picture covers the box. Null pictures are skipped.
    static void StandOnFoot(SpriteRenderer* picture, float h);

    /// The piece went back to its pool or was switched off (not destroyed): stop its tweens and
    /// reset what one use of it changed. Runs before the piece leaves the count.
    virtual void ResetForReuse() {}

private:
    EventToken colorToken_ = 0;
    bool counted_ = false;
};

}  // namespace zen
