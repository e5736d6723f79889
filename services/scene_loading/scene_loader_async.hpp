#pragma once
// Every scene change after start-up: a black overlay fades in, the caller's work runs while the
// screen is black, the next scene loads in the background and the overlay fades out.
#include <functional>
#include <string>

#include "platform/core/routine.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class FadeGroup;

class SceneLoaderAsync : public SingletonMono<SceneLoaderAsync> {
public:
    FadeGroup* loadingCG = nullptr;  // made on the first use when the scene set none
    float timeDelay = 0.2f;          // seconds of each fade and of the wait after the fade-in

    void Awake() override;

    /// Returns at once: true when the load started. A name with no registered scene is refused
    /// with a log line (nothing fades, the callback does not run).
    bool LoadScene(const std::string& nameScene, std::function<void()> callbackInLoadingBlack = {});
    Routine LoadScenesInOrder(std::string nameScene, std::function<void()> action);
    Routine LoadSceneProgress(std::string nameScene);
    void ShowLoading();
    void LoadSceneAfterShowLoading(const std::string& nameScene);
    /// A load is between its start and the end of the overlay's fade-out.
    bool isLoading() const { return loading_; }

private:
    void EnsureOverlay();
    bool loading_ = false;
};

}  // namespace zen
