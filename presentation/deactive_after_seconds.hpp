#pragma once
// Hides a banner a fixed time after it was shown.
#include "platform/core/component.hpp"

namespace zen {

class DeactiveAfterSeconds : public Component {
public:
    /// Seconds, scaled, from activation to hiding.
    float timeDelay = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void Deactive();
};

}  // namespace zen
