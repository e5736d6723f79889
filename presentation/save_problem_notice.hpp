#pragma once
// Tells the player, once per run of the program, that progress cannot be saved and why (read-only
// folder, full disk ...), as a notice on the overlay canvas of whichever scene is showing; and keeps
// the preference store retrying in the background, so a freed disk saves what waited. Lives on an
// object that survives scene changes.
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class SaveProblemNotice : public Component {
public:
    static constexpr const char* kObjectName = "SaveProblemNotice";
    /// Seconds the notice stays up: longer than a routine notice, this one matters.
    static constexpr float kSeconds = 4.f;
    /// Seconds between two attempts to save what waits.
    static constexpr double kRetrySeconds = 1.0;

    /// Creates the surviving object with the component (once; later calls return the same one).
    static SaveProblemNotice* Create();
    /// The text shown for `reason`.
    static std::string Text(const std::string& reason);

    void Update() override;

    /// True once the notice was shown.
    bool told() const { return told_; }

    /// A scene that hands over within seconds (the start-up scene): the notice waits for the next
    /// one rather than vanish with it.
    std::string notInScene;

private:
    bool told_ = false;
    double nextRetry_ = 0;  // unscaled seconds
};

}  // namespace zen
