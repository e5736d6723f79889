#pragma once
// Shared random generator and scene-name helpers used across the game.
#include <cstdint>
#include <string>

namespace zen {
class Transform;
}

class Utils {
public:
    /// A float in [0, 1) from the one shared generator (seeded from the clock at first use).
    static float RandomValue();
    /// min + (max - min) * RandomValue().
    static float RandomRange(float min, float max);
    /// An integer from min inclusive to max exclusive (min when max <= min).
    static int RandomRange(int min, int max);
    /// Makes every later draw repeatable (the program's --seed).
    static void Seed(std::uint64_t seed);
    /// Reloads the active scene by name, without the overlay.
    static void ReloadScene();
    static std::string GetSceneName();
    /// The button bounce of Utilities::FxButtonPress, without its sound. Defined with the UI
    /// helpers in presentation/ (the bounce is a presentation concern; callers only need the name).
    static void FxButtonPress(zen::Transform* button);
};
