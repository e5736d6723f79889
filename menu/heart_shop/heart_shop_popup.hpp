#pragma once
// The heart shop: diamonds for one heart, or a refill to the maximum; each offer is interactive
// only while it adds hearts. Its own counters show the stored values after every exchange.
#include <functional>

#include "menu/popups/base_popup.hpp"

namespace zen {

class Label;
class Button;

class HeartShopPopup : public BasePopup {
public:
    Label* heartTxt = nullptr;
    Label* diamondTxt = nullptr;
    Button* heart1Btn = nullptr;
    Button* refillHeartBtn = nullptr;
    // callbackWhenClosePopup: BasePopup's, run when the popup is removed.
    Label* priceRefillHeartTxt = nullptr;
    int priceRefillHeart = 0;  // diamonds, last computed

    /// Fills both counters from the store and remembers the close callback.
    void Setup(std::function<void()> callbackWhenClosePopup);
    /// Binds the two offers, then CheckShowButtonBuyHeart.
    void Start() override;

    void CheckShowButtonBuyHeart();
    void Buy1Heart();
    void RefillHeart();
    /// Adds amount (negative to pay) to the stored diamonds and shows the new count.
    void RefreshDiamond(int amount);
    /// -1 fills the stored hearts to the maximum, any other amount is added; shows the new count.
    void RefreshHeart(int amount);

private:
    void ShowCounts();
};

}  // namespace zen
