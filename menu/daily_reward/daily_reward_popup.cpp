/*
 * Reads the quests from the store when the popup starts and passes them to the list controller.
 */
#include "menu/daily_reward/daily_reward_popup.hpp"

#include <string>

#include "menu/daily_reward/daily_reward_manager.hpp"
#include "menu/daily_reward/daily_reward_view_controller.hpp"
#include "platform/core/log.hpp"

namespace zen {

void DailyRewardPopup::Setup(std::function<void()> callback) { callbackWhenClosePopup = std::move(callback); }

void DailyRewardPopup::LoadData() {
    dailyRewards = DailyRewardManager::LoadQuests();
    LogInfo("allConfigs.Count: " + std::to_string(dailyRewards.size()));
}

void DailyRewardPopup::Start() {
    LoadData();
    // SetData takes its list by value, so claims the controller marks later do not show in
    // dailyRewards here.
    if (dailyRewardViewController) dailyRewardViewController->SetData(dailyRewards);
}

}  // namespace zen
