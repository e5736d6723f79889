/*
 * Checks the heart exchange's rules directly against the saved balances, without a popup: the
 * purchase tests store hearts and diamonds, call a purchase, then compare the returned status and
 * what is left.
 */
#include "menu/heart_shop/heart_exchange.hpp"

#include "data/save_tag.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

using Status = HeartExchange::Status;

class HeartShopRules : public MenuTest {
protected:
    static void Set(int hearts, int diamonds) {
        DataManager::SetInt(SaveTag::Heart, hearts);
        DataManager::SetInt(SaveTag::Diamond, diamonds);
    }
    static int Hearts() { return Int(std::string(SaveTag::Heart)); }
    static int Diamonds() { return Int(std::string(SaveTag::Diamond)); }
};

TEST_F(HeartShopRules, OffersOpenByHeartCount) {
    // Ten diamonds per heart missing from 20: 18 hearts give (20 - 18) * 10 = 20, and 0 hearts
    // give 200. With one heart missing the refill is closed and its price is 0.
    struct Case {
        int hearts;
        bool heart1, refill;
        int price;
    } cases[] = {{25, false, false, 0}, {20, false, false, 0}, {19, true, false, 0},
                 {18, true, true, 20},  {15, true, true, 50},  {0, true, true, 200}};
    for (const auto& c : cases) {
        const auto o = HeartExchange::OfferState(c.hearts);
        EXPECT_EQ(o.heart1, c.heart1) << c.hearts;
        EXPECT_EQ(o.refill, c.refill) << c.hearts;
        EXPECT_EQ(o.priceRefillHeart, c.price) << c.hearts;
    }
}

TEST_F(HeartShopRules, OneHeartForTenDiamondsThenTheShopIsFull) {
    Set(19, 10);
    EXPECT_EQ(HeartExchange::Buy1Heart(), Status::Success);
    EXPECT_EQ(Hearts(), 20);
    EXPECT_EQ(Diamonds(), 0);
    // 100 diamonds would cover the price, so Closed can only come from the heart count.
    Set(20, 100);
    EXPECT_EQ(HeartExchange::Buy1Heart(), Status::Closed) << "a second press after the last heart";
    EXPECT_EQ(Hearts(), 20);
    EXPECT_EQ(Diamonds(), 100);
    // One diamond short of the price of ten: neither balance may move.
    Set(10, 9);
    EXPECT_EQ(HeartExchange::Buy1Heart(), Status::NotEnoughGem);
    EXPECT_EQ(Hearts(), 10);
    EXPECT_EQ(Diamonds(), 9);
}

TEST_F(HeartShopRules, ARefillCostsTheMissingHeartsOnce) {
    Set(15, 60);
    const int price = HeartExchange::OfferState(15).priceRefillHeart;
    EXPECT_EQ(HeartExchange::RefillHeart(price), Status::Success);
    EXPECT_EQ(Hearts(), 20);
    EXPECT_EQ(Diamonds(), 10);
    // The 10 diamonds left would not cover 50 either, yet the answer is Closed: full hearts take
    // precedence over a short balance.
    EXPECT_EQ(HeartExchange::RefillHeart(price), Status::Closed) << "the stale price is not charged again";
    EXPECT_EQ(Diamonds(), 10);
    Set(15, 49);
    EXPECT_EQ(HeartExchange::RefillHeart(price), Status::NotEnoughGem);
    EXPECT_EQ(Hearts(), 15);
}

}  // namespace
}  // namespace zen::test
