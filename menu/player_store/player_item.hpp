#pragma once
// One character in the store: its card, the selected frame and, while it is locked, the badge of
// its price in diamonds or of the video that unlocks it. A press is passed on to the store.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class GameObject;
class Label;
class Button;
class Image;
class PlayerData;

class PlayerItem : public Component {
public:
    /// Raised by a press: the item's character and its BuySuccess.
    using UsePlayerItem = Event<PlayerData*, std::function<void()>>;
    static inline UsePlayerItem usePlayerItem;

    GameObject* selectedObj = nullptr;
    GameObject* buyWithDiamondObj = nullptr;
    Label* priceDiamondTxt = nullptr;
    GameObject* buyWithVideoAdsObj = nullptr;
    /// The press effect plays on the button's parent.
    Button* usePlayerBtn = nullptr;
    PlayerData* playerDataCurrent = nullptr;  // owned by the store popup
    /// The card picture, dimmed with a lock while the character is locked, and its name.
    Image* cardImg = nullptr;
    GameObject* lockObj = nullptr;
    Label* nameTxt = nullptr;

    void SetData(PlayerData* playerData);
    /// Shows the selected frame on the selected character, the unlock badge on locked ones.
    void StorePlayerPopup_SelectedPlayerItem(const PlayerData* playerData);
    /// The character was unlocked: owned, no badge.
    void BuySuccess();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLockBadge();
    void ShowOwnerLook();
    EventToken selectedToken_ = 0;
};

}  // namespace zen
