/*
 * Checks how menu visits complete daily and star quests and how claims pay out. A visit at or
 * after the stored gate completes the daily quest whose id is next, then moves the gate to the
 * following local midnight. Progress between visits lives in the save store, since each visit
 * builds a new manager. Claims act on the quest records, and the badge reflects them at the next
 * visit.
 */
#include "menu/daily_reward/daily_reward_manager.hpp"

#include "data/save_tag.hpp"
#include "platform/core/log.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Ids 1 to 3 form the daily sequence. Row 10 requires 0 stars, so only its disabled flag keeps it
// from completing.
const char* kQuests =
    "id\tname\tdescription\treward\ttype\trequire\tisEnable\n"
    "1\tDay 1\td\t10\tdaily\t0\ttrue\n"
    "2\tDay 2\td\t15\tdaily\t0\ttrue\n"
    "3\tDay 3\td\t20\tdaily\t0\ttrue\n"
    "8\tStars 3\td\t30\tstar\t3\ttrue\n"
    "9\tOdd\td\t5\tweekly\t0\ttrue\n"
    "10\tOff\td\t5\tstar\t0\tfalse\n";

class DailyRewards : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues("", kQuests, "");
        SetSongs(3);
        // Kept apart from the manager's host object so that it survives when a new visit destroys
        // the previous manager.
        badge = GameObject::Create("notificationObj");
        badge->SetActive(false);
    }
    /// A menu visit at `when`: the manager is created with the menu.
    DailyRewardManager* Visit(const char* when) {
        SetNow(when);
        if (manager) GameObject::Destroy(&manager->gameObject());
        GameObject* host = GameObject::Create("DailyRewardManager");
        // The host stays inactive until the badge is assigned, because activating it is what lets
        // the manager start and use the badge.
        host->SetActive(false);
        manager = host->AddComponent<DailyRewardManager>();
        manager->notificationObj = badge;
        host->SetActive(true);
        return manager;
    }
    static bool Complete(int id) { return Int(SaveTag::Key(SaveTag::IsCompleteDailyReward, id)) != 0; }
    int DailyCompleted() { return Complete(1) + Complete(2) + Complete(3); }

    GameObject* badge = nullptr;
    DailyRewardManager* manager = nullptr;
};

TEST_F(DailyRewards, OneDailyQuestPerLocalDayFromTheFirstVisit) {
    Visit("2026-03-10 10:00:00,000");
    EXPECT_TRUE(Complete(1));
    EXPECT_EQ(DailyCompleted(), 1);
    EXPECT_EQ(Int(std::string(SaveTag::IdDailyRewardGetNext)), 2);
    EXPECT_EQ(DataManager::GetString(SaveTag::DateTimeGetDailyReward, ""), "2026-03-11 00:00:00,000");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(manager->countQuestNotClaim, 1);

    Visit("2026-03-10 18:00:00,000");
    // One millisecond before the gate, whereas the visit at exactly 00:00:00,000 below already
    // counts as due.
    Visit("2026-03-10 23:59:59,999");
    EXPECT_EQ(DailyCompleted(), 1) << "more visits on the same day complete nothing";

    Visit("2026-03-11 00:00:00,000");  // 14 hours after the first: a new calendar day
    EXPECT_TRUE(Complete(2));
    EXPECT_EQ(DailyCompleted(), 2);
    EXPECT_EQ(manager->countQuestNotClaim, 2);

    // The gate stood at 12 March, yet a visit eight days later completes one quest. The next id
    // becomes 4, which has no row in the catalogue.
    Visit("2026-03-20 09:00:00,000");  // days skipped: no catching up
    EXPECT_EQ(DailyCompleted(), 3);
    EXPECT_EQ(Int(std::string(SaveTag::IdDailyRewardGetNext)), 4);
}

// The second visit leaves the gate at 12 March 00:00. Both later visits fall before it and change
// nothing, so the third quest waits until the clock passes that moment.
TEST_F(DailyRewards, AClockSetBackCompletesNothing) {
    Visit("2026-03-10 10:00:00,000");
    Visit("2026-03-11 08:00:00,000");
    ASSERT_EQ(DailyCompleted(), 2);
    Visit("2026-03-10 12:00:00,000");
    Visit("2026-03-11 23:00:00,000");
    EXPECT_EQ(DailyCompleted(), 2);
    Visit("2026-03-12 00:00:01,000");
    EXPECT_EQ(DailyCompleted(), 3);
}

// Adding 24 hours to the start of this 23-hour day would give 30 March 01:00, and the last visit
// at 00:00 would then complete nothing.
TEST_F(DailyRewards, TheDayGateIsLocalMidnightAcrossDaylightSaving) {
    SetZone(kBerlin);
    Visit("2026-03-29 01:30:00,000");  // the 23-hour day
    EXPECT_EQ(DataManager::GetString(SaveTag::DateTimeGetDailyReward, ""), "2026-03-30 00:00:00,000");
    Visit("2026-03-29 23:59:00,000");
    EXPECT_EQ(DailyCompleted(), 1);
    Visit("2026-03-30 00:00:00,000");
    EXPECT_EQ(DailyCompleted(), 2);
}

TEST_F(DailyRewards, AnUnreadableGateIsLoggedAndTreatedAsDue) {
    Visit("2026-03-10 10:00:00,000");
    DataManager::SetString(SaveTag::DateTimeGetDailyReward, "10/03/2026 garbled");
    LogCapture log;
    // With the original gate of 11 March this visit would be too early. The garbled value counts
    // as due instead, so quest 2 completes and a readable gate is written back.
    Visit("2026-03-10 11:00:00,000");
    EXPECT_TRUE(log.Contains("DateTimeHasDailyReward"));
    EXPECT_EQ(DailyCompleted(), 2);
    EXPECT_EQ(DataManager::GetString(SaveTag::DateTimeGetDailyReward, ""), "2026-03-11 00:00:00,000");
}

// Stars are summed over songs: 2 alone misses the requirement, 2 + 1 = 3 meets it.
TEST_F(DailyRewards, StarQuestsAtTheRequirementAndUnknownTypesNever) {
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 0), 2);
    Visit("2026-03-10 10:00:00,000");
    EXPECT_FALSE(Complete(8));
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 2), 1);  // total 3 = require
    Visit("2026-03-10 11:00:00,000");
    EXPECT_TRUE(Complete(8));
    EXPECT_FALSE(Complete(9)) << "unknown type";
    EXPECT_FALSE(Complete(10)) << "disabled row";
    // Six rows minus the disabled one; the row of unknown type stays in the list even though it
    // does not complete.
    ASSERT_EQ(manager->questRewards.size(), 5u);
}

// After quest 1 the next id is 2, which has no row. Had the second visit moved on to id 3, the
// third visit would have completed it, so the sequence stays stuck at the gap.
TEST_F(DailyRewards, AGapInTheIdsStopsTheDailySequence) {
    LoadCatalogues("", "id\tname\tdescription\treward\ttype\trequire\tisEnable\n"
                       "1\ta\td\t10\tdaily\t0\ttrue\n"
                       "3\tc\td\t10\tdaily\t0\ttrue\n", "");
    Visit("2026-03-10 10:00:00,000");
    Visit("2026-03-11 10:00:00,000");
    Visit("2026-03-12 10:00:00,000");
    EXPECT_TRUE(Complete(1));
    EXPECT_FALSE(Complete(3));
}

TEST_F(DailyRewards, AClaimPaysItsRewardOnceAndOnlyWhenComplete) {
    Visit("2026-03-10 10:00:00,000");
    const int before = GameManager::Instance()->GetDiamond();
    // Both references are used only before the second visit, which destroys the manager they were
    // reached through.
    const DailyRewardRecord& first = *manager->questRewards[0].dailyRewardRecord;
    const DailyRewardRecord& second = *manager->questRewards[1].dailyRewardRecord;
    EXPECT_FALSE(DailyRewardManager::ClaimQuest(second)) << "not complete";
    EXPECT_TRUE(DailyRewardManager::ClaimQuest(first));
    EXPECT_FALSE(DailyRewardManager::ClaimQuest(first)) << "a second press in the same frame";
    EXPECT_EQ(GameManager::Instance()->GetDiamond(), before + 10);
    EXPECT_EQ(Int(SaveTag::Key(SaveTag::IsClaimDailyReward, 1)), 1);
    // Same day, so no new quest completes. With the one finished quest claimed, nothing is left to
    // announce and the new manager turns the badge off.
    Visit("2026-03-10 11:00:00,000");
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(manager->questRewards[0].isClaim);
}

}  // namespace
}  // namespace zen::test
