#pragma once
// Keeps an effect at the height on screen where it appeared: each frame it moves up by as much as
// the main camera climbed, so a label spawned beside the character stays beside it instead of
// sliding down the screen as the run climbs past it.
#include "platform/core/component.hpp"

namespace zen {

class FollowCameraHeight : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float lastCameraY_ = 0;  // world units
    bool hasCamera_ = false;
};

}  // namespace zen
