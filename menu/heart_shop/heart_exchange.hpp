#pragma once
// The heart shop's rules: one heart for Price1Heart diamonds, or a refill to MaxHeart at
// Price1Heart per missing heart; each offer is open only while it adds hearts.
#include <string>

namespace zen {

class HeartExchange {
public:
    struct Offers {
        bool heart1 = false;      // one heart can be bought
        bool refill = false;      // a refill can be bought
        int priceRefillHeart = 0;  // diamonds, set when refill is open
    };
    enum class Status { Success, NotEnoughGem, Closed };

    /// The offers for a stored heart count.
    static Offers OfferState(int hearts);
    /// Pays Price1Heart for one heart. Closed (nothing changes) at MaxHeart or more.
    static Status Buy1Heart();
    /// Pays `price` to set the hearts to MaxHeart. Closed (nothing changes) unless two or more are missing.
    static Status RefillHeart(int price);
    /// Adds a signed amount to the stored diamonds (kept within int); the new balance.
    static int RefreshDiamond(int amount);
    /// -1 sets the stored hearts to MaxHeart; any other amount is added (kept within int). The new count.
    static int RefreshHeart(int amount);
    /// "Success" or "NotEnoughGem", as analytics reports it.
    static std::string StatusName(Status status);
};

}  // namespace zen
