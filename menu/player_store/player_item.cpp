/*
 * Drives one store card through two inputs: SetData fills it from its PlayerData, and the store's
 * selection event moves the frame and the badges. A press is not handled here but raised as
 * usePlayerItem, with BuySuccess as the callback the store runs after an unlock. The PlayerData is
 * shared with the store, so ownership changed there is seen here at the next refresh.
 */
#include "menu/player_store/player_item.hpp"

#include <string>

#include "data/player_data.hpp"
#include "menu/player_store/store_player_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"

namespace zen {

namespace {
const Color kLockedTint{0.45f, 0.45f, 0.55f, 1};
}

void PlayerItem::OnEnable() {
    selectedToken_ = StorePlayerPopup::selectedPlayerItem.Subscribe(
        [this](const PlayerData* p) { StorePlayerPopup_SelectedPlayerItem(p); });
}

void PlayerItem::OnDisable() {
    StorePlayerPopup::selectedPlayerItem.Unsubscribe(selectedToken_);
    selectedToken_ = 0;
}

void PlayerItem::SetData(PlayerData* playerData) {
    playerDataCurrent = playerData;
    usePlayerBtn->gameObject().SetActive(true);
    // Without this, a second SetData would add a second listener and one press would raise the
    // event twice.
    usePlayerBtn->RemoveAllListeners();
    usePlayerBtn->AddListener([this] {
        LogInfo("usePlayerBtn");
        Utilities::FxButtonPress(usePlayerBtn->transform().parent(), true);
        usePlayerItem.Raise(playerDataCurrent, [this] { BuySuccess(); });
    });
    buyWithDiamondObj->SetActive(false);
    buyWithVideoAdsObj->SetActive(false);
    if (!playerDataCurrent->isOwner) ShowLockBadge();
    if (nameTxt) nameTxt->SetText(playerDataCurrent->playerRecord->name);
    ShowOwnerLook();
}

void PlayerItem::ShowOwnerLook() {
    const bool owned = playerDataCurrent->isOwner;
    if (cardImg) cardImg->SetColor(owned ? Color::White() : kLockedTint);
    if (lockObj) lockObj->SetActive(!owned);
    if (nameTxt) nameTxt->gameObject().SetActive(owned);
}

// The video flag wins over the price: a character with both shows only the video badge.
void PlayerItem::ShowLockBadge() {
    if (playerDataCurrent->playerRecord->isViewVideoAds) {
        buyWithVideoAdsObj->SetActive(true);
    } else {
        buyWithDiamondObj->SetActive(true);
        priceDiamondTxt->SetText(std::to_string(playerDataCurrent->playerRecord->diamond));
    }
}

void PlayerItem::StorePlayerPopup_SelectedPlayerItem(const PlayerData* selected) {
    // The event can arrive before SetData has given the card a character.
    if (!playerDataCurrent) return;
    if (selected && selected->playerRecord->id == playerDataCurrent->playerRecord->id) {
        selectedObj->SetActive(true);
        // The badge gives way to the frame, and returns below when another character is selected
        // while this one is still locked.
        buyWithDiamondObj->SetActive(false);
        buyWithVideoAdsObj->SetActive(false);
        return;
    }
    selectedObj->SetActive(false);
    if (!playerDataCurrent->isOwner) ShowLockBadge();
}

// The store raises the selection of this character just before this call, which has already hidden
// the video badge too.
void PlayerItem::BuySuccess() {
    buyWithDiamondObj->SetActive(false);
    playerDataCurrent->isOwner = true;
    ShowOwnerLook();
}

}  // namespace zen
