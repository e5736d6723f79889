#pragma once
// What physics hands to components after a step. Collider2D itself lives in platform/physics.
#include <array>
#include <cstddef>

#include "platform/core/math.hpp"

namespace zen {

class Collider2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;   // world units
    Vec2 normal;  // pointing from the other collider towards this one
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    GameObject* gameObject = nullptr;     // the other object
    Vec2 relativeVelocity;
    std::array<ContactPoint2D, 2> contacts{};
    std::size_t contactCount = 0;
};

}  // namespace zen
