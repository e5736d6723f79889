#pragma once
// Rewarded videos. This build has no ad network: a local provider plays the "video" as a
// full-screen countdown with a close button and grants the reward when the countdown ends. Like a
// real full-screen ad, which suspends the app, the video freezes the game clock while it shows.
// Availability comes from the installation setting "video_ads" (yes/no) or the program flag
// --video-ads, which wins.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/routine.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GameObject;
class Label;

class ShowRewardedVideoScript : public SingletonMono<ShowRewardedVideoScript> {
public:
    int userTotalCredits = 0;
    static inline std::string REWARDED_INSTANCE_ID = "0";
    std::function<void()> OnRewardAdsSuccesful;

    /// Seconds the stand-in video lasts (unscaled).
    float videoSeconds = 5.f;
    /// Reward reported by the stand-in.
    std::string rewardName = "Revival";
    int rewardAmount = 1;

    /// From the program flag: forces availability on or off (none: the installation setting).
    /// Configuring the provider also brings the service up when an engine runs, as start-up would.
    static void SetAvailabilityOverride(std::optional<bool> available);
    /// Headless runs: the revival panel presses its video button by itself and videos are watched
    /// to the end in `autoWatchSeconds`.
    static inline bool autoWatch = false;
    static inline float autoWatchSeconds = 1.f;
    /// Length of the next video only (a negative value: the usual length).
    float nextVideoSeconds = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool isRewardedVideoAvailable() const;
    void ShowRewardedVideoButtonClicked(std::function<void()> onReward);
    /// The video is on screen.
    bool isShowing() const { return overlay_ != nullptr; }
    /// The close button: ends the video early, no reward.
    void CloseVideo();
    /// The open video plays to its end now: the service reports the reward.
    void FinishVideo();
    /// The open video fails to show: no reward.
    void FailVideo(const std::string& description);

    // Service events (the stand-in raises them itself).
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& name, int amount);
    void RewardedVideoAdShowFailedEvent(int code, const std::string& description);
    void RewardedVideoAdClickedEvent(const std::string& placement);

private:
    Routine PlayVideo(float seconds);
    void EndVideo();
    void CompleteVideo();
    void BuildOverlay();
    static inline std::optional<bool> availabilityOverride_;
    GameObject* overlay_ = nullptr;
    Label* countdown_ = nullptr;
    RoutineHandle video_{};
    float timeScaleBefore_ = 1;
};

}  // namespace zen
