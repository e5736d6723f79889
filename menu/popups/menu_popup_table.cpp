#include "menu/popups/menu_popup_table.hpp"

#include "data/constant.hpp"
#include "menu/popups/confirm_popup.hpp"
#include "menu/popups/confirm_popup_builder.hpp"
#include "menu/popups/empty_popup.hpp"
#include "menu/settings/setting_popup_builder.hpp"
#include "menu/tutorial/tutorial_popup_builder.hpp"
#include "platform/core/templates.hpp"
#include "presentation/notice_popup.hpp"

namespace zen {

const std::vector<MenuPopupTable::Row>& MenuPopupTable::Rows() {
    static const std::vector<Row> rows{
        {Constant::PathSettingPopup, &SettingPopupBuilder::Build},
        {Constant::PathSettingQuanlityPopup, &SettingPopupBuilder::BuildQuanlity},
        {Constant::PathTutorialPopup, &TutorialPopupBuilder::Build},
        {ConfirmPopup::kPath, &ConfirmPopupBuilder::Build},
        // Frames only, until their screens are built.
        {Constant::PathStorePlayerPopup, EmptyPopup::Builder(Constant::PathStorePlayerPopup, "STORE_TITLE")},
        {Constant::PathDailyChallengesPopup,
         EmptyPopup::Builder(Constant::PathDailyChallengesPopup, "DAILY_CHALLENGES_TITLE")},
        {Constant::PathAchievementsPopup, EmptyPopup::Builder(Constant::PathAchievementsPopup, "ACHIEVEMENTS_TITLE")},
        {Constant::PathHeartShopPopup, EmptyPopup::Builder(Constant::PathHeartShopPopup, "HEART_SHOP_TITLE")},
        {Constant::PathDailyRewardsPopup, EmptyPopup::Builder(Constant::PathDailyRewardsPopup, "DAILY_REWARDS_TITLE")},
    };
    return rows;
}

void MenuPopupTable::RegisterAll() {
    NoticePopup::RegisterTemplate();
    for (const Row& r : Rows())
        if (!Templates::Has(r.path)) Templates::Register(r.path, r.build);
}

}  // namespace zen
