#pragma once
// Gives newly emitted particles a beat colour and double size on strong beats.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class ParticleSystem;

class SpectrumPartStartColor : public Component {
public:
    ParticleSystem* partEmitter = nullptr;  // this object's emitter when left empty
    int audioChannel = 3;
    float audioSensibility = 0.1f;
    Color beatColor{1, 0, 0, 1};
    Color normalColor{0.5f, 0.5f, 0.5f, 1};

    void Start() override;
    void Update() override;
};

}  // namespace zen
