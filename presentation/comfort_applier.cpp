/*
 * Subscribes once to settings changes and reapplies every choice on each, converting the tap
 * offset to seconds: 50 ms becomes 0.05.
 */
#include "presentation/comfort_applier.hpp"

#include "game/tap_timing.hpp"
#include "presentation/sound_manager.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {

void ComfortApplier::Install() {
    // Keeps a second Install from adding a second subscription.
    static bool installed = false;
    if (!installed) {
        installed = true;
        ComfortSettings::OnChanged.Subscribe([] { ApplyNow(); });
    }
    ApplyNow();
}

void ComfortApplier::ApplyNow() {
    ComfortSettings::ApplyToInput();
    TapTiming::SetInputOffsetSeconds(ComfortSettings::InputOffsetMs() / 1000.0);
    if (SoundManager* sound = SoundManager::Find()) sound->ApplyListenerLevels();
}

}  // namespace zen
