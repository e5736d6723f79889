/*
 * Reads and writes character ownership in the saved data and keeps the PlayerData passed in in
 * step with it. LoadDataPlayers builds the list, Find picks an entry of it, and Buy or Unlock
 * changes both the entry and the stored keys.
 */
#include "menu/player_store/player_ownership.hpp"

#include <algorithm>

#include "data/config_manager.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"

namespace zen {

std::vector<PlayerData> PlayerOwnership::LoadDataPlayers() {
    std::vector<PlayerData> players;
    const auto* table = ConfigManager::configPlayers.get();
    const auto* rows = table ? table->GetEnableItems() : nullptr;
    if (!rows) return players;
    for (const PlayerRecord* row : *rows) {
        PlayerData p;
        p.playerRecord = row;
        // The list is empty only for the first enabled row, so that character is owned without a
        // stored flag.
        p.isOwner = players.empty() || DataManager::GetBool(SaveTag::Key(SaveTag::IsPlayerOwner, row->id), false);
        players.push_back(p);
    }
    return players;
}

// The pointer leads into the vector and becomes invalid when the vector reallocates.
PlayerData* PlayerOwnership::Find(std::vector<PlayerData>& players, int id) {
    auto it = std::find_if(players.begin(), players.end(), [id](const PlayerData& p) { return p.playerRecord->id == id; });
    return it == players.end() ? nullptr : &*it;
}

int PlayerOwnership::PlayerUsed() { return DataManager::GetInt(SaveTag::PlayerUsed, 0); }

// A locked character is silently ignored and the stored one stays in use.
void PlayerOwnership::Use(const PlayerData& player) {
    if (player.isOwner) DataManager::SetInt(SaveTag::PlayerUsed, player.playerRecord->id);
}

PlayerOwnership::BuyResult PlayerOwnership::Buy(PlayerData& player) {
    if (player.isOwner) return BuyResult::alreadyOwned;
    const int price = std::max(0, player.playerRecord->diamond);
    GameManager* game = GameManager::Instance();
    // A balance equal to the price is enough: with 80 diamonds a price of 80 leaves 0, while with
    // 79 nothing is written.
    if (game->GetDiamond() < price) return BuyResult::notEnoughGem;
    DataManager::SetBool(SaveTag::Key(SaveTag::IsPlayerOwner, player.playerRecord->id), true);
    DataManager::SetInt(SaveTag::PlayerUsed, player.playerRecord->id);
    game->AddDiamond(-price);
    player.isOwner = true;
    return BuyResult::bought;
}

// Checks neither price nor ownership; the caller decides that the unlock has been earned.
void PlayerOwnership::Unlock(PlayerData& player) {
    DataManager::SetBool(SaveTag::Key(SaveTag::IsPlayerOwner, player.playerRecord->id), true);
    DataManager::SetInt(SaveTag::PlayerUsed, player.playerRecord->id);
    player.isOwner = true;
}

}  // namespace zen
