#pragma once
// Marker component kept on scene obstacles; it has no behaviour of its own.
#include "platform/core/component.hpp"

namespace zen {

class ObstacleDestroyer : public Component {};

}  // namespace zen
