#pragma once
// One finger on the screen in the current frame.
#include "platform/core/math.hpp"

namespace zen {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    /// Screen pixels, origin bottom-left, y up.
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace zen
