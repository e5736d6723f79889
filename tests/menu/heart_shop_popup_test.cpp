/*
 * Drives the heart shop through its buttons and checks what a player would notice: label texts,
 * which offers can be pressed, notices, analytics events and the saved balances. OpenWith stores
 * the balances, opens the popup and hands it a close callback; the tests then press buttons and
 * run frames before reading results.
 */
#include "menu/heart_shop/heart_shop_popup.hpp"

#include "data/constant.hpp"
#include "data/save_tag.hpp"
#include "menu/heart_shop/heart_shop_popup_builder.hpp"
#include "platform/ui/button.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

class HeartShop : public MenuTest {
protected:
    // Balances are stored before the popup is built and set up, so its first texts and button
    // states have to reflect them.
    HeartShopPopup* OpenWith(int hearts, int diamonds) {
        DataManager::SetInt(SaveTag::Heart, hearts);
        DataManager::SetInt(SaveTag::Diamond, diamonds);
        GameObject* popup = Open(Constant::PathHeartShopPopup, &HeartShopPopupBuilder::Build);
        auto* shop = popup->GetComponent<HeartShopPopup>();
        shop->Setup([this] { ++closed; });
        return shop;
    }
    // Counts runs of the callback given to Setup, to show that closing reports exactly once.
    int closed = 0;
};

TEST_F(HeartShop, AtTheMaximumBothOffersAreInactive) {
    HeartShopPopup* shop = OpenWith(20, 500);
    EXPECT_FALSE(shop->heart1Btn->interactable());
    EXPECT_FALSE(shop->refillHeartBtn->interactable());
    EXPECT_EQ(shop->heartTxt->text(), "20");
    EXPECT_EQ(shop->diamondTxt->text(), "500");
}

TEST_F(HeartShop, TheLastHeartForTheLastTenDiamondsClosesBothOffers) {
    HeartShopPopup* shop = OpenWith(19, 10);
    EXPECT_TRUE(shop->heart1Btn->interactable());
    EXPECT_FALSE(shop->refillHeartBtn->interactable());
    shop->heart1Btn->Invoke();
    shop->heart1Btn->Invoke();  // a second press in the same frame
    Frames(1);
    EXPECT_EQ(Int(std::string(SaveTag::Heart)), 20);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 0);
    EXPECT_EQ(shop->heartTxt->text(), "20");
    EXPECT_EQ(shop->diamondTxt->text(), "0");
    EXPECT_FALSE(shop->heart1Btn->interactable());
    // Two presses leave one notice and one event: the second press, made with hearts already at
    // 20, reports nothing.
    EXPECT_EQ(Notices(), std::vector<std::string>{Utilities::GetLocalize("BUY_SUCCESS")});
    EXPECT_EQ(Events(), std::vector<std::string>{"Buy1HeartBtn Status=Success"});
}

TEST_F(HeartShop, ARefillCostsTenPerMissingHeartAndShortBalancesChangeNothing) {
    // Five missing hearts cost 50, so 49 is the largest balance that must still be refused.
    HeartShopPopup* shop = OpenWith(15, 49);
    EXPECT_EQ(shop->priceRefillHeart, 50);
    EXPECT_EQ(shop->priceRefillHeartTxt->text(), "50");
    shop->refillHeartBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Int(std::string(SaveTag::Heart)), 15);
    EXPECT_EQ(Notices(), std::vector<std::string>{Utilities::GetLocalize("NOT_ENOUGH_GEM")});
    // Only the store changes here, with no new Setup: the next press must go by the saved balance,
    // not the 49 present at opening.
    DataManager::SetInt(SaveTag::Diamond, 50);
    shop->refillHeartBtn->Invoke();
    Frames(1);
    EXPECT_EQ(Int(std::string(SaveTag::Heart)), 20);
    EXPECT_EQ(Int(std::string(SaveTag::Diamond)), 0);
    EXPECT_FALSE(shop->refillHeartBtn->interactable());
    // The refused attempt is reported too, in order of the presses.
    EXPECT_EQ(Events(), (std::vector<std::string>{"BuyRefillHeart Status=NotEnoughGem", "BuyRefillHeart Status=Success"}));
    shop->closeBtn->Invoke();
    Frames(30);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace zen::test
