#pragma once
// Where text sits in its box: horizontal alignment of each line and vertical placement of the block.
namespace zen {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
/// 0 top, 1 middle, 2 bottom.
inline int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace zen
