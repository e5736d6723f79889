/*
 * Handles the panel where the player picks one of three play modes and starts the song. The
 * selection lives in GameManager::modeGamePlay, not in the panel: enabling it loads the stored
 * preset there, each mode button overwrites it, and ChooseMode redraws the marks from it. SetData
 * supplies what the start button does and is called anew whenever that action changes.
 */
#include "menu/mode_choice/choose_your_mode.hpp"

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "presentation/utilities.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {
namespace {
// Child 0 of a mode button is its selection mark; a null button or one without children is left
// alone.
void Mark(Button* b, bool on) {
    if (b && b->transform().childCount() > 0) b->transform().GetChild(0)->gameObject().SetActive(on);
}
}  // namespace

void ChooseYourMode::Start() {
    if (normalModeBtn) normalModeBtn->AddListener([this] { ChooseNormalMode(); });
    if (middleModeBtn) middleModeBtn->AddListener([this] { ChooseMiddleMode(); });
    if (bothModeBtn) bothModeBtn->AddListener([this] { ChooseBothMode(); });
}

// Runs on each enabling, so the preset replaces a mode picked earlier by button, which is not
// stored here. With nothing stored the preset is 0; a value such as 3 is logged and the current
// mode stays.
void ChooseYourMode::OnEnable() {
    // A stored value that is no mode would reach the run as is: it is reported and not applied.
    const int preset = DataManager::GetInt(SaveTag::mode_choose_default, 0);
    // The number is cast directly, so the stored values have to match those of ModeGamePlay.
    if (preset >= 0 && preset <= 2) GameManager::Instance()->modeGamePlay = static_cast<ModeGamePlay>(preset);
    else LogWarning("mode_choose_default " + std::to_string(preset) + " is not a mode (0, 1 or 2); not applied");
    ChooseMode();
}

void ChooseYourMode::ChooseMode() {
    const int mode = static_cast<int>(GameManager::Instance()->modeGamePlay);
    // Outside 0 to 2 the marks stay as they were.
    if (mode < 0 || mode > 2) return;
    Mark(normalModeBtn, mode == static_cast<int>(ModeGamePlay::normal));
    Mark(middleModeBtn, mode == static_cast<int>(ModeGamePlay::middle));
    Mark(bothModeBtn, mode == static_cast<int>(ModeGamePlay::both));
}

// The mode is set before ChooseMode, which reads it back to move the mark. The other two choices
// follow the same order.
void ChooseYourMode::ChooseNormalMode() {
    GameManager::Instance()->modeGamePlay = ModeGamePlay::normal;
    ChooseMode();
    if (normalModeBtn) Utilities::FxButtonPress(&normalModeBtn->transform(), true);
    AnalyticsTracker::Instance()->TrackingEvent("mode_1");
}

void ChooseYourMode::ChooseMiddleMode() {
    GameManager::Instance()->modeGamePlay = ModeGamePlay::middle;
    ChooseMode();
    if (middleModeBtn) Utilities::FxButtonPress(&middleModeBtn->transform(), true);
    AnalyticsTracker::Instance()->TrackingEvent("mode_2");
}

void ChooseYourMode::ChooseBothMode() {
    GameManager::Instance()->modeGamePlay = ModeGamePlay::both;
    ChooseMode();
    if (bothModeBtn) Utilities::FxButtonPress(&bothModeBtn->transform(), true);
    AnalyticsTracker::Instance()->TrackingEvent("mode_all");
}

void ChooseYourMode::SetData(std::function<void()> callback) {
    if (!startBtn) return;
    // Removes the action of an earlier call; otherwise one press would run the old callback as
    // well as the new one.
    startBtn->RemoveAllListeners();
    startBtn->AddListener([this, callback = std::move(callback)] {
        // An empty callback is allowed: the press then only plays its effect.
        if (callback) callback();
        Utilities::FxButtonPress(&startBtn->transform(), true);
    });
}

}  // namespace zen
