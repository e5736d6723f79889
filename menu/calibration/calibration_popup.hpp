#pragma once
// The latency calibration screen. Page one plays a click track at 100 BPM and asks for 16 taps on
// the clicks; the median offset of the taps (outliers dropped) becomes the player's input offset,
// shown with the spread of the taps beside the two latencies the sound system already allows for:
// the mixer's buffer and the device's own latency (when the device can report it). Page two checks
// it: a flash lights at the moment the game now counts as perfect, and every tap shows how far from
// it the game judges it. The clicks play at the player's effects level; at 0 % the screen says so,
// counts no taps and offers a button that turns the effects back on (the screen may be open on its
// own, with no settings page behind it).
#include <cmath>
#include <memory>
#include <vector>

#include "menu/calibration/tap_offset_estimate.hpp"
#include "menu/popups/base_popup.hpp"
#include "platform/core/event.hpp"

namespace zen {

class AudioChannel;
class AudioClip;
class GameObject;
class Image;
class Label;

class CalibrationPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/CalibrationPopup";
    static constexpr double kBpm = 100;
    static constexpr double kInterval = 60.0 / kBpm;  // seconds between clicks
    static constexpr int kTapsWanted = 16;
    static constexpr int kCountIn = 4;     // clicks to listen to before the taps count
    static constexpr int kClicks = 36;     // count-in plus room for missed beats
    static constexpr double kLeadIn = 0.5; // seconds of silence before the first click

    enum class Page { Taps, Result, Check };

    GameObject* pageTapObj = nullptr;
    GameObject* pageCheckObj = nullptr;
    Label* instructionTxt = nullptr;
    Label* countTxt = nullptr;
    Label* resultTxt = nullptr;
    /// The mixer's buffer between rendering and the device, milliseconds.
    Label* bufferLatencyTxt = nullptr;
    /// The device's own latency as it reports it, or that it cannot.
    Label* deviceLatencyTxt = nullptr;
    /// Page two: lights on each perfect moment.
    Image* flashImg = nullptr;
    Label* checkTxt = nullptr;
    Button* retryBtn = nullptr;
    Button* checkBtn = nullptr;
    Button* doneBtn = nullptr;
    /// Shown while the clicks are muted: the effects back to their level before the mute (or 100 %).
    Button* unmuteClicksBtn = nullptr;

    CalibrationPopup();
    ~CalibrationPopup() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// A tap at `gameTime` (scaled seconds, the game clock the clicks are placed on).
    void RegisterTap(double gameTime);
    /// Game time at which click `index` is heard (as the sound system knows it).
    double ClickTime(int index) const { return trackStart_ + kLeadIn + index * kInterval; }
    Page page() const { return page_; }
    const TapOffsetEstimate& estimate() const { return estimate_; }
    int tapsCounted() const { return static_cast<int>(offsetsMs_.size()); }
    /// The click track's channel (clock-locked: its audible position follows the game clock).
    const AudioChannel& clickTrack() const { return *channel_; }
    /// Each counted tap's distance from its click, milliseconds, in tap order.
    const std::vector<double>& tapOffsetsMs() const { return offsetsMs_; }
    /// Output latency the sound system allows for (buffer and device), milliseconds, averaged over
    /// the frames since the tap page last started (the check page goes on adding to it); NaN
    /// before any frame with a sound system.
    double outputLatencyMs() const;
    /// Its share in the mixer's buffer; NaN as above.
    double bufferLatencyMs() const;
    /// Its share in the device itself; NaN when the device cannot report it.
    double deviceLatencyMs() const;
    /// The effects level is 0 %: the clicks are silent and taps are not counted.
    bool clicksMuted() const { return muted_; }

    void StartTapPage();
    void StartCheckPage();
    /// The click track: one click per beat, the count-in and every fourth beat higher.
    static std::shared_ptr<AudioClip> ClickTrack();

private:
    void StartTrack();
    void Finish();
    void ShowPage();
    double TapInstant() const;
    int NearestClick(double t) const;
    void SampleLatency();
    void ShowLatency();
    void HoldMusic();
    void ApplyClickLevel();
    void OnComfortChanged();

    Page page_ = Page::Taps;
    std::unique_ptr<AudioChannel> channel_;
    double trackStart_ = 0;
    std::vector<double> offsetsMs_;
    std::vector<int> clicksTaken_;
    TapOffsetEstimate estimate_;
    double latencySumMs_ = 0;
    double deviceSumMs_ = 0;
    bool deviceUnknown_ = false;
    int latencySamples_ = 0;
    bool muted_ = false;
    EventToken comfortToken_ = 0;
    bool pausedMusic_ = false;
    float unmuteRowX_ = std::nanf("");  // the button's place on the check page, as built
};

}  // namespace zen
