#pragma once
// The character store: one item per enabled character; pressing an owned one makes it the
// character of the next run, pressing a locked one selects it for display and offers its unlock
// (diamonds or a rewarded video) on the popup's two buttons.
#include <functional>
#include <memory>
#include <vector>

#include "data/player_data.hpp"
#include "menu/popups/base_popup.hpp"
#include "platform/core/event.hpp"

namespace zen {

class Transform;
class Button;
class Label;

class StorePlayerPopup : public BasePopup {
public:
    /// The character now selected for display; every active item listens.
    using SelectedPlayerItem = Event<const PlayerData*>;
    static inline SelectedPlayerItem selectedPlayerItem;

    Transform* storeItemsTf = nullptr;
    std::vector<PlayerData> playerDatas;
    Button* viewVideoAdsBtn = nullptr;
    Button* buyBtn = nullptr;
    Label* priceTxt = nullptr;
    // callbackWhenClosePopup: BasePopup's, run when the popup is removed.

    void Setup(std::function<void()> callbackWhenClosePopup);
    void LoadDataPlayers();

    /// Builds the items, shows the character in use as selected and listens to the items.
    void Start() override;
    void OnDestroy() override;

    void PlayerItem_UsePlayerItem(PlayerData* playerData, std::function<void()> callbackSuccess);
    /// Arms viewVideoAdsBtn: a watched video runs callback.
    void VideoAdsClicked(std::function<void()> callback);
    /// Arms buyBtn to buy the character with diamonds.
    void BuyPlayerClicked(PlayerData* playerData, std::function<void()> callbackSuccess);

private:
    /// The item data of a character id; null when the store does not list it.
    PlayerData* DataById(int id);
    void UnlockByVideo(int id, const std::function<void()>& callbackSuccess);
    EventToken useToken_ = 0;
    /// Expires with the popup, so a video reward that arrives later does nothing here.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zen
