#pragma once
// Sets up the advertisement service when the start-up scene is created. This build's rewarded
// videos come from the local provider (ShowRewardedVideoScript); it is brought up here so the
// menu's first availability check finds it ready.
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class MyAppStart : public Component {
public:
    void Awake() override;
};

}  // namespace zen
