/*
 * Turns presses on the comfort page into calls to ComfortSettings and redraws the labels from what
 * the settings then report. Start wires the buttons and subscribes to the settings' change event;
 * the volume, toggle and tap-key handlers end in Refresh, which writes all the labels. Tap keys
 * take two steps: Update gathers them in pending_ while listening_ is set, and the second press of
 * the button stores them.
 */
#include "menu/settings/comfort_panel.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/constant.hpp"
#include "menu/calibration/calibration_popup.hpp"
#include "menu/popups/popup_opener.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_names.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/utilities.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {
namespace {

// Relies on the label being the button's first child. A missing button, child or LocalizeText
// gives null, which SetKey ignores.
LocalizeText* TextOf(Button* b) {
    if (!b || b->transform().childCount() == 0) return nullptr;
    return b->transform().GetChild(0)->gameObject().GetComponent<LocalizeText>();
}

void SetKey(LocalizeText* t, const char* key, const std::string& parameter = {}) {
    if (t) t->SetKey(key, parameter);
}

// Rounds to whole milliseconds and keeps the sign even for positive values: 12.4 becomes "+12 ms"
// and -8 becomes "-8 ms".
std::string OffsetText(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.0f ms", ms);
    return buf;
}

}  // namespace

bool ComfortPanel::Reserved(KeyCode key) {
    return key == KeyCode::Escape || key == KeyCode::Back || key == KeyCode::F11 || key == KeyCode::F1 ||
           key == KeyCode::None;
}

void ComfortPanel::Start() {
    // Skips buttons that were not assigned, so a page with fewer controls still starts. The
    // listener keeps its own copies of the transform pointer and of fn, since both locals are gone
    // by the time it runs.
    auto bind = [](Button* b, auto fn) {
        if (!b) return;
        Transform* t = &b->transform();
        b->AddListener([t, fn] {
            fn();  // first, so the press sound already plays at a new effects level
            Utilities::FxButtonPress(t, true);
        });
    };
    bind(musicDownBtn, [this] { StepVolume(true, -kVolumeStep); });
    bind(musicUpBtn, [this] { StepVolume(true, kVolumeStep); });
    bind(effectsDownBtn, [this] { StepVolume(false, -kVolumeStep); });
    bind(effectsUpBtn, [this] { StepVolume(false, kVolumeStep); });
    bind(reducedMotionBtn, [this] {
        ComfortSettings::SetReducedMotion(!ComfortSettings::ReducedMotion());
        Refresh();
    });
    bind(highContrastBtn, [this] {
        ComfortSettings::SetHighContrast(!ComfortSettings::HighContrast());
        Refresh();
    });
    bind(tapKeysBtn, [this] { TapKeysClick(); });
    bind(calibrateBtn, [this] { OpenCalibration(); });
    // Changes made elsewhere (the calibration screen turning the effects back on, a new offset)
    // show here at once.
    comfortToken_ = ComfortSettings::OnChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// Covers destruction without a prior OnDestroy. The subscribed callback holds this, so it must not
// outlive the panel.
ComfortPanel::~ComfortPanel() {
    if (comfortToken_) ComfortSettings::OnChanged.Unsubscribe(comfortToken_);
}

void ComfortPanel::OnDestroy() {
    if (comfortToken_) ComfortSettings::OnChanged.Unsubscribe(comfortToken_);
    // Zero marks the token as released, which keeps the destructor from unsubscribing it a second
    // time.
    comfortToken_ = 0;
}

// Choices may have changed while the page was hidden. Refresh skips controls that are still null,
// so enabling the panel before they are assigned does no harm.
void ComfortPanel::OnEnable() { Refresh(); }

// Leaving the page halfway through choosing keys drops the collected ones; the stored tap keys
// stay as they were.
void ComfortPanel::OnDisable() {
    listening_ = false;
    pending_.clear();
}

// No range check is made here: at 100 a press on + asks for 110, and the label then shows whatever
// level the settings report back.
void ComfortPanel::StepVolume(bool music, int delta) {
    if (music)
        ComfortSettings::SetMusicVolumePercent(ComfortSettings::MusicVolumePercent() + delta);
    else
        ComfortSettings::SetEffectsVolumePercent(ComfortSettings::EffectsVolumePercent() + delta);
    Refresh();
}

void ComfortPanel::TapKeysClick() {
    if (!listening_) {
        listening_ = true;
        pending_.clear();
    } else {
        listening_ = false;
        if (!pending_.empty()) ComfortSettings::SetTapKeys(pending_);  // none pressed: keep the old keys
        pending_.clear();
    }
    Refresh();
}

// Collects each newly pressed key once. Keys from different frames keep their order of pressing;
// those pressed in the same frame follow the order of the KeyCode values.
void ComfortPanel::Update() {
    if (!listening_) return;
    bool changed = false;
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (Reserved(key) || !Input::GetKeyDown(key)) continue;
        if (std::find(pending_.begin(), pending_.end(), key) != pending_.end()) continue;
        pending_.push_back(key);
        changed = true;
    }
    if (changed) Refresh();
}

void ComfortPanel::OpenCalibration() {
    GameObject* canvas = GameObject::FindWithTag(Constant::TagCanvasOverlay);
    // With no overlay canvas the parent is null, and PopupOpener then can't tell whether the popup
    // is already up.
    PopupOpener::Open(CalibrationPopup::kPath, canvas ? &canvas->transform() : nullptr);
}

void ComfortPanel::Refresh() {
    if (musicVolumeTxt) musicVolumeTxt->SetText(std::to_string(ComfortSettings::MusicVolumePercent()) + " %");
    if (effectsVolumeTxt) effectsVolumeTxt->SetText(std::to_string(ComfortSettings::EffectsVolumePercent()) + " %");
    SetKey(TextOf(reducedMotionBtn), ComfortSettings::ReducedMotion() ? "REDUCED_MOTION_ON" : "REDUCED_MOTION_OFF");
    SetKey(TextOf(highContrastBtn), ComfortSettings::HighContrast() ? "HIGH_CONTRAST_ON" : "HIGH_CONTRAST_OFF");
    if (listening_) {
        std::string keys;
        // The separator goes in only once there is text, so two keys read "A + B" and one reads
        // "A"; before the first key an ellipsis is shown instead.
        for (KeyCode k : pending_) keys += (keys.empty() ? "" : " + ") + KeyNames::Label(k);
        SetKey(TextOf(tapKeysBtn), "TAP_KEYS_LISTEN", keys.empty() ? "…" : keys);
    } else {
        SetKey(TextOf(tapKeysBtn), "TAP_KEYS", ComfortSettings::TapKeysLabel());
    }
    // A negative spread selects the text without an offset. The offset's own sign plays no part in
    // this: a spread of 3 with an offset of -8 shows "-8 ms".
    if (ComfortSettings::InputSpreadMs() < 0)
        SetKey(TextOf(calibrateBtn), "CALIBRATE_NONE");
    else
        SetKey(TextOf(calibrateBtn), "CALIBRATE_OFFSET", OffsetText(ComfortSettings::InputOffsetMs()));
}

}  // namespace zen
