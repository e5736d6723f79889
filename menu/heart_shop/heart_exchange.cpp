/*
 * Applies the heart shop's prices and limits directly to the saved heart and diamond counts.
 * OfferState decides from the heart count alone what is open; the two purchases ask it first, then
 * check the diamonds, then take payment and add hearts.
 */
#include "menu/heart_shop/heart_exchange.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"

namespace zen {

namespace {
// Adds in 64 bits and then clamps, so 2147483647 + 1 stays 2147483647 instead of overflowing.
std::int32_t ClampedSum(std::int32_t a, std::int32_t b) {
    const long long s = static_cast<long long>(a) + b;
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}
int Hearts() { return DataManager::GetInt(SaveTag::Heart, 0); }
int Diamonds() { return DataManager::GetInt(SaveTag::Diamond, 0); }
}  // namespace

HeartExchange::Offers HeartExchange::OfferState(int h) {
    Offers o;
    if (h >= Constant::MaxHeart) return o;
    o.heart1 = true;
    // With one heart missing a refill would equal the single purchase, so only the single one is
    // open. With two missing both are open and the refill costs 2 * Price1Heart.
    if (h >= Constant::MaxHeart - 1) return o;
    o.refill = true;
    // Worked out in 64 bits and capped, because a very low stored heart count would overflow an
    // int.
    o.priceRefillHeart = static_cast<int>(
        std::min<long long>(std::numeric_limits<int>::max(),
                            static_cast<long long>(Constant::Price1Heart) * (Constant::MaxHeart - static_cast<long long>(h))));
    return o;
}

HeartExchange::Status HeartExchange::Buy1Heart() {
    if (!OfferState(Hearts()).heart1) return Status::Closed;
    if (Diamonds() < Constant::Price1Heart) return Status::NotEnoughGem;
    RefreshDiamond(-Constant::Price1Heart);
    RefreshHeart(1);
    return Status::Success;
}

HeartExchange::Status HeartExchange::RefillHeart(int price) {
    if (!OfferState(Hearts()).refill) return Status::Closed;
    // The price is charged as passed in and is not worked out again here.
    if (Diamonds() < price) return Status::NotEnoughGem;
    RefreshDiamond(-price);
    RefreshHeart(-1);
    return Status::Success;
}

int HeartExchange::RefreshDiamond(int amount) {
    GameManager::Instance()->AddDiamond(amount);
    return Diamonds();
}

int HeartExchange::RefreshHeart(int amount) {
    // Because -1 means a full refill, it cannot be used to take one heart away.
    DataManager::SetInt(SaveTag::Heart, amount == -1 ? Constant::MaxHeart : ClampedSum(Hearts(), amount));
    return Hearts();
}

// Closed would also come out as NotEnoughGem, so the popup returns on Closed before asking for a
// name.
std::string HeartExchange::StatusName(Status s) { return s == Status::Success ? "Success" : "NotEnoughGem"; }

}  // namespace zen
