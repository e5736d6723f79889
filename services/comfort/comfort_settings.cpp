/*
 * Reads and writes preferences straight through DataManager and keeps no copy of its own. Volumes
 * and the input offset are clamped on writing and again on reading, since the store may hold
 * values these setters did not write. Setters store first and call Changed last, so a listener
 * that reads back gets the new value. Tap keys also have to be handed to Input, which ApplyToInput
 * does.
 */
#include "services/comfort/comfort_settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_names.hpp"

namespace zen {
namespace {

int Percent(std::string_view key) { return std::clamp(DataManager::GetInt(key, 100), 0, 100); }

// Keeps the first of repeated keys and skips names that do not parse. The loop bound includes
// size(), so the last piece is handled like the others: for "a,b" start goes 0, 2, 4 and the loop
// ends.
std::vector<KeyCode> ParseKeys(std::string_view text) {
    std::vector<KeyCode> keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        if (auto k = KeyNames::Parse(text.substr(start, end - start));
            k && std::find(keys.begin(), keys.end(), *k) == keys.end())
            keys.push_back(*k);
        start = end + 1;
    }
    return keys;
}

}  // namespace

void ComfortSettings::Changed() { OnChanged.Raise(); }

int ComfortSettings::MusicVolumePercent() { return Percent(MusicVolumeKey); }
void ComfortSettings::SetMusicVolumePercent(int percent) {
    DataManager::SetInt(MusicVolumeKey, std::clamp(percent, 0, 100));
    Changed();
}
int ComfortSettings::EffectsVolumePercent() { return Percent(EffectsVolumeKey); }
void ComfortSettings::SetEffectsVolumePercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    // Only a step from above 0 down to 0 is remembered. Going from 70 to 0 stores 70, and setting
    // 0 again leaves that 70 for UnmuteEffects.
    if (const int before = EffectsVolumePercent(); percent == 0 && before > 0)
        DataManager::SetInt(EffectsBeforeMuteKey, before);
    DataManager::SetInt(EffectsVolumeKey, percent);
    Changed();
}
int ComfortSettings::EffectsUnmuteLevel() {
    const int remembered = DataManager::GetInt(EffectsBeforeMuteKey, 0);
    return remembered > 0 ? std::min(remembered, 100) : 100;
}
void ComfortSettings::UnmuteEffects() {
    if (EffectsVolumePercent() == 0) SetEffectsVolumePercent(EffectsUnmuteLevel());
}

bool ComfortSettings::ReducedMotion() { return DataManager::GetBool(ReducedMotionKey, false); }
void ComfortSettings::SetReducedMotion(bool on) {
    DataManager::SetBool(ReducedMotionKey, on);
    Changed();
}
bool ComfortSettings::HighContrast() { return DataManager::GetBool(HighContrastKey, false); }
void ComfortSettings::SetHighContrast(bool on) {
    DataManager::SetBool(HighContrastKey, on);
    Changed();
}

std::vector<KeyCode> ComfortSettings::TapKeys() {
    std::vector<KeyCode> keys = ParseKeys(DataManager::GetString(TapKeysKey, ""));
    return keys.empty() ? Input::DefaultTapKeys() : keys;
}

bool ComfortSettings::SetTapKeys(const std::vector<KeyCode>& keys) {
    std::string text;
    std::vector<KeyCode> seen;
    for (KeyCode k : keys) {
        const std::string_view name = KeyNames::Name(k);
        // Keys are stored by name, so a key without one cannot be kept and is dropped, as are
        // repeats.
        if (name.empty() || std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        if (!text.empty()) text += ',';
        text += name;
    }
    if (text.empty()) return false;
    DataManager::SetString(TapKeysKey, text);
    // Input gets the new keys before the change is announced, so listeners find both in step.
    ApplyToInput();
    Changed();
    return true;
}

std::string ComfortSettings::TapKeysLabel() {
    std::string label;
    for (KeyCode k : TapKeys()) {
        if (k == KeyCode::KeypadEnter) continue;  // goes with Enter
        if (!label.empty()) label += " + ";
        label += KeyNames::Label(k);
    }
    return label;
}

double ComfortSettings::InputOffsetMs() {
    const double v = DataManager::GetFloat(InputOffsetKey, 0.f);
    // The finite check is needed because clamp lets NaN through. A stored 450 reads as 300.
    return std::isfinite(v) ? std::clamp(v, -kMaxOffsetMs, kMaxOffsetMs) : 0.0;
}

double ComfortSettings::InputSpreadMs() {
    const double v = DataManager::GetFloat(InputSpreadKey, -1.f);
    return std::isfinite(v) ? v : -1.0;
}

void ComfortSettings::SetInputOffset(double offsetMs, double spreadMs) {
    if (!std::isfinite(offsetMs)) offsetMs = 0;
    DataManager::SetFloat(InputOffsetKey, static_cast<float>(std::clamp(offsetMs, -kMaxOffsetMs, kMaxOffsetMs)));
    // Never stores a negative spread, which keeps negative values free to mean "never calibrated"
    // in InputSpreadMs.
    DataManager::SetFloat(InputSpreadKey, static_cast<float>(std::isfinite(spreadMs) ? std::max(0.0, spreadMs) : 0.0));
    Changed();
}

void ComfortSettings::ApplyToInput() { Input::SetTapKeys(TapKeys()); }

}  // namespace zen
