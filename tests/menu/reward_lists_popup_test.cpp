// The daily-rewards and achievements popups: rows bound from the store, claims paying once.
#include "data/constant.hpp"
#include "data/save_tag.hpp"
#include "menu/achievements/achievement_cell_view.hpp"
#include "menu/achievements/achievement_popup_builder.hpp"
#include "menu/daily_reward/daily_reward_cell_view.hpp"
#include "menu/daily_reward/daily_reward_popup.hpp"
#include "menu/daily_reward/daily_reward_popup_builder.hpp"
#include "services/foundation/developer_commands.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_list.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Ids 1, 2 and 8 sit in rows 0, 1 and 2. Saved keys and events use the id, while Row takes the
// position.
const char* kQuests =
    "id\tname\tdescription\treward\ttype\trequire\tisEnable\n"
    "1\tDay 1\tOpen the game\t10\tdaily\t0\ttrue\n"
    "2\tDay 2\tOpen the game again\t15\tdaily\t0\ttrue\n"
    "8\tStars\tCollect stars\t30\tstar\t3\ttrue\n";
// Here ids 0, 3 and 5 fill rows 0, 1 and 2, so the share row is index 2 but its saved key ends in
// 5.
const char* kAchievements =
    "id\tname\tdescription\treward\ttype\trequire\tisEnable\n"
    "0\tScore\td\t10\tscore\t100\ttrue\n"
    "3\tReplay\td\t40\treplay\t10\ttrue\n"
    "5\tShare\td\t60\tshare\t0\ttrue\n";

class RewardLists : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues("", kQuests, kAchievements);
        SetSongs(2);
    }
    // Returns null when the cell is absent or lacks the component, so callers assert on the result
    // before using it.
    template <class Cell>
    Cell* Row(GameObject* popup, int index) {
        GameObject* cell = ChildComponent<ScrollList>(popup, "scroller")->CellAt(index);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function without a
        // value and would not compile here.
        EXPECT_NE(cell, nullptr) << index;
        return cell ? cell->GetComponent<Cell>() : nullptr;
    }
};

TEST_F(RewardLists, ACompletedQuestIsClaimedOnceAndShowsClaimedWhenReopened) {
    // Set before the popup opens, as its rows take their state from the saved data. Quest
    // completion is saved as an int, achievement completion below as a bool.
    DataManager::SetInt(SaveTag::Key(SaveTag::IsCompleteDailyReward, 1), 1);
    // The payout is checked against the starting balance, so the test does not depend on what the
    // fixture begins with.
    const int before = Int(std::string(SaveTag::Diamond));
    GameObject* popup = Open(Constant::PathDailyRewardsPopup, &DailyRewardPopupBuilder::Build);
    EXPECT_EQ(popup->name(), "DailyRewardsPopup");
    auto* first = Row<DailyRewardCellView>(popup, 0);
    auto* second = Row<DailyRewardCellView>(popup, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->titleTxt->text(), "Day 1");
    EXPECT_EQ(first->rewardTxt->text(), "10");
    EXPECT_TRUE(first->claimBtn->gameObject().activeSelf());
    EXPECT_FALSE(second->claimBtn->gameObject().activeSelf()) << "not complete";

    first->claimBtn->Invoke();
    first->claimBtn->Invoke();  // twice in one frame
    Frames(1);
    // A claim counted twice would give 20 more instead of 10.
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), before + 10);
    EXPECT_FALSE(first->claimBtn->gameObject().activeSelf());
    EXPECT_TRUE(first->claimSuccessObj->activeSelf());
    // Comparing the whole list also catches a second claim event.
    EXPECT_EQ(Events(), std::vector<std::string>{"ClaimDailyReward Id=1"});

    GameObject::Destroy(popup);
    // Lets the destroyed popup go before another is opened. The old row pointers must not be used
    // after this, which is why first is fetched again.
    Frames(1);
    popup = Open(Constant::PathDailyRewardsPopup, &DailyRewardPopupBuilder::Build);
    first = Row<DailyRewardCellView>(popup, 0);
    EXPECT_FALSE(first->claimBtn->gameObject().activeSelf());
    EXPECT_TRUE(first->claimSuccessObj->activeSelf());
}

TEST_F(RewardLists, AchievementRowsShowProgressShareAndAClaimPaysOnce) {
    // One short of the required 10, so the row reads 9/10 and offers no claim.
    DataManager::SetInt(SaveTag::ReplayCount, 9);
    // Only the score achievement is marked complete, so it is the one row here that can pay.
    DataManager::SetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, 0), true);
    const int before = Int(std::string(SaveTag::Diamond));
    GameObject* popup = Open(Constant::PathAchievementsPopup, &AchievementPopupBuilder::Build);
    EXPECT_EQ(popup->name(), "AchievementsPopup");
    auto* score = Row<AchievementCellView>(popup, 0);
    auto* replay = Row<AchievementCellView>(popup, 1);
    auto* share = Row<AchievementCellView>(popup, 2);
    ASSERT_TRUE(score && replay && share);
    EXPECT_EQ(replay->processTxt->text(), "9/10");
    EXPECT_EQ(score->processTxt->text(), "");
    EXPECT_TRUE(share->shareBtn->gameObject().activeSelf());
    EXPECT_FALSE(score->shareBtn->gameObject().activeSelf());
    EXPECT_FALSE(replay->claimBtn->gameObject().activeSelf());

    share->shareBtn->Invoke();  // received, nothing follows
    score->claimBtn->Invoke();
    score->claimBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), before + 10);
    EXPECT_TRUE(score->claimSuccessObj->activeSelf());
    // Pressing share must not mark achievement 5 as complete.
    EXPECT_FALSE(DataManager::GetBool(SaveTag::Key(SaveTag::IsCompleteAchievement, 5), false));
    EXPECT_EQ(Events(), std::vector<std::string>{"ClaimAchievement Id=0"});
}

TEST_F(RewardLists, TheDeveloperConsoleOpensTheDailyRewardsListOnce) {
    // The command needs a canvas to put the popup on and answers with a message when there is
    // none, so the canvas is created only after this check.
    EXPECT_EQ(DeveloperCommands::Run("dailyrewards"), "no overlay canvas: open the menu first");
    UiBuilder::CreateCanvas();
    EXPECT_EQ(DeveloperCommands::Run("dailyrewards"), "daily rewards opened");
    // Run again before any frame has passed, so the open list must be noticed at once and not a
    // frame later.
    EXPECT_EQ(DeveloperCommands::Run("dailyrewards"), "the daily-rewards list is open already");
    Frames(2);
    // Three commands were run, but only the second may leave a popup.
    EXPECT_EQ(FindObjectsOfType<DailyRewardPopup>().size(), 1u);
}

}  // namespace
}  // namespace zen::test
