#pragma once
// Makes the pieces of one wall column read as one surface. Consecutive pieces on a side overlap
// (a wall reaches past its beats at both ends, a boss wall stands beside the walls of the same
// side, a fever wall starts inside the wall below it), and their translucent layers would add up
// into lighter bands where they do. Every frame, after the pieces have moved, each piece's
// pictures are clipped to begin where the pieces below it in the same column end, so neighbours
// meet on screen instead of overlapping. Solid boxes are untouched.
#include "platform/core/component.hpp"

namespace zen {

class TrackSurface : public Component {
public:
    /// Pieces whose centres lie closer than this stand in one column (world units); a piece still
    /// sliding into place does not count until it has arrived.
    static constexpr float kSameColumn = 0.05f;

    void LateUpdate() override;
    /// Clips every active piece once now (LateUpdate does this every frame).
    static void Apply();
};

}  // namespace zen
