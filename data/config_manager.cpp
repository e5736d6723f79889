/*
 * Fills the static catalogue tables from their resource paths when the manager awakes; code that
 * reads them earlier finds null pointers.
 */
#include "data/config_manager.hpp"

#include "platform/core/game_object.hpp"

namespace zen {

void ConfigManager::Awake() {
    LoadConfigLocal();
    GameObject::DontDestroyOnLoad(&gameObject());
}

void ConfigManager::LoadConfigLocal() {
    // The new table replaces the old one before its rows load, so a second call invalidates
    // pointers to the earlier table.
    configPlayers = std::make_unique<ConfigPlayers>();
    configPlayers->LoadFromAssetPath(ConfigPlayers::kResourcePath);
    configDailyRewards = std::make_unique<ConfigDailyRewards>();
    configDailyRewards->LoadFromAssetPath(ConfigDailyRewards::kResourcePath);
    configAchievements = std::make_unique<ConfigAchievements>();
    configAchievements->LoadFromAssetPath(ConfigAchievements::kResourcePath);
    configSongs = std::make_unique<ConfigSongs>();
    configSongs->LoadFromAssetPath(ConfigSongs::kResourcePath);
}

}  // namespace zen
