/*
 * Decides which daily-reward quests are complete, counts those waiting to be claimed and pays out
 * claims. The saved flags are the shared state: the completion checks write them, and LoadQuests
 * builds fresh quest objects from them. Awake loads first, because the completion pass walks
 * questRewards, and counts last, so that quests completed in that pass are included.
 */
#include "menu/daily_reward/daily_reward_manager.hpp"

#include <algorithm>

#include "data/config_manager.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/calendar/local_calendar.hpp"
#include "platform/core/game_object.hpp"

namespace zen {

void DailyRewardManager::Awake() {
    LoadData();
    CheckQuestComplete();
    CheckNotification();
}

std::vector<DailyReward> DailyRewardManager::LoadQuests() {
    std::vector<DailyReward> quests;
    const auto* table = ConfigManager::configDailyRewards.get();
    const auto* rows = table ? table->GetEnableItems() : nullptr;
    // Without a config table or enabled rows the result is empty, and the later passes have
    // nothing to do.
    if (!rows) return quests;
    for (const DailyRewardRecord* row : *rows) {
        DailyReward q;
        // Only a pointer to the config row is kept, so the table must outlive the quests built
        // from it.
        q.dailyRewardRecord = row;
        q.isClaim = DataManager::GetInt(SaveTag::Key(SaveTag::IsClaimDailyReward, row->id), 0) != 0;
        q.isComplete = DataManager::GetInt(SaveTag::Key(SaveTag::IsCompleteDailyReward, row->id), 0) != 0;
        quests.push_back(q);
    }
    return quests;
}

void DailyRewardManager::LoadData() { questRewards = LoadQuests(); }

void DailyRewardManager::CheckQuestComplete() {
    for (DailyReward& quest : questRewards) {
        const std::string& type = quest.dailyRewardRecord->type;
        // A quest of another type is skipped here and keeps its stored flags.
        if (type == "daily")
            CheckQuestDaily(quest);
        else if (type == "star")
            CheckQuestStar(quest);
    }
}

void DailyRewardManager::CheckQuestDaily(DailyReward& quest) {
    const int id = quest.dailyRewardRecord->id;
    const int next = DataManager::GetInt(SaveTag::IdDailyRewardGetNext, 1);
    // Only the quest whose id equals the stored counter can complete, so the ids of daily quests
    // must run on without gaps from 1; a missing id would hold up those after it.
    if (next != id) return;
    const DateTime now = LocalCalendar::Now();
    if (now < GetTimeGetDailyReward()) return;
    DataManager::SetInt(SaveTag::Key(SaveTag::IsCompleteDailyReward, id), 1);
    // Moving the gate limits the sequence to one quest a day. If quest 3 completes now, the
    // counter becomes 4, but quest 4 later in the same pass stops at the gate, which is now the
    // start of tomorrow.
    DataManager::SetDateTime(SaveTag::DateTimeGetDailyReward, LocalCalendar::StartOfNextDay(now));
    DataManager::SetInt(SaveTag::IdDailyRewardGetNext, next + 1);
}

void DailyRewardManager::CheckQuestStar(DailyReward& quest) {
    GameManager* game = GameManager::Instance();
    // With no game manager the total counts as 0, so a quest that needs any stars waits for a
    // later pass.
    const int stars = game ? game->GetTotalStar() : 0;
    if (stars >= quest.dailyRewardRecord->require && !quest.isComplete)
        DataManager::SetInt(SaveTag::Key(SaveTag::IsCompleteDailyReward, quest.dailyRewardRecord->id), 1);
}

void DailyRewardManager::CheckNotification() {
    countQuestNotClaim = 0;
    // Read again from the store, because the completion checks write the saved flags and leave the
    // objects in questRewards unchanged.
    for (const DailyReward& quest : LoadQuests())
        if (quest.isComplete && !quest.isClaim) ++countQuestNotClaim;
    if (notificationObj) notificationObj->SetActive(countQuestNotClaim > 0);
}

bool DailyRewardManager::ClaimQuest(const DailyRewardRecord& quest) {
    const std::string claimKey = SaveTag::Key(SaveTag::IsClaimDailyReward, quest.id);
    if (DataManager::GetInt(claimKey, 0) != 0) return false;
    if (DataManager::GetInt(SaveTag::Key(SaveTag::IsCompleteDailyReward, quest.id), 0) == 0) return false;
    // The claim is recorded before the diamonds are added, so a repeated call stops at the first
    // check.
    DataManager::SetInt(claimKey, 1);
    // AddDiamond also takes negative amounts, so without the lower bound a reward of -5 would take
    // diamonds away.
    GameManager::Instance()->AddDiamond(std::max(0, quest.reward));
    return true;
}

DateTime DailyRewardManager::GetTimeGetDailyReward() {
    if (!DataManager::HasKey(SaveTag::DateTimeGetDailyReward)) return LocalCalendar::Now();
    // Unreadable (edited or damaged) text is logged and read as now: the day is due, and
    // completing it writes a readable gate again.
    return DataManager::GetDateTime(SaveTag::DateTimeGetDailyReward);
}

}  // namespace zen
