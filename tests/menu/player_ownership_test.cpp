/*
 * Exercises the rules for owning, buying, using and unlocking characters directly on the data,
 * with no popup open. Each test loads the rows through LoadDataPlayers, calls PlayerOwnership on
 * one of them, then checks both the row in memory and the saved values.
 */
#include "menu/player_store/player_ownership.hpp"

#include "data/save_tag.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Id 3 is disabled, so ids and list positions part after it: id 4 sits at index 3.
const char* kPlayers =
    "id\tname\tdiamond\tisViewVideoAds\tisEnable\n"
    "0\tA\t0\tfalse\ttrue\n"
    "1\tB\t100\tfalse\ttrue\n"
    "2\tC\t0\ttrue\ttrue\n"
    "3\tD\t50\tfalse\tfalse\n"
    "4\tE\t-30\tfalse\ttrue\n";

class PlayerStoreRules : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues(kPlayers, "", "");
    }
    static void SetDiamonds(int d) { DataManager::SetInt(SaveTag::Diamond, d); }
};

TEST_F(PlayerStoreRules, TheFirstCharacterIsOwnedAndDisabledOnesAreNotListed) {
    // Saved before the load, because the loaded rows carry ownership in isOwner.
    DataManager::SetBool(SaveTag::Key(SaveTag::IsPlayerOwner, 2), true);
    auto players = PlayerOwnership::LoadDataPlayers();
    ASSERT_EQ(players.size(), 4u);
    EXPECT_TRUE(players[0].isOwner);
    EXPECT_FALSE(players[1].isOwner);
    EXPECT_TRUE(players[2].isOwner);
    EXPECT_EQ(PlayerOwnership::Find(players, 3), nullptr);
    EXPECT_EQ(PlayerOwnership::Find(players, 4), &players[3]);
}

TEST_F(PlayerStoreRules, BuyingWithExactlyThePriceLeavesZeroAndOneShortChangesNothing) {
    auto players = PlayerOwnership::LoadDataPlayers();
    // One short of the price of 100. A refusal must leave the balance, the owner key and the
    // character in use untouched.
    SetDiamonds(99);
    EXPECT_EQ(PlayerOwnership::Buy(players[1]), PlayerOwnership::BuyResult::notEnoughGem);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 99);
    EXPECT_FALSE(DataManager::HasKey(SaveTag::Key(SaveTag::IsPlayerOwner, 1)));
    EXPECT_EQ(PlayerOwnership::PlayerUsed(), 0);

    SetDiamonds(100);
    EXPECT_EQ(PlayerOwnership::Buy(players[1]), PlayerOwnership::BuyResult::bought);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 0);
    EXPECT_TRUE(players[1].isOwner);
    EXPECT_EQ(PlayerOwnership::PlayerUsed(), 1);
    // The refill makes a second charge visible: paying again would leave 400.
    SetDiamonds(500);
    EXPECT_EQ(PlayerOwnership::Buy(players[1]), PlayerOwnership::BuyResult::alreadyOwned) << "pressed twice";
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 500);
}

TEST_F(PlayerStoreRules, ANegativePriceIsFreeNotAGift) {
    auto players = PlayerOwnership::LoadDataPlayers();
    // The price is -30, so plain subtraction would raise the balance from 10 to 40.
    SetDiamonds(10);
    EXPECT_EQ(PlayerOwnership::Buy(players[3]), PlayerOwnership::BuyResult::bought);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 10);
}

TEST_F(PlayerStoreRules, UsingNeedsOwnershipAndAVideoUnlockOwnsAndUses) {
    auto players = PlayerOwnership::LoadDataPlayers();
    PlayerOwnership::Use(players[2]);
    EXPECT_EQ(PlayerOwnership::PlayerUsed(), 0) << "a locked character is only displayed";
    PlayerOwnership::Unlock(players[2]);
    EXPECT_TRUE(players[2].isOwner);
    EXPECT_EQ(PlayerOwnership::PlayerUsed(), 2);
    // A fresh load shows that the unlock was saved, not only set on the row in memory.
    EXPECT_TRUE(PlayerOwnership::LoadDataPlayers()[2].isOwner);
}

}  // namespace
}  // namespace zen::test
