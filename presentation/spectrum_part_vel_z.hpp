#pragma once
// Speeds an emitter's particles up on strong beats through its z velocity over lifetime.
#include "platform/core/component.hpp"

namespace zen {

class ParticleSystem;

class SpectrumPartVelZ : public Component {
public:
    ParticleSystem* partEmitter = nullptr;  // this object's emitter when left empty
    int audioChannel = 3;
    float audioSensibility = 0.1f;
    float particleVelocity = 50.f;

    void Start() override;
    void Update() override;
};

}  // namespace zen
