#pragma once
// Keeps the daily-reward quests up to date each time the menu is created: "daily" quests complete
// one per local calendar day in id order, "star" quests once the total stars reach their
// requirement; a badge shows while completed quests wait to be claimed.
#include <vector>

#include "data/daily_reward.hpp"
#include "platform/core/component.hpp"
#include "platform/core/date_time.hpp"

namespace zen {

class GameObject;

class DailyRewardManager : public Component {
public:
    GameObject* notificationObj = nullptr;  // the badge
    std::vector<DailyReward> questRewards;
    int countQuestNotClaim = 0;

    /// LoadData, CheckQuestComplete, CheckNotification.
    void Awake() override;

    /// Rebuilds questRewards from the enabled rows and their stored flags.
    void LoadData();
    /// One completion pass over questRewards, in list order.
    void CheckQuestComplete();
    /// The quest completes when it is the next in the daily sequence and its day has come.
    void CheckQuestDaily(DailyReward& dailyReward);
    /// The quest completes once the total stars reach its requirement.
    void CheckQuestStar(DailyReward& dailyReward);
    /// Counts the completed, unclaimed quests in the store and shows the badge when there are any.
    void CheckNotification();
    /// The earliest moment at which the next "daily" quest may complete; now when never stored.
    static DateTime GetTimeGetDailyReward();

    /// Marks a completed quest claimed and pays its reward (a negative reward pays nothing); false,
    /// and nothing paid, when it is not complete or was claimed already.
    static bool ClaimQuest(const DailyRewardRecord& quest);

    /// The enabled quests with their stored flags, in catalogue order (shared with the popup).
    static std::vector<DailyReward> LoadQuests();
};

}  // namespace zen
