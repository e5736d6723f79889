#pragma once
// Carries the player's comfort and timing choices to where they act: the tap keys to the input
// layer, the music and effects levels to the sound, the calibrated offset to the tap judging.
// Installed once by the start-up; every later change applies at once.
namespace zen {

class ComfortApplier {
public:
    /// Applies the stored choices now and after every change (a second call only applies again).
    static void Install();
    static void ApplyNow();
};

}  // namespace zen
