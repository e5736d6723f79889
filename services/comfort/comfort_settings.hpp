#pragma once
// The player's comfort and timing choices, each kept under its own preference key: music and
// effects levels, reduced motion, the high-contrast track, the keys that count as a tap and the
// calibrated input offset. Every change is stored at once and announced through OnChanged, so the
// sound, the input layer and the judging pick it up without a restart.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/input/key_code.hpp"

namespace zen {

class ComfortSettings {
public:
    // Preference keys (none shares a name or a per-item prefix with the progress keys).
    static constexpr std::string_view MusicVolumeKey = "ComfortMusicVolume";      // int, percent
    static constexpr std::string_view EffectsVolumeKey = "ComfortEffectsVolume";  // int, percent
    /// The effects level the player had when they last set it to 0 (int, percent).
    static constexpr std::string_view EffectsBeforeMuteKey = "ComfortEffectsBeforeMute";
    static constexpr std::string_view ReducedMotionKey = "ComfortReducedMotion";  // bool
    static constexpr std::string_view HighContrastKey = "ComfortHighContrast";    // bool
    static constexpr std::string_view TapKeysKey = "ComfortTapKeys";              // text: "space,enter,f"
    static constexpr std::string_view InputOffsetKey = "CalibrationOffsetMs";     // float, milliseconds
    static constexpr std::string_view InputSpreadKey = "CalibrationSpreadMs";     // float, milliseconds
    static constexpr std::string_view Keys[] = {MusicVolumeKey, EffectsVolumeKey, EffectsBeforeMuteKey,
                                                ReducedMotionKey, HighContrastKey,  TapKeysKey,
                                                InputOffsetKey,   InputSpreadKey};

    /// Largest input offset either way, milliseconds.
    static constexpr double kMaxOffsetMs = 300;

    /// Raised after every change made through this class.
    static inline Event<> OnChanged;

    /// 0..100 (100 when never set; stored values outside are clamped on read).
    static int MusicVolumePercent();
    static void SetMusicVolumePercent(int percent);
    static int EffectsVolumePercent();
    /// Setting 0 from a higher level remembers that level for UnmuteEffects.
    static void SetEffectsVolumePercent(int percent);
    /// The level UnmuteEffects goes back to: the one remembered when the effects were last set to 0,
    /// or 100 when none is remembered (muted straight in the store, or a remembered value that is
    /// not a level above 0).
    static int EffectsUnmuteLevel();
    /// Effects at 0 %: back to EffectsUnmuteLevel(). Any other level is left as it is.
    static void UnmuteEffects();

    /// No camera shake, no colour strobe in fever, gentler flashes.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    /// Walls and tiles drawn bright and patterned on a dark track, told apart without colour.
    static bool HighContrast();
    static void SetHighContrast(bool on);

    /// The keys that count as a tap; the input layer's default when none (or none valid) is stored.
    static std::vector<KeyCode> TapKeys();
    /// False (and nothing stored) for an empty list: a key-only player would be left without a tap.
    static bool SetTapKeys(const std::vector<KeyCode>& keys);
    /// "Space + Enter" and the like.
    static std::string TapKeysLabel();

    /// The calibrated input offset, milliseconds, within ±kMaxOffsetMs (0 when never calibrated or
    /// when the stored value is not a number).
    static double InputOffsetMs();
    /// The spread of the taps that gave it (milliseconds, negative when never calibrated).
    static double InputSpreadMs();
    /// Stores the offset (clamped) and the spread.
    static void SetInputOffset(double offsetMs, double spreadMs);

    /// Hands the tap keys to the input layer (the rest is read where it is used, or applied by the
    /// listeners of OnChanged).
    static void ApplyToInput();

private:
    static void Changed();
};

}  // namespace zen
