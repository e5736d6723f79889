#pragma once
// The comfort and timing page of the settings popup: music and effects levels, reduced motion,
// the high-contrast track, the keys that count as a tap, and the latency calibration. Each
// choice is stored and takes effect the moment it is made.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/input/key_code.hpp"

namespace zen {

class Button;
class Label;

class ComfortPanel : public Component {
public:
    static constexpr int kVolumeStep = 10;  // percent per press

    Button* musicDownBtn = nullptr;
    Button* musicUpBtn = nullptr;
    Label* musicVolumeTxt = nullptr;
    Button* effectsDownBtn = nullptr;
    Button* effectsUpBtn = nullptr;
    Label* effectsVolumeTxt = nullptr;
    /// Each toggle's first child carries its label.
    Button* reducedMotionBtn = nullptr;
    Button* highContrastBtn = nullptr;
    /// Pressed once: the keys pressed next are collected; pressed again: they become the tap keys.
    Button* tapKeysBtn = nullptr;
    /// Opens the calibration screen; its label shows the stored offset.
    Button* calibrateBtn = nullptr;
    Button* closeComfortBtn = nullptr;

    ~ComfortPanel() override;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Relabels every control from the stored choices.
    void Refresh();
    bool listeningForKeys() const { return listening_; }
    /// Keys that may not become tap keys: the back key, full screen, the developer console.
    static bool Reserved(KeyCode key);

private:
    void StepVolume(bool music, int delta);
    void TapKeysClick();
    void OpenCalibration();
    bool listening_ = false;
    std::vector<KeyCode> pending_;
    EventToken comfortToken_ = 0;
};

}  // namespace zen
