/*
 * Runs the character store from the press on a card to the unlock. Start creates the cards, gives
 * each a pointer into playerDatas and announces the current character. A press comes in through
 * usePlayerItem: an owned character is stored as used at once, a locked one arms either the video
 * or the diamond button. Both unlock paths save through PlayerOwnership, raise the selection again
 * and then run the card's callback. Because cards and listeners hold pointers into playerDatas,
 * the vector must not be refilled or resized while they exist.
 */
#include "menu/player_store/store_player_popup.hpp"

#include <algorithm>
#include <string>

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/player_store/player_item.hpp"
#include "menu/player_store/player_ownership.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

void StorePlayerPopup::Setup(std::function<void()> callback) { callbackWhenClosePopup = std::move(callback); }

void StorePlayerPopup::LoadDataPlayers() { playerDatas = PlayerOwnership::LoadDataPlayers(); }

PlayerData* StorePlayerPopup::DataById(int id) { return PlayerOwnership::Find(playerDatas, id); }

void StorePlayerPopup::Start() {
    LoadDataPlayers();
    for (std::size_t i = 0; i < playerDatas.size(); ++i) {
        // i is the position among the enabled characters, not the id; the path must match the one
        // the item templates are registered under.
        GameObject* o = Utilities::LoadSkinItem(std::string(Constant::PathPlayerItem) + "player_" + std::to_string(i),
                                                storeItemsTf);
        if (!o) continue;
        if (auto* item = o->GetComponent<PlayerItem>()) item->SetData(&playerDatas[i]);
    }
    const int used = PlayerOwnership::PlayerUsed();
    const PlayerData* current = DataById(used);
    // Only the display falls back to the first character; the stored value is left alone.
    if (!current && !playerDatas.empty()) {
        LogWarning("The character in use (" + std::to_string(used) + ") is not in the store; the first one shows as selected");
        current = &playerDatas.front();
    }
    // Raised after the cards have their data, since a card without data ignores it. With an empty
    // list, current is null.
    selectedPlayerItem.Raise(current);
    useToken_ = PlayerItem::usePlayerItem.Subscribe(
        [this](PlayerData* p, std::function<void()> cb) { PlayerItem_UsePlayerItem(p, std::move(cb)); });
}

void StorePlayerPopup::OnDestroy() {
    PlayerItem::usePlayerItem.Unsubscribe(useToken_);
    useToken_ = 0;
    // Pending reward callbacks test this pointer before they touch the popup or its cards.
    alive_.reset();
}

void StorePlayerPopup::PlayerItem_UsePlayerItem(PlayerData* pressed, std::function<void()> callbackSuccess) {
    const int id = pressed->playerRecord->id;
    PlayerData* data = DataById(id);
    if (!data) return;
    // Comes before the ownership check, so a locked character gets the frame too, while the stored
    // one stays unchanged until an unlock.
    selectedPlayerItem.Raise(data);
    LogInfo(std::string("use playerData.isOwner: ") + (data->isOwner ? "True" : "False"));
    if (data->isOwner) {
        PlayerOwnership::Use(*data);
        viewVideoAdsBtn->gameObject().SetActive(false);
        buyBtn->gameObject().SetActive(false);
        return;
    }
    if (data->playerRecord->isViewVideoAds) {
        viewVideoAdsBtn->gameObject().SetActive(true);
        buyBtn->gameObject().SetActive(false);
        // The id is captured rather than the pointer; UnlockByVideo looks the entry up again when
        // the reward arrives.
        VideoAdsClicked([this, id, callbackSuccess] { UnlockByVideo(id, callbackSuccess); });
        return;
    }
    viewVideoAdsBtn->gameObject().SetActive(false);
    buyBtn->gameObject().SetActive(true);
    priceTxt->SetText(std::to_string(data->playerRecord->diamond));
    BuyPlayerClicked(data, std::move(callbackSuccess));
}

void StorePlayerPopup::VideoAdsClicked(std::function<void()> callback) {
    // Drops the listener of the previously pressed character, or one press would start the unlock
    // of both.
    viewVideoAdsBtn->RemoveAllListeners();
    std::weak_ptr<int> alive = alive_;
    viewVideoAdsBtn->AddListener([callback, alive] {
        ShowRewardedVideoScript* ads = ShowRewardedVideoScript::Instance();
        if (ads->isRewardedVideoAvailable()) {
            ads->ShowRewardedVideoButtonClicked([callback, alive] {
                if (alive.expired()) return;  // the store closed before the reward came
                LogInfo("view ads success!!!!");
                SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
                callback();
            });
        } else {
            Utilities::ShowNotice(Utilities::GetLocalize("NOT_HAS_VIDEO_ADS"), 1.5f);
            AnalyticsTracker::Instance()->TrackingEvent("ViewVideoAdsGetPlayerBtn-Failed-NoVideoAds");
        }
        // Counts each press, whether or not a video was available.
        AnalyticsTracker::Instance()->TrackingEvent("ViewVideoAdsGetPlayerBtn");
    });
}

void StorePlayerPopup::UnlockByVideo(int id, const std::function<void()>& callbackSuccess) {
    PlayerData* data = DataById(id);
    if (!data) return;
    Utilities::FxButtonPress(&viewVideoAdsBtn->transform(), true);
    PlayerOwnership::Unlock(*data);
    selectedPlayerItem.Raise(data);
    if (callbackSuccess) callbackSuccess();
    viewVideoAdsBtn->gameObject().SetActive(false);
    AnalyticsTracker::Instance()->TrackingEvent("ViewVideoAdsGetPlayer", "IdPlayer", std::to_string(id));
}

void StorePlayerPopup::BuyPlayerClicked(PlayerData* playerData, std::function<void()> callbackSuccess) {
    // As with the video button, only the last pressed character may stay armed.
    buyBtn->RemoveAllListeners();
    buyBtn->AddListener([this, playerData, callbackSuccess] {
        Utilities::FxButtonPress(&buyBtn->transform(), true);
        if (playerData->isOwner) return;  // a second press of the same purchase
        // Same price rule as in Buy, tested first so that the notice or the sound is chosen before
        // paying. Together with the ownership check above it rules out both refusals, so Buy's
        // result is not read.
        if (GameManager::Instance()->GetDiamond() < std::max(0, playerData->playerRecord->diamond)) {
            Utilities::ShowNotice(Utilities::GetLocalize("NOT_ENOUGH_GEM"), 1.5f);
            return;
        }
        SoundManager::Instance()->PlaySoundFx(AUDIOLIST::success);
        PlayerOwnership::Buy(*playerData);
        selectedPlayerItem.Raise(playerData);
        if (callbackSuccess) callbackSuccess();
        buyBtn->gameObject().SetActive(false);
    });
}

}  // namespace zen
