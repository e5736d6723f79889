#pragma once
// Scenes are builder functions registered by name ("Init", "Menu", "Game"). Loading one destroys the
// objects not marked to survive, then builds the new scene inside a build batch: every Awake and
// OnEnable of the scene runs before any Start.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zen {

/// Progress of a background scene load. Progress stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool activating_ = false;
    std::string scene_;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    /// Loads at the end of the current frame (at once when no frame runs). False with an error
    /// line for an unknown scene.
    static bool LoadScene(std::string_view name);
    /// Builds now, whatever the frame is doing (tests and start-up).
    static bool LoadSceneImmediate(std::string_view name);
    /// Prepares over a few frames; activates when allowed and ready. Null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& activeSceneName();
    /// Called by the engine once per frame (at its start) to advance background loads.
    static void Tick();
    static void Reset();
    static bool loading();
};

}  // namespace zen
