#pragma once
// Clips the drawing (and pointer hits) of an element's children to its rectangle.
#include "platform/core/component.hpp"

namespace zen {

class RectMask : public Component {};

}  // namespace zen
