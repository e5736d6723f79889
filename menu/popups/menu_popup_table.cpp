/*
 * Ties the resource path of each listed popup to the function that builds it, and registers these
 * pairs as templates. Rows holds the list and RegisterAll walks it, handing the builders over as
 * functions without calling them itself. A further popup is registered by adding its row; the
 * order of the rows does not matter as long as each path appears once.
 */
#include "menu/popups/menu_popup_table.hpp"

#include "data/constant.hpp"
#include "menu/popups/confirm_popup.hpp"
#include "menu/popups/confirm_popup_builder.hpp"
#include "menu/achievements/achievement_popup_builder.hpp"
#include "menu/calibration/calibration_popup.hpp"
#include "menu/calibration/calibration_popup_builder.hpp"
#include "menu/daily_challenge/daily_challenge_popup_builder.hpp"
#include "menu/daily_reward/daily_reward_popup_builder.hpp"
#include "menu/heart_shop/heart_shop_popup_builder.hpp"
#include "menu/player_store/store_player_popup_builder.hpp"
#include "menu/settings/setting_popup_builder.hpp"
#include "menu/song_import/import_song_popup.hpp"
#include "menu/song_import/import_song_popup_builder.hpp"
#include "menu/song_import/remove_song_popup.hpp"
#include "menu/song_import/remove_song_popup_builder.hpp"
#include "menu/tutorial/tutorial_popup_builder.hpp"
#include "platform/core/templates.hpp"
#include "presentation/notice_popup.hpp"

namespace zen {

// The list is filled once, on the first call; later calls return the same one, so the reference
// stays valid.
const std::vector<MenuPopupTable::Row>& MenuPopupTable::Rows() {
    // The store's cards have no rows, as the store's builder registers them itself.
    static const std::vector<Row> rows{
        {Constant::PathSettingPopup, &SettingPopupBuilder::Build},
        {Constant::PathSettingQuanlityPopup, &SettingPopupBuilder::BuildQuanlity},
        {Constant::PathTutorialPopup, &TutorialPopupBuilder::Build},
        {ConfirmPopup::kPath, &ConfirmPopupBuilder::Build},
        {Constant::PathStorePlayerPopup, &StorePlayerPopupBuilder::Build},
        {Constant::PathDailyChallengesPopup, &DailyChallengePopupBuilder::Build},
        {Constant::PathAchievementsPopup, &AchievementPopupBuilder::Build},
        {Constant::PathHeartShopPopup, &HeartShopPopupBuilder::Build},
        {Constant::PathDailyRewardsPopup, &DailyRewardPopupBuilder::Build},
        {ImportSongPopup::kPath, &ImportSongPopupBuilder::Build},
        {RemoveSongPopup::kPath, &RemoveSongPopupBuilder::Build},
        {CalibrationPopup::kPath, &CalibrationPopupBuilder::Build},
    };
    return rows;
}

void MenuPopupTable::RegisterAll() {
    NoticePopup::RegisterTemplate();
    // A path that already has a template keeps it, so a repeated call registers no row twice and a
    // template set earlier takes precedence.
    for (const Row& r : Rows())
        if (!Templates::Has(r.path)) Templates::Register(r.path, r.build);
}

}  // namespace zen
