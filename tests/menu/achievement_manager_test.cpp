/*
 * Drives the achievement manager through its startup against a small catalogue, checking which
 * achievements complete, how the badge counts them and what a claim pays. Each test writes
 * progress into the data store, then builds a manager, whose startup compares that progress with
 * the catalogue. Completion is read back from the store, so it outlives the manager that recorded
 * it.
 */
#include "menu/achievements/achievement_manager.hpp"

#include "data/save_tag.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Rows 5, 6 and 7 require 0, so a low count cannot be what keeps them incomplete: only the type,
// or isEnable being false for row 7, can.
const char* kAchievements =
    "id\tname\tdescription\treward\ttype\trequire\tisEnable\n"
    "0\tScore\td\t10\tscore\t100\ttrue\n"
    "1\tPerfect\td\t20\tperfect\t10\ttrue\n"
    "2\tSongs\td\t30\tsong\t2\ttrue\n"
    "3\tReplay\td\t40\treplay\t10\ttrue\n"
    "4\tRevival\td\t50\trevival\t1\ttrue\n"
    "5\tShare\td\t60\tshare\t0\ttrue\n"
    "6\tOdd\td\t70\tdance\t0\ttrue\n"
    "7\tOff\td\t80\tscore\t0\tfalse\n";

class Achievements : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues("", "", kAchievements);
        SetSongs(3, {0, 2, 5});
        badge = GameObject::Create("notificationObj");
    }
    // The host stays inactive until the badge is assigned, so the manager's startup already finds
    // it. Each call adds another manager over the same stored progress.
    AchievementManager* MenuStart() {
        GameObject* host = GameObject::Create("AchievementManager");
        host->SetActive(false);
        auto* m = host->AddComponent<AchievementManager>();
        m->notificationObj = badge;
        host->SetActive(true);
        return m;
    }
    static bool Complete(int id) { return DataManager::GetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, id), false); }
    GameObject* badge = nullptr;
};

TEST_F(Achievements, EachTypeCompletesAtItsRequirementAndNotBelow) {
    struct Case {
        int id;
        std::string key;
        int require;
    } cases[] = {
        {0, std::string(SaveTag::ScoreCurrent), 100},
        {1, std::string(SaveTag::ComboPerfectCurrent), 10},
        {3, std::string(SaveTag::ReplayCount), 10},
        {4, std::string(SaveTag::RevivalCount), 1},
    };
    // The value one below comes first, because a completion flag stored at the requirement would
    // still be set for the lower check: score is tried at 99, then at 100.
    for (const auto& c : cases) {
        DataManager::SetInt(c.key, c.require - 1);
        MenuStart();
        EXPECT_FALSE(Complete(c.id)) << c.key;
        DataManager::SetInt(c.key, c.require);
        MenuStart();
        EXPECT_TRUE(Complete(c.id)) << c.key;
    }
    EXPECT_FALSE(Complete(5)) << "share is never completed here";
    EXPECT_FALSE(Complete(6)) << "unknown type";
    EXPECT_FALSE(Complete(7)) << "disabled";
}

TEST_F(Achievements, UnlockedSongsCountBoughtOnesAndThoseWithinTheStars) {
    MenuStart();
    EXPECT_FALSE(Complete(2)) << "one song at 0 stars";
    // The bought song joins the one open at 0 stars, which makes 2 and meets row 2's requirement.
    DataManager::SetBool(SaveTag::Key(SaveTag::IsSongOwner, 2), true);
    EXPECT_EQ(AchievementManager::CountSongsUnlock(), 2);
    MenuStart();
    EXPECT_TRUE(Complete(2));
}

TEST_F(Achievements, TheBadgeCountsCompletedUnclaimedOnesAndAClaimPaysOnce) {
    DataManager::SetInt(SaveTag::ScoreCurrent, 100);
    DataManager::SetInt(SaveTag::RevivalCount, 1);
    AchievementManager* m = MenuStart();
    EXPECT_EQ(m->countQuestNotClaim, 2);
    EXPECT_TRUE(badge->activeSelf());

    const int before = GameManager::Instance()->GetDiamond();
    const AchievementRecord& score = *m->achievementList[0].achievementRecord;
    const AchievementRecord& perfect = *m->achievementList[1].achievementRecord;
    EXPECT_TRUE(AchievementManager::ClaimAchievement(score));
    EXPECT_FALSE(AchievementManager::ClaimAchievement(score));
    EXPECT_FALSE(AchievementManager::ClaimAchievement(perfect)) << "not complete";
    EXPECT_EQ(GameManager::Instance()->GetDiamond(), before + 10);
    // Claiming is static and takes only the record, so this manager recounts here: 2 falls to 1,
    // and claiming row 4 then leaves 0, which hides the badge.
    m->CheckNotification();
    EXPECT_EQ(m->countQuestNotClaim, 1);
    AchievementManager::ClaimAchievement(*m->achievementList[4].achievementRecord);
    m->CheckNotification();
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
}  // namespace zen::test
