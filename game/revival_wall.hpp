#pragma once
// The wall a revived character lands on: a solid box beside the centre line and a picture of a
// wall of the current colour set. The picture fills only the stretches of the box that no track
// wall already covers, so the two never show as one wall drawn twice.
#include <utility>
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class BoxCollider2D;
class SpriteRenderer;

class RevivalWall : public Component {
public:
    /// The solid box (on this object, reaching from `reachBelow` below the object to `reachAbove`).
    BoxCollider2D* solidBox = nullptr;
    float reachBelow = 1.f, reachAbove = 9.f;  // world units
    /// Picture pieces, each a colour layer and a glass layer: as many stretches as can be drawn.
    std::vector<std::pair<SpriteRenderer*, SpriteRenderer*>> pieces;
    float pictureWidth = 2.f;  // world units

    /// Stands the wall at (x, h), takes the current set's wall picture and lays its pieces over
    /// the stretches of [h - reachBelow, h + reachAbove] that no active track wall on that side covers.
    void Place(float x, float h);

    /// The parts of [from, to] outside every interval of `covered` (in any order), lowest first.
    static std::vector<std::pair<float, float>> Gaps(float from, float to, std::vector<std::pair<float, float>> covered);
};

}  // namespace zen
