#pragma once
// The latency calibration screen. Page one plays a click track at 100 BPM and asks for 16 taps on
// the clicks; the median offset of the taps (outliers dropped) becomes the player's input offset,
// shown with the spread of the taps and the output latency the sound system already allows for.
// Page two checks it: a flash lights at the moment the game now counts as perfect, and every tap
// shows how far from it the game judges it.
#include <memory>
#include <vector>

#include "menu/calibration/tap_offset_estimate.hpp"
#include "menu/popups/base_popup.hpp"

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
    Label* outputLatencyTxt = nullptr;
    /// Page two: lights on each perfect moment.
    Image* flashImg = nullptr;
    Label* checkTxt = nullptr;
    Button* retryBtn = nullptr;
    Button* checkBtn = nullptr;
    Button* doneBtn = nullptr;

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
    /// Output latency of the sound system (buffer and device), milliseconds, averaged over the page.
    double outputLatencyMs() const { return latencySamples_ ? latencySumMs_ / latencySamples_ : 0; }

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

    Page page_ = Page::Taps;
    std::unique_ptr<AudioChannel> channel_;
    double trackStart_ = 0;
    std::vector<double> offsetsMs_;
    std::vector<int> clicksTaken_;
    TapOffsetEstimate estimate_;
    double latencySumMs_ = 0;
    int latencySamples_ = 0;
    bool pausedMusic_ = false;
};

}  // namespace zen
