#pragma once
// Brings the services up on its first frame: the main-thread dispatcher, the cloud services
// (analytics, messaging, remote configuration), the developer console's visibility and the
// attribution client. Registers the remote defaults once set-up finishes and logs the
// remote values after every fetch.
#include <string>

#include "platform/core/event.hpp"
#include "services/foundation/corvella_singletons.hpp"

namespace zen {

class GameInitialManager : public Corvella::Utils::SingletonMono<GameInitialManager> {
public:
    std::string attribution_dev_key;
    /// The store id on the other mobile platform; not used here.
    std::string attribution_ios_app_id;
    bool isShowGM = false;
    /// The developer console object (optional).
    GameObject* gmCommand = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCheckDependencyFinish(bool ok);
    void OnRemoteConfigFetchComplete(bool result);

private:
    EventToken fetchToken_ = 0;
    EventToken dependencyToken_ = 0;
};

}  // namespace zen
