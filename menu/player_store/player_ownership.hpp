#pragma once
// Which characters the player owns and uses, and the two ways to unlock one: paying its diamond
// price or watching a rewarded video. The store popup shows these rules; they live here so that
// every unlock path writes the same keys.
#include <vector>

#include "data/player_data.hpp"

namespace zen {

class PlayerOwnership {
public:
    enum class BuyResult { bought, notEnoughGem, alreadyOwned };

    /// One item per enabled character in catalogue order; the first is always owned, the others
    /// when their "IsPlayerOwner" flag is set.
    static std::vector<PlayerData> LoadDataPlayers();
    /// The item of the character with that id, or null (not enabled, or no such character).
    static PlayerData* Find(std::vector<PlayerData>& players, int id);
    /// The stored character in use.
    static int PlayerUsed();
    /// Makes an owned character the one used in the game.
    static void Use(const PlayerData& player);
    /// Pays the price (a negative price counts as free) and makes the character owned and used.
    static BuyResult Buy(PlayerData& player);
    /// Makes the character owned and used (the reward of a watched video).
    static void Unlock(PlayerData& player);
};

}  // namespace zen
