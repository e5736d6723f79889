#pragma once
// Rewarded videos for the game: shows one on request and runs the caller's reward action only when
// the ad service reports the reward. The action of the last caller stays stored and runs again
// on every reward the service reports.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "services/ads/ad_mediation_client.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class ShowRewardedVideoScript : public SingletonMono<ShowRewardedVideoScript> {
public:
    /// Sum of the reward amounts reported in this run of the application (diagnostic only).
    int userTotalCredits = 0;
    static inline std::string REWARDED_INSTANCE_ID = "0";
    std::function<void()> OnRewardAdsSuccesful;

    /// Program flag --video-ads: forces the local provider's availability on or off (none: the
    /// installation setting). Configuring it also brings the service up when an engine runs.
    static void SetAvailabilityOverride(std::optional<bool> available);
    /// Headless runs: the revival panel presses its video button by itself and videos are watched
    /// to the end in `autoWatchSeconds`.
    static inline bool autoWatch = false;
    static inline float autoWatchSeconds = 1.f;
    /// Length of the next local video only (a negative value: the usual length).
    float nextVideoSeconds = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool isRewardedVideoAvailable() const;
    void ShowRewardedVideoButtonClicked(std::function<void()> onReward);

    // Service event handlers.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdMediationClient::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const AdMediationClient::Error& error);
    void RewardedVideoAdClickedEvent(const AdMediationClient::Placement& placement);

private:
    void AttachHandlers();
    void DetachHandlers();
    AdMediationClient* attachedTo_ = nullptr;
    std::vector<EventToken> tokens_;
};

}  // namespace zen
