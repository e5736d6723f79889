#pragma once
// Follows the player's height with a critically damped smoothing while a run is in progress;
// never moves across the track or in depth.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Transform;

class MainCameraManager : public Component {
public:
    Transform* playerTransform = nullptr;  // found by the tag "Player" when missing
    bool stopFollow = true;
    float posYOffset = 0;   // world units; the height on the first frame
    Vec2 velocity{};        // smoothing state (y used)
    float smoothTime = 0.05f;  // seconds

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnStarted() { stopFollow = false; }
    void OnFinished() { stopFollow = true; }

    /// The standard critically damped step towards target, without a speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

private:
    EventToken started_ = 0, ended_ = 0;
    std::uint64_t playerId_ = 0;
};

}  // namespace zen
