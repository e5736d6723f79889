/*
 * Turns lifetime counters into stored achievement flags, pays rewards and drives the badge.
 * Progress lives in DataManager under per-achievement keys, while achievementList is a snapshot of
 * it taken by LoadData. Awake's order matters: the check needs the loaded list, and the badge
 * count reads the store again after new completions have been written.
 */
#include "menu/achievements/achievement_manager.hpp"

#include <algorithm>

#include "data/config_manager.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace zen {

void AchievementManager::Awake() {
    LoadData();
    CheckAchievementComplete();
    CheckNotification();
}

std::vector<AchievementData> AchievementManager::LoadAchievements() {
    std::vector<AchievementData> list;
    const auto* table = ConfigManager::configAchievements.get();
    // With no catalogue the list comes back empty, so the callers' loops do nothing.
    const auto* rows = table ? table->GetEnableItems() : nullptr;
    if (!rows) return list;
    for (const AchievementRecord* row : *rows) {
        AchievementData a;
        // The entry borrows the catalogue's record through a pointer, so the record must outlive
        // the lists built from it.
        a.achievementRecord = row;
        a.isClaim = DataManager::GetBool(SaveTag::Key(SaveTag::IsClaimAchievement, row->id), false);
        a.isComplete = DataManager::GetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, row->id), false);
        list.push_back(a);
    }
    return list;
}

void AchievementManager::LoadData() { achievementList = LoadAchievements(); }

int AchievementManager::CountSongsUnlock() {
    SongManager* songs = SongManager::Instance();
    // Without a song library the count is 0, which leaves "song" goals with a positive requirement
    // incomplete.
    if (!songs) return 0;
    const int total = GameManager::TotalStar(songs->listSongsData);
    int count = 0;
    for (const SongRecord& song : songs->listSongsData) count += SongManager::IsUnlocked(song, total) ? 1 : 0;
    return count;
}

void AchievementManager::CheckAchievementComplete() {
    const int score = DataManager::GetInt(SaveTag::ScoreCurrent, 0);
    const int perfect = DataManager::GetInt(SaveTag::ComboPerfectCurrent, 0);
    const int revival = DataManager::GetInt(SaveTag::RevivalCount, 0);
    const int replay = DataManager::GetInt(SaveTag::ReplayCount, 0);
    const int songs = CountSongsUnlock();
    LogInfo("countSongsUnlock: " + std::to_string(songs));
    for (const AchievementData& a : achievementList) {
        const std::string& type = a.achievementRecord->type;
        if (a.isComplete) continue;
        int record;
        if (type == "score")
            record = score;
        else if (type == "perfect")
            record = perfect;
        else if (type == "song")
            record = songs;
        else if (type == "replay")
            record = replay;
        else if (type == "revival")
            record = revival;
        else
            continue;  // "share" and unknown types are not evaluated here
        // Reaching the goal exactly is enough: with require 10, a record of 10 completes it and 9
        // does not. The flag goes to the store alone; achievementList keeps its old isComplete
        // until the next LoadData.
        if (record >= a.achievementRecord->require)
            DataManager::SetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, a.achievementRecord->id), true);
    }
}

bool AchievementManager::ClaimAchievement(const AchievementRecord& achievement) {
    const std::string claimKey = SaveTag::Key(SaveTag::IsClaimAchievement, achievement.id);
    if (DataManager::GetBool(claimKey, false)) return false;
    if (!DataManager::GetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, achievement.id), false)) return false;
    // The claimed flag is stored before the diamonds are added, so a repeated call stops at the
    // first test.
    DataManager::SetBool(claimKey, true);
    GameManager::Instance()->AddDiamond(std::max(0, achievement.reward));
    return true;
}

void AchievementManager::CheckNotification() {
    countQuestNotClaim = 0;
    for (const AchievementData& a : LoadAchievements())
        if (a.isComplete && !a.isClaim) ++countQuestNotClaim;
    if (notificationObj) notificationObj->SetActive(countQuestNotClaim > 0);
}

}  // namespace zen
