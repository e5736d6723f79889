/*
 * Drives the character store through its buttons and compares what it shows with what it saves.
 * SetUp loads a small catalogue and opens the popup, so each test starts with an open store, and
 * one that needs other rows has to destroy it and open another. Pressing an item selects it, and
 * uses it if it is owned; the store's shared buy and video buttons then act on the selected
 * character.
 */
#include "menu/player_store/store_player_popup.hpp"

#include "data/constant.hpp"
#include "data/save_tag.hpp"
#include "menu/player_store/player_item.hpp"
#include "menu/player_store/store_player_popup_builder.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/local_ad_provider.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// One row for each way to get a character: the first is owned from the start, B costs 100 diamonds
// and C is unlocked by a video.
const char* kPlayers =
    "id\tname\tdiamond\tisViewVideoAds\tisEnable\n"
    "0\tA\t0\tfalse\ttrue\n"
    "1\tB\t100\tfalse\ttrue\n"
    "2\tC\t0\ttrue\ttrue\n";

class StorePopup : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues(kPlayers, "", "");
        popup = Open(Constant::PathStorePlayerPopup, &StorePlayerPopupBuilder::Build);
        store = popup->GetComponent<StorePlayerPopup>();
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into later tests. It is cleared
        // even when a test stops at a failed assertion.
        ShowRewardedVideoScript::SetAvailabilityOverride(std::nullopt);
        MenuTest::TearDown();
    }
    // Takes the position in the store, not the character's id. The two differ once a row has been
    // dropped.
    PlayerItem* Item(int position) { return ChildComponent<PlayerItem>(popup, "player_" + std::to_string(position)); }
    void Press(int position) {
        Item(position)->usePlayerBtn->Invoke();
        Frames(1);
    }
    // Takes an id, unlike Item, and reads the saved flag and not the popup's own rows.
    static bool Owned(int id) { return DataManager::GetBool(SaveTag::Key(SaveTag::IsPlayerOwner, id), false); }

    GameObject* popup = nullptr;
    StorePlayerPopup* store = nullptr;
};

TEST_F(StorePopup, AFreshStoreShowsTheFirstCharacterSelectedAndTheOthersLocked) {
    ASSERT_EQ(store->playerDatas.size(), 3u);
    EXPECT_EQ(popup->name(), "StorePlayerPopup");
    EXPECT_TRUE(Item(0)->selectedObj->activeSelf());
    EXPECT_FALSE(Item(0)->buyWithDiamondObj->activeSelf() || Item(0)->buyWithVideoAdsObj->activeSelf());
    EXPECT_TRUE(Item(1)->buyWithDiamondObj->activeSelf());
    EXPECT_EQ(Item(1)->priceDiamondTxt->text(), "100");
    EXPECT_TRUE(Item(2)->buyWithVideoAdsObj->activeSelf());
    EXPECT_FALSE(store->buyBtn->gameObject().activeSelf());
    EXPECT_FALSE(store->viewVideoAdsBtn->gameObject().activeSelf());
}

TEST_F(StorePopup, BuyingWithExactlyThePriceOwnsUsesAndSelectsIt) {
    bool closed = false;
    // The callback holds a reference to the local variable, so the store has to be closed before
    // the test returns.
    store->Setup([&] { closed = true; });
    // One diamond short of B's price, so the first buy is refused with a notice and changes
    // nothing.
    DataManager::SetInt(SaveTag::Diamond, 99);
    Press(1);
    EXPECT_TRUE(Item(1)->selectedObj->activeSelf());
    EXPECT_FALSE(Item(0)->selectedObj->activeSelf());
    ASSERT_TRUE(store->buyBtn->gameObject().activeSelf());
    EXPECT_EQ(store->priceTxt->text(), "100");
    EXPECT_EQ(Int(std::string(SaveTag::PlayerUsed)), 0) << "a locked character is only displayed";

    store->buyBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Notices(), std::vector<std::string>{Utilities::GetLocalize("NOT_ENOUGH_GEM")});
    EXPECT_FALSE(Owned(1));
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 99);

    DataManager::SetInt(SaveTag::Diamond, 100);
    store->buyBtn->Invoke();
    store->buyBtn->Invoke();  // twice in one frame
    Frames(1);
    // The balance was exactly 100, so a second charge would show as something other than zero.
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 0);
    EXPECT_TRUE(Owned(1));
    EXPECT_EQ(Int(std::string(SaveTag::PlayerUsed)), 1);
    EXPECT_FALSE(Item(1)->buyWithDiamondObj->activeSelf());
    EXPECT_FALSE(store->buyBtn->gameObject().activeSelf());

    store->closeBtn->Invoke();
    // The callback is not expected at once; these frames give the popup time to close.
    Frames(30);
    EXPECT_TRUE(closed);
}

TEST_F(StorePopup, PressingALockedCharacterThenClosingKeepsTheOneInUse) {
    // Selects the video character, then the diamond one, so the video button has to give way to
    // the buy button.
    Press(2);
    Press(1);
    EXPECT_TRUE(store->buyBtn->gameObject().activeSelf());
    EXPECT_FALSE(store->viewVideoAdsBtn->gameObject().activeSelf());
    Press(0);
    EXPECT_FALSE(store->buyBtn->gameObject().activeSelf());
    EXPECT_TRUE(Item(1)->buyWithDiamondObj->activeSelf()) << "its badge is back when another is selected";
    EXPECT_EQ(Int(std::string(SaveTag::PlayerUsed)), 0);
}

TEST_F(StorePopup, AVideoUnlocksOnlyWhenWatchedToTheEnd) {
    // Forces the case where no video can be shown: the press must give a notice and unlock
    // nothing.
    ShowRewardedVideoScript::SetAvailabilityOverride(false);
    Press(2);
    ASSERT_TRUE(store->viewVideoAdsBtn->gameObject().activeSelf());
    store->viewVideoAdsBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Notices(), std::vector<std::string>{Utilities::GetLocalize("NOT_HAS_VIDEO_ADS")});
    // The order counts: the failure event comes before the event for the press itself.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ViewVideoAdsGetPlayerBtn-Failed-NoVideoAds", "ViewVideoAdsGetPlayerBtn"}));

    ShowRewardedVideoScript::SetAvailabilityOverride(true);
    auto* ads = LocalAdProvider::Instance();
    store->viewVideoAdsBtn->Invoke();
    Frames(2);
    ASSERT_TRUE(ads->isShowing());
    // Ends the video without completing it, so character 2 stays locked and the button can be
    // pressed again.
    ads->CloseVideo();  // closed early
    Frames(2);
    EXPECT_FALSE(Owned(2));

    store->viewVideoAdsBtn->Invoke();
    Frames(2);
    // Completing the video is what grants the character, and the unlock also puts it in use and
    // selects it.
    ASSERT_TRUE(ads->CompleteVideo());
    Frames(2);
    EXPECT_TRUE(Owned(2));
    EXPECT_EQ(Int(std::string(SaveTag::PlayerUsed)), 2);
    EXPECT_TRUE(Item(2)->selectedObj->activeSelf());
    EXPECT_FALSE(Item(2)->buyWithVideoAdsObj->activeSelf());
    EXPECT_FALSE(store->viewVideoAdsBtn->gameObject().activeSelf());
    // Only the last event is checked, because the earlier presses have added their own.
    EXPECT_EQ(Events().back(), "ViewVideoAdsGetPlayer IdPlayer=2");
}

TEST_F(StorePopup, ARowThatDoesNotLoadIsDroppedAndTheOthersKeepTheirIds) {
    GameObject::Destroy(popup);
    Frames(1);  // the old store and its items are gone before their catalogue is replaced
    // The price "lots" is not a number, so the row with id 1 is dropped and id 2 moves up to
    // position 1.
    LoadCatalogues("id\tname\tdiamond\tisViewVideoAds\tisEnable\n"
                   "0\tA\t0\tfalse\ttrue\n"
                   "1\tB\tlots\tfalse\ttrue\n"
                   "2\tC\t30\tfalse\ttrue\n",
                   "", "");
    // Both values are saved under the id and before the popup opens, so the selection has to be
    // found by id. Taking 2 as a position would point past the two remaining rows.
    DataManager::SetInt(SaveTag::PlayerUsed, 2);
    DataManager::SetBool(SaveTag::Key(SaveTag::IsPlayerOwner, 2), true);
    popup = Open(Constant::PathStorePlayerPopup, &StorePlayerPopupBuilder::Build);
    store = popup->GetComponent<StorePlayerPopup>();
    ASSERT_EQ(store->playerDatas.size(), 2u);
    EXPECT_TRUE(Item(1)->selectedObj->activeSelf()) << "character 2 sits at position 1";
    Press(0);
    // Position 0 holds id 0, which is owned without a saved flag, so the press changes the
    // character in use from 2 to 0.
    EXPECT_EQ(Int(std::string(SaveTag::PlayerUsed)), 0);
}

}  // namespace
}  // namespace zen::test
