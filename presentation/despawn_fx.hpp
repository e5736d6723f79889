#pragma once
// Gives a pooled effect back to the pool "PoolFx" a fixed time after it was spawned.
#include "platform/core/component.hpp"

namespace zen {

class DespawnFx : public Component {
public:
    /// Seconds, scaled, from activation to the return.
    float timeDelay = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    /// Returns the object if it is still active; a copy already given back is left alone.
    void Despawn();
};

}  // namespace zen
