/*
 * Shows the heart and diamond counts and runs the two purchase buttons. The rules and the saved
 * counts belong to HeartExchange and the store; the popup keeps only the refill price it last
 * showed. After a successful purchase it reads the counts again and recomputes which buttons are
 * open, since one purchase can close an offer.
 */
#include "menu/heart_shop/heart_shop_popup.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/heart_shop/heart_exchange.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

namespace {
void SetCount(Label* label, int value) {
    // A layout without this label is accepted and simply shows no count.
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

void HeartShopPopup::Setup(std::function<void()> callback) {
    ShowCounts();
    callbackWhenClosePopup = std::move(callback);
}

void HeartShopPopup::ShowCounts() {
    SetCount(heartTxt, DataManager::GetInt(SaveTag::Heart, 0));
    SetCount(diamondTxt, DataManager::GetInt(SaveTag::Diamond, 0));
}

void HeartShopPopup::Start() {
    ShowCounts();  // also when no opener called Setup
    // Removes handlers already on the button, so that one press makes one purchase.
    heart1Btn->RemoveAllListeners();
    heart1Btn->AddListener([this] {
        Utilities::FxButtonPress(&heart1Btn->transform(), true);
        Buy1Heart();
    });
    refillHeartBtn->RemoveAllListeners();
    refillHeartBtn->AddListener([this] {
        Utilities::FxButtonPress(&refillHeartBtn->transform(), true);
        RefillHeart();
    });
    CheckShowButtonBuyHeart();
}

void HeartShopPopup::CheckShowButtonBuyHeart() {
    const auto offers = HeartExchange::OfferState(DataManager::GetInt(SaveTag::Heart, 0));
    heart1Btn->SetInteractable(offers.heart1);
    refillHeartBtn->SetInteractable(offers.refill);
    // When the refill is closed, the old price stays in the field and on the label, but the button
    // cannot be pressed. Going from two missing hearts to one does this: the single heart stays on
    // offer and the refill closes.
    if (!offers.refill) return;
    // Kept because RefillHeart passes this value on, so the price shown is the price charged.
    priceRefillHeart = offers.priceRefillHeart;
    if (priceRefillHeartTxt) priceRefillHeartTxt->SetText(std::to_string(priceRefillHeart));
}

void HeartShopPopup::Buy1Heart() {
    const auto status = HeartExchange::Buy1Heart();
    if (status == HeartExchange::Status::Closed) return;  // a press that arrived after the last heart
    // A purchase refused for lack of diamonds changes nothing, so the counts and buttons need no
    // refresh.
    if (status == HeartExchange::Status::NotEnoughGem) {
        Utilities::ShowNotice(Utilities::GetLocalize("NOT_ENOUGH_GEM"), 1.5f);
    } else {
        ShowCounts();
        CheckShowButtonBuyHeart();
        Utilities::ShowNotice(Utilities::GetLocalize("BUY_SUCCESS"), 1.5f);
    }
    // Reached after a success and after a shortage of diamonds; a closed offer has returned above
    // and is not tracked.
    AnalyticsTracker::Instance()->TrackingEvent("Buy1HeartBtn", "Status", HeartExchange::StatusName(status));
}

void HeartShopPopup::RefillHeart() {
    const auto status = HeartExchange::RefillHeart(priceRefillHeart);
    // Fewer than two hearts are missing, so the press ends with no notice and no analytics event.
    if (status == HeartExchange::Status::Closed) return;
    if (status == HeartExchange::Status::NotEnoughGem) {
        Utilities::ShowNotice(Utilities::GetLocalize("NOT_ENOUGH_GEM"), 1.5f);
    } else {
        ShowCounts();
        CheckShowButtonBuyHeart();
        Utilities::ShowNotice(Utilities::GetLocalize("BUY_SUCCESS"), 1.5f);
    }
    AnalyticsTracker::Instance()->TrackingEvent("BuyRefillHeart", "Status", HeartExchange::StatusName(status));
}

// Changes the saved balance, not just the label, which then shows the value read back from the
// store.
void HeartShopPopup::RefreshDiamond(int amount) { SetCount(diamondTxt, HeartExchange::RefreshDiamond(amount)); }

// An amount of -1 fills the hearts to MaxHeart here too, as it is passed on unchanged.
void HeartShopPopup::RefreshHeart(int amount) { SetCount(heartTxt, HeartExchange::RefreshHeart(amount)); }

}  // namespace zen
