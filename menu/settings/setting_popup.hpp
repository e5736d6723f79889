#pragma once
// The settings popup: graphics quality (opens the quality chooser), language panel, and the
// review, privacy-policy and community links. The link addresses are installation settings.
#include "menu/popups/base_popup.hpp"

namespace zen {

class Button;
class GameObject;

class SettingPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/SettingPopup";
    // Installation settings holding the link targets.
    static constexpr const char* kPackageIdSetting = "store_package_id";
    static constexpr const char* kPrivacyPolicySetting = "privacy_policy_url";
    static constexpr const char* kCommunityGroupSetting = "community_group_url";
    static constexpr const char* kFanPageSetting = "fan_page_url";

    Button* reviewBtn = nullptr;
    Button* policyBtn = nullptr;
    Button* facebookGroupBtn = nullptr;
    Button* languageBtn = nullptr;
    /// Its first child carries the label text.
    Button* quanlityBtn = nullptr;
    /// The language panel (with a fade group); inactive until languageBtn is pressed.
    GameObject* changeLanguageObj = nullptr;
    /// Opens the comfort and timing page (comfortObj, a ComfortPanel) over the popup.
    Button* comfortBtn = nullptr;
    GameObject* comfortObj = nullptr;

    void Start() override;

    /// "Quanlity: High" / "Quanlity: Medium" / "Quanlity: Low" for a stored 0 / 1 / 2; any other
    /// value leaves the label as it is.
    void RefreshUIQuanlity();
    void LanguageClick();
    void CloseChangeLanguage();
    void ReviewClick();
    void PolicyClick();
    void FbFanpageClick();
    void FbGroupClick();
    void ComfortClick();
    void CloseComfort();
    /// The store link of the game: "market://details?id=" + the package id.
    static std::string ReviewLink();
};

}  // namespace zen
