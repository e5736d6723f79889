#pragma once
// Holds the four catalogue tables for the whole process; they are loaded when the manager is created.
#include <memory>

#include "data/config_achievements.hpp"
#include "data/config_daily_rewards.hpp"
#include "data/config_players.hpp"
#include "data/config_songs.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class ConfigManager : public SingletonMono<ConfigManager> {
public:
    static inline std::unique_ptr<ConfigPlayers> configPlayers;
    static inline std::unique_ptr<ConfigDailyRewards> configDailyRewards;
    static inline std::unique_ptr<ConfigAchievements> configAchievements;
    static inline std::unique_ptr<ConfigSongs> configSongs;
    /// A second songs table that nothing fills; it stays empty.
    static inline std::unique_ptr<ConfigSongs> configSongsGameplay2 = std::make_unique<ConfigSongs>();

    /// Loads the tables, then keeps the object across scene changes.
    void Awake() override;

    /// Creates and loads, in order: players, daily rewards, achievements, songs.
    static void LoadConfigLocal();
};

}  // namespace zen
