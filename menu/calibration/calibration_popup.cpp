/*
 * Measures how far the player's taps fall from a synthesised click track and stores the result as
 * the game's input offset. It moves through three pages: taps are collected, Finish turns them
 * into an estimate and a result, and a check page judges new taps with the stored offset applied.
 * Update drives it by sampling audio latency, passing taps to RegisterTap and ending or repeating
 * the track. ShowPage redraws from page_, muted_ and estimate_, so these must be set before it is
 * called.
 */
#include "menu/calibration/calibration_popup.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {
namespace {

constexpr int kRate = 48000;
constexpr double kFlashSeconds = 0.15;

std::string Ms(double ms, bool sign) {
    ms = std::round(ms);
    if (ms == 0) ms = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, sign ? "%+.0f ms" : "%.0f ms", ms);
    return buf;
}

// A label without LocalizeText gets the plain text of the key, and the parameter is dropped.
void Say(Label* label, const char* key, const std::string& parameter = {}) {
    if (!label) return;
    if (auto* t = label->gameObject().GetComponent<LocalizeText>())
        t->SetKey(key, parameter);
    else
        label->SetText(LocalizeText::Text(key));
}

/// An offset with the spread of the taps that gave it (none when there were no taps).
std::string OffsetWithSpread(double offsetMs, double spreadMs) {
    // A negative spread marks a missing one: 12.4 with spread 3.2 reads "+12 ms ± 3 ms", with
    // spread -1 just "+12 ms".
    return spreadMs >= 0 ? Ms(offsetMs, true) + " ± " + Ms(spreadMs, false) : Ms(offsetMs, true);
}

void Show(Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}

}  // namespace

CalibrationPopup::CalibrationPopup() : channel_(std::make_unique<AudioChannel>(true)) {}
CalibrationPopup::~CalibrationPopup() {
    // Covers a popup destroyed without OnDestroy; that method zeroes the token, so the listener is
    // not removed twice.
    if (comfortToken_) ComfortSettings::OnChanged.Unsubscribe(comfortToken_);
}

std::shared_ptr<AudioClip> CalibrationPopup::ClickTrack() {
    // Synthesised on the first call and shared by later popups, since the static keeps the clip
    // alive.
    static std::shared_ptr<AudioClip> clip = [] {
        const double length = kLeadIn + kClicks * kInterval + 0.5;
        std::vector<float> samples(static_cast<std::size_t>(length * kRate), 0.f);
        for (int k = 0; k < kClicks; ++k) {
            // The onset falls on the exact sample of the beat: the attack is where the ear hears it.
            const auto start = static_cast<std::size_t>(std::llround((kLeadIn + k * kInterval) * kRate));
            // The count-in clicks are high, then every fourth click starting with the first
            // measured one.
            const bool high = k < kCountIn || (k - kCountIn) % 4 == 0;
            const double freq = high ? 2400 : 1500;
            // A click lasts 48000 * 30 / 1000 = 1440 samples. By then the envelope has fallen to
            // exp(-5), about 0.7 % of its start, so cutting it there leaves no audible step.
            for (int i = 0; i < kRate * 30 / 1000 && start + i < samples.size(); ++i) {
                const double t = double(i) / kRate;
                samples[start + i] = static_cast<float>(0.8 * std::exp(-t / 0.006) * std::sin(2 * M_PI * freq * t));
            }
        }
        return AudioClip::FromSamples("calibration clicks", kRate, 1, std::move(samples));
    }();
    return clip;
}

void CalibrationPopup::Start() {
    auto bind = [](Button* b, auto fn) {
        if (!b) return;
        Transform* t = &b->transform();
        b->AddListener([t, fn] {
            Utilities::FxButtonPress(t, true);
            fn();
        });
    };
    bind(retryBtn, [this] { StartTapPage(); });
    bind(checkBtn, [this] { StartCheckPage(); });
    bind(doneBtn, [this] { Hide(); });
    if (unmuteClicksBtn) {
        // First, so the press is heard at the new level. The store announces the change and
        // OnComfortChanged starts the count-in again.
        Transform* t = &unmuteClicksBtn->transform();
        unmuteClicksBtn->AddListener([t] {
            ComfortSettings::UnmuteEffects();
            Utilities::FxButtonPress(t, true);
        });
    }
    comfortToken_ = ComfortSettings::OnChanged.Subscribe([this] { OnComfortChanged(); });
    // Must come before StartTapPage, which starts the sound at this gain and chooses its
    // instruction from muted_.
    ApplyClickLevel();
    HoldMusic();
    StartTapPage();
}

void CalibrationPopup::HoldMusic() {
    // The menu's music would cover the clicks, also a song preview that starts after the screen opened.
    if (SoundManager* sound = SoundManager::Find(); sound && sound->musicChannel->isPlaying()) {
        sound->PauseMusicGame();
        // Remembers that the pause came from here, so OnDestroy does not resume music that was not
        // playing.
        pausedMusic_ = true;
    }
}

void CalibrationPopup::OnDestroy() {
    channel_->Stop();
    if (comfortToken_) ComfortSettings::OnChanged.Unsubscribe(comfortToken_);
    comfortToken_ = 0;
    if (pausedMusic_)
        if (SoundManager* sound = SoundManager::Find()) sound->UnPauseMusicGame();
    pausedMusic_ = false;
    BasePopup::OnDestroy();
}

void CalibrationPopup::ApplyClickLevel() {
    // The clicks are an effect: they sound at the player's effects level.
    const int percent = ComfortSettings::EffectsVolumePercent();
    channel_->SetGain(static_cast<float>(percent) / 100.f);
    muted_ = percent == 0;
}

// Going from 80 to 40 percent leaves muted_ false and just redraws; going from 40 to 0, or back,
// flips it and discards the taps of the tap page.
void CalibrationPopup::OnComfortChanged() {
    const bool wasMuted = muted_;
    ApplyClickLevel();
    // Taps were not counted while the clicks were silent: the count-in starts again once they sound.
    if (page_ == Page::Taps && wasMuted != muted_) StartTapPage();
    else ShowPage();
}

void CalibrationPopup::StartTrack() {
    channel_->SetClip(ClickTrack());
    channel_->SetTime(0);
    channel_->Play();
    trackStart_ = Time::timeAsDouble();
    // Click indices belong to one run of the track; kept over a restart, they would reject the new
    // run's taps as doubles.
    clicksTaken_.clear();
}

// Clears the taps and the latency averages, but not the stored offset, which stays in force until
// Finish replaces it. StartCheckPage clears neither, so latency goes on averaging there.
void CalibrationPopup::StartTapPage() {
    page_ = Page::Taps;
    offsetsMs_.clear();
    estimate_ = {};
    latencySumMs_ = 0;
    deviceSumMs_ = 0;
    deviceUnknown_ = false;
    latencySamples_ = 0;
    StartTrack();
    ShowPage();
}

void CalibrationPopup::StartCheckPage() {
    page_ = Page::Check;
    StartTrack();
    ShowPage();
}

double CalibrationPopup::TapInstant() const {
    // The tap's own instant, as gameplay judges it; the frame's time when the event carried none.
    const double at = Input::TapDownTime();
    return std::isnan(at) ? Time::timeAsDouble() : Time::ScaledTimeOf(at);
}

// The result is unbounded: a tap before the first click can give a negative index and a late one
// an index past the last, so callers must limit it. A tap 2.6 intervals after click 0 belongs to
// click 3, as an early tap.
int CalibrationPopup::NearestClick(double t) const {
    return static_cast<int>(std::lround((t - ClickTime(0)) / kInterval));
}

void CalibrationPopup::RegisterTap(double t) {
    if (page_ == Page::Taps) {
        if (muted_) return;  // nothing to tap along with
        const int k = NearestClick(t);
        if (k < kCountIn || k >= kClicks) return;
        if (std::find(clicksTaken_.begin(), clicksTaken_.end(), k) != clicksTaken_.end()) return;  // a double tap
        clicksTaken_.push_back(k);
        // Measured against the raw click time, without the stored offset, so the estimate replaces
        // the old setting rather than adding to it.
        offsetsMs_.push_back((t - ClickTime(k)) * 1000.0);
        if (tapsCounted() >= kTapsWanted) Finish();
        else ShowPage();
    } else if (page_ == Page::Check) {
        // How far from the perfect moment the game now judges this tap.
        const double offset = ComfortSettings::InputOffsetMs() / 1000.0;
        // Unlike the tap page, a tap outside the track is not dropped here but judged against the
        // first or last click.
        const int k = std::clamp(NearestClick(t - offset), 0, kClicks - 1);
        // With a stored offset of 40 ms, a tap 55 ms after the click gives +15 and reads late; one
        // at 25 ms gives -15 and reads early.
        const double error = (t - offset - ClickTime(k)) * 1000.0;
        if (std::round(std::abs(error)) == 0) Say(checkTxt, "CALIBRATION_ON_TIME");  // not "early by 0 ms"
        else Say(checkTxt, error < 0 ? "CALIBRATION_EARLY" : "CALIBRATION_LATE", Ms(std::abs(error), false));
    }
}

// Reached from RegisterTap when enough taps are in, or from Update when the track ends. If the
// estimate is not ok, the stored offset stays as it was.
void CalibrationPopup::Finish() {
    channel_->Stop();
    estimate_ = TapOffsetEstimate::FromOffsets(offsetsMs_, ComfortSettings::kMaxOffsetMs);
    // Fewer than half the taps asked for (the track ran out) say too little: nothing is stored.
    if (tapsCounted() < kTapsWanted / 2) estimate_.ok = false;
    if (estimate_.ok) ComfortSettings::SetInputOffset(estimate_.offsetMs, estimate_.spreadMs);
    page_ = Page::Result;
    ShowPage();
}

void CalibrationPopup::SampleLatency() {
    AudioSystem* sys = AudioSystem::current();
    if (!sys || sys->sampleRate() <= 0) return;
    // Converts frames to milliseconds: 480 frames at 48000 Hz are 10 ms.
    const double toMs = 1000.0 / sys->sampleRate();
    latencySumMs_ += sys->device().latencyFrames() * toMs;
    const double device = sys->device().deviceLatencyFrames();
    // One unknown reading voids the device average until the tap page starts again, because its
    // sum would no longer cover all samples.
    if (std::isnan(device)) deviceUnknown_ = true;
    else deviceSumMs_ += device * toMs;
    latencySamples_ += 1;
}

double CalibrationPopup::outputLatencyMs() const {
    return latencySamples_ ? latencySumMs_ / latencySamples_ : std::nan("");
}

double CalibrationPopup::deviceLatencyMs() const {
    return latencySamples_ && !deviceUnknown_ ? deviceSumMs_ / latencySamples_ : std::nan("");
}

// What remains of the total after the device's share: 30 ms with 12 ms for the device gives 18. If
// the device share is unknown the whole 30 counts as buffer, and NaN means nothing was sampled.
double CalibrationPopup::bufferLatencyMs() const {
    const double device = deviceLatencyMs();
    const double total = outputLatencyMs();
    if (std::isnan(total)) return total;
    return std::max(0.0, total - (std::isnan(device) ? 0.0 : device));
}

void CalibrationPopup::ShowLatency() {
    const double buffer = bufferLatencyMs(), device = deviceLatencyMs();
    if (std::isnan(buffer)) Say(bufferLatencyTxt, "CALIBRATION_BUFFER_UNKNOWN");
    else Say(bufferLatencyTxt, "CALIBRATION_BUFFER", Ms(buffer, false));
    if (std::isnan(device)) Say(deviceLatencyTxt, "CALIBRATION_DEVICE_UNKNOWN");
    else Say(deviceLatencyTxt, "CALIBRATION_DEVICE", Ms(device, false));
}

void CalibrationPopup::ShowPage() {
    const bool check = page_ == Page::Check;
    if (pageTapObj) pageTapObj->SetActive(!check);
    if (pageCheckObj) pageCheckObj->SetActive(check);
    Show(retryBtn, page_ != Page::Taps);
    Show(checkBtn, page_ == Page::Result && estimate_.ok);
    Show(doneBtn, page_ != Page::Taps);
    Show(unmuteClicksBtn, muted_ && page_ != Page::Result);
    if (auto* rt = unmuteClicksBtn ? unmuteClicksBtn->gameObject().GetComponent<RectTransform>() : nullptr) {
        // Built beside "Again" for the check page; alone on the tap page it sits in the middle.
        if (std::isnan(unmuteRowX_)) unmuteRowX_ = rt->anchoredPosition().x;
        // The built x is saved before this first write; read later, it could be the 0 set for the
        // tap page.
        rt->SetAnchoredPosition({check ? unmuteRowX_ : 0.f, rt->anchoredPosition().y});
    }
    ShowLatency();
    const std::string stored = OffsetWithSpread(ComfortSettings::InputOffsetMs(), ComfortSettings::InputSpreadMs());
    if (page_ == Page::Taps) {
        Say(instructionTxt, muted_ ? "CALIBRATION_MUTED" : "CALIBRATION_TAP");
        Say(countTxt, "CALIBRATION_COUNT", std::to_string(tapsCounted()) + " / " + std::to_string(kTapsWanted));
        Say(resultTxt, "CALIBRATION_CURRENT", stored);
    } else if (page_ == Page::Result) {
        if (!estimate_.ok) {
            Say(instructionTxt, "CALIBRATION_TOO_FEW");
            Say(resultTxt, "CALIBRATION_CURRENT", stored);
            // Returns before countTxt is touched, so the tap page's last count stays on screen.
            return;
        }
        Say(instructionTxt, "CALIBRATION_SAVED");
        // Here the count is of taps the estimate kept out of those made, not progress towards
        // kTapsWanted.
        Say(countTxt, "CALIBRATION_COUNT", std::to_string(estimate_.kept) + " / " + std::to_string(tapsCounted()));
        Say(resultTxt, "CALIBRATION_RESULT", OffsetWithSpread(estimate_.offsetMs, estimate_.spreadMs));
    } else {
        Say(instructionTxt, muted_ ? "CALIBRATION_CHECK_MUTED" : "CALIBRATION_CHECK_TAP");
        if (countTxt) countTxt->SetText("");
        Say(resultTxt, "CALIBRATION_RESULT", stored);
        if (checkTxt) checkTxt->SetText("");
    }
}

void CalibrationPopup::Update() {
    const double now = Time::timeAsDouble();
    HoldMusic();
    if (page_ != Page::Result) {
        SampleLatency();
        // This may call Finish and change page_, so the conditions below test it again. Handling
        // the tap before the end-of-track test lets one made in the last frame still count.
        if (Input::TapDown()) RegisterTap(TapInstant());
    }
    // While muted the track may run out without a result; unmuting starts the page again through
    // OnComfortChanged.
    if (page_ == Page::Taps && !muted_ && now > ClickTime(kClicks - 1) + kInterval) {
        Finish();  // the track ran out before 16 taps
    }
    if (page_ == Page::Check && flashImg) {
        // The flash lights at each perfect moment as the game now judges it, and fades quickly.
        const double offset = ComfortSettings::InputOffsetMs() / 1000.0;
        // Time since the latest perfect moment: 2.3 intervals after the first one, floor gives
        // click 2 and since is 0.3 of an interval.
        const double since = now - offset - ClickTime(std::max(0, static_cast<int>(std::floor((now - offset - ClickTime(0)) / kInterval))));
        const float peak = ComfortSettings::ReducedMotion() ? 0.45f : 1.f;
        // Before the first click since is negative and would push alpha above the peak, hence the
        // separate test. At 0.05 s the fade is 1 - 0.05 / 0.15, about 0.67, or 0.30 with reduced
        // motion.
        const float a = now - offset < ClickTime(0) || since > kFlashSeconds ? 0.f
                                                                             : peak * float(1 - since / kFlashSeconds);
        flashImg->SetAlpha(a);
        if (now > ClickTime(kClicks - 1) + kInterval) StartTrack();  // keep checking until done
    }
    // Refreshes the text at samples 1, 31, 61 and so on, so the figures stay readable instead of
    // changing every frame.
    if (page_ == Page::Taps && latencySamples_ % 30 == 1) ShowLatency();
}

}  // namespace zen
