#pragma once
// Marks the achievements whose goal the player's lifetime records reach, each time the menu is
// created, and shows a badge while completed achievements wait to be claimed.
#include <vector>

#include "data/achievement_data.hpp"
#include "platform/core/component.hpp"

namespace zen {

class GameObject;

class AchievementManager : public Component {
public:
    GameObject* notificationObj = nullptr;  // the badge
    std::vector<AchievementData> achievementList;
    int countQuestNotClaim = 0;  // completed and unclaimed achievements

    /// LoadData, CheckAchievementComplete, CheckNotification.
    void Awake() override;

    void LoadData();
    /// Stores the complete flag of every achievement whose record reaches its requirement.
    void CheckAchievementComplete();
    /// Counts completed, unclaimed achievements in the store; the badge shows when there are any.
    void CheckNotification();

    /// Marks a completed achievement claimed and pays its reward (a negative reward pays nothing);
    /// false, and nothing paid, when it is not complete or was claimed already.
    static bool ClaimAchievement(const AchievementRecord& achievement);

    /// The enabled achievements with their stored flags, in catalogue order (shared with the popup).
    static std::vector<AchievementData> LoadAchievements();
    /// Songs of the library bought with diamonds or within reach of the total stars.
    static int CountSongsUnlock();
};

}  // namespace zen
