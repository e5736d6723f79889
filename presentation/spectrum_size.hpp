#pragma once
// Swells an object to fixed scale factors on strong beats and eases it back in between.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;

class SpectrumSize : public Component {
public:
    GameObject* theObject = nullptr;  // this object when left empty
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    float scaleFactorX = 4, scaleFactorY = 4, scaleFactorZ = 4;
    float lerpTime = 5.f;
    Vec3 oldLocalScale{1, 1, 1};

    void Start() override;
    void Update() override;
};

}  // namespace zen
