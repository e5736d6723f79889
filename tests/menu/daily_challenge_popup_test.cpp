/*
 * Drives the daily challenge popup as a player would see it, from saved records to a pressed claim
 * button. The fixture prepares the catalogue, the songs and the manager, then a test opens the
 * popup and scrolls to a day's cell. What the cell shows depends on met challenges, the unlock
 * time and whether the day was claimed. Frames have to run after opening and after clock changes,
 * because the countdown works over time.
 */
#include "data/constant.hpp"
#include "data/save_tag.hpp"
#include "menu/daily_challenge/daily_challenge_cell_view.hpp"
#include "menu/daily_challenge/daily_challenge_manager.hpp"
#include "menu/daily_challenge/daily_challenge_popup_builder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_list.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Character 5 must have a row because it is the reward that the shipped day 3 grants.
const char* kPlayers =
    "id\tname\tdiamond\tisViewVideoAds\tisEnable\n"
    "0\tA\t0\tfalse\ttrue\n"
    "5\tF\t300\tfalse\ttrue\n";

class ChallengePopup : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues(kPlayers, "", "");
        SetSongs(12);
        DailyChallengeManager::Instance();
        Frames(1);  // the manager loads the shipped programme on its first frame
    }
    // Scrolls to the day, lets a frame pass and then fetches the cell; day 3 is data index 2. A
    // fatal assertion cannot be used in a function that returns a value, so a missing cell yields
    // null and callers must assert on the result.
    DailyChallengeCellView* Day(GameObject* popup, int day) {
        auto* list = ChildComponent<ScrollList>(popup, "scroller");
        list->JumpToDataIndex(day - 1);
        Frames(1);
        GameObject* cell = list->CellAt(day - 1);
        EXPECT_NE(cell, nullptr) << day;
        return cell ? cell->GetComponent<DailyChallengeCellView>() : nullptr;
    }
};

TEST_F(ChallengePopup, DayThreeMetOnDayOneCountsDownToItsUnlockMomentThenPaysOnce) {
    SetNow("2026-03-10 10:00:00,000");
    DataManager::SetDateTime(SaveTag::TimeFirstOpenGame, At("2026-03-10 10:00:00,000"));
    DataManager::SetInt(SaveTag::ScoreCurrent, 5000);
    DataManager::SetInt(SaveTag::ComboPerfectCurrent, 50);
    DailyChallengeManager::Instance()->CheckComplete();  // 12 songs at 0 stars: U = 12 >= 10

    // From here to 12 March 10:00 is 6 + 24 + 10 = 40 hours. Once the countdown has started
    // slightly less remains, hence 1d 15h rather than 1d 16h.
    SetNow("2026-03-10 18:00:00,000");
    GameObject* popup = Open(Constant::PathDailyChallengesPopup, &DailyChallengePopupBuilder::Build);
    EXPECT_EQ(popup->name(), "DailyChallengePopup");
    DailyChallengeCellView* day3 = Day(popup, 3);
    ASSERT_NE(day3, nullptr);
    EXPECT_EQ(day3->dayTxt->text(), "DAY 3");
    EXPECT_TRUE(day3->check1Obj->activeSelf() && day3->check2Obj->activeSelf() && day3->check3Obj->activeSelf());
    EXPECT_FALSE(day3->claimBtn->interactable());
    Frames(20);  // the countdown starts 0.2 s after binding
    ASSERT_TRUE(day3->countDownTxt->gameObject().activeSelf());
    EXPECT_EQ(day3->countDownTxt->text(), "Claim the rewards after: 1d 15h");

    WallClock::Advance((40LL * 3600 - 3) * 1000);  // 3 s before 2026-03-12 10:00
    // These 70 frames must stay short of the remaining 3 seconds, and the next 180 must carry the
    // countdown past zero. Changing either number or the advance above means checking both
    // conditions again.
    Frames(70);
    EXPECT_FALSE(day3->claimBtn->interactable());
    Frames(180);
    EXPECT_TRUE(day3->claimBtn->interactable());
    EXPECT_FALSE(day3->countDownTxt->gameObject().activeSelf());

    const int before = Int(std::string(SaveTag::Diamond));
    day3->claimBtn->Invoke();
    // Pressed again before any frame runs, so the payout has to be blocked at once and not by a
    // later redraw of the button.
    day3->claimBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), before + day3->dailyChallengeRecord.reward_gem);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::Key(SaveTag::IsPlayerOwner, 5), false));
    EXPECT_EQ(day3->claimTxt->text(), "CLAIMED");
    EXPECT_FALSE(day3->claimBtn->interactable());
}

TEST_F(ChallengePopup, ADayWithUnmetChallengesCannotBeClaimedAndShowsNoCountdown) {
    GameObject* popup = Open(Constant::PathDailyChallengesPopup, &DailyChallengePopupBuilder::Build);
    DailyChallengeCellView* day2 = Day(popup, 2);
    ASSERT_NE(day2, nullptr);
    // Runs past the 0.2 s start delay; a hidden countdown checked earlier would prove nothing.
    Frames(20);
    EXPECT_FALSE(day2->claimBtn->interactable());
    EXPECT_FALSE(day2->countDownTxt->gameObject().activeSelf());
    EXPECT_EQ(day2->claimTxt->text(), "CLAIM");
}

}  // namespace
}  // namespace zen::test
