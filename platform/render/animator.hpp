#pragma once
// Small code-defined animations started by named triggers ("hit", "isShow", "star_3" ...): each is
// a function of the seconds since the trigger, called every frame until its duration has passed
// (and once more with the full duration).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class Animator : public Component {
public:
    /// t: seconds since the trigger, 0..duration.
    using Clip = std::function<void(GameObject& object, float t)>;

    /// Registers (or replaces) the animation a trigger starts.
    void AddClip(std::string trigger, float duration, Clip clip);
    bool HasClip(std::string_view trigger) const;
    /// Starts the trigger's animation from its beginning (restarts it when running); other running
    /// animations go on. A trigger with no animation is remembered (lastTrigger) and does nothing.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    /// Ends every running animation where it is.
    void StopAll();
    bool IsPlaying(std::string_view trigger) const;
    bool isPlaying() const { return !running_.empty(); }
    const std::string& lastTrigger() const { return lastTrigger_; }
    /// Runs on unscaled time (menus while the game is frozen).
    void SetUnscaledTime(bool u) { unscaled_ = u; }

    void Update() override;
    void OnDisable() override;

private:
    struct Entry {
        std::string trigger;
        float duration;
        Clip clip;
    };
    struct Running {
        std::size_t entry;
        float elapsed;
    };
    std::vector<Entry> clips_;
    std::vector<Running> running_;
    std::string lastTrigger_;
    bool unscaled_ = false;
};

}  // namespace zen
