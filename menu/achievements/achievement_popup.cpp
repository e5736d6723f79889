/*
 * Loads the achievements from the store when the popup starts and passes them to the list
 * controller, while Setup keeps the callback to run on closing.
 */
#include "menu/achievements/achievement_popup.hpp"

#include "menu/achievements/achievement_manager.hpp"
#include "menu/achievements/achievement_view_controller.hpp"

namespace zen {

void AchievementPopup::Setup(std::function<void()> callback) { callbackWhenClosePopup = std::move(callback); }

void AchievementPopup::LoadData() { achievementList = AchievementManager::LoadAchievements(); }

void AchievementPopup::Start() {
    LoadData();
    if (achievementViewController) achievementViewController->SetData(achievementList);
}

}  // namespace zen
