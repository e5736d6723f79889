#pragma once
// Sets the ad-mediation service up when the start-up scene is created, requests the first
// interstitial, and tells the service when the application is paused or resumed.
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class MyAppStart : public Component {
public:
    /// The service's application key: the installation setting "ads_app_key" (eight characters;
    /// shipped "5e3a71bf"), read when the component is created.
    static inline std::string appKey;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace zen
