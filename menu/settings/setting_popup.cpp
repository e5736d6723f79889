/*
 * Connects the buttons of the settings popup to what they open: the quality chooser, two panels
 * inside the popup, and outside links. Start adds the listeners and sets the quality label from
 * the saved value. The quality chooser is a separate popup that reports back through a callback,
 * while the language and comfort panels already exist under this popup and are just faded in and
 * out. Link targets are read from the installation settings at the moment of the press.
 */
#include "menu/settings/setting_popup.hpp"

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/popups/popup_opener.hpp"
#include "menu/settings/setting_quanlity_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/storage/installation_settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/external_links.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {
// These objects exist for their constructors, which register the settings when the program
// initialises its globals. Nothing refers to them by name, yet removing one would take away the
// registration of a key that the click handlers read.
InstallationSettingRegistration kPackageId(SettingPopup::kPackageIdSetting, "com.zentrova.game",
                                           "store package id of the game (review link)");
InstallationSettingRegistration kPolicy(SettingPopup::kPrivacyPolicySetting, "https://zentrova.example/privacy",
                                        "privacy-policy page");
InstallationSettingRegistration kGroup(SettingPopup::kCommunityGroupSetting, "https://zentrova.example/community",
                                       "players' community group page");
InstallationSettingRegistration kFanPage(SettingPopup::kFanPageSetting, "https://zentrova.example/news",
                                         "the game's news page");
}  // namespace

// The stored id is appended unchanged, so the setting has to hold the bare package id and not a
// whole address.
std::string SettingPopup::ReviewLink() {
    return "market://details?id=" + InstallationSettings::Get(kPackageIdSetting);
}

void SettingPopup::Start() {
    if (reviewBtn) reviewBtn->AddListener([this] { ReviewClick(); });
    if (policyBtn) policyBtn->AddListener([this] { PolicyClick(); });
    if (facebookGroupBtn) facebookGroupBtn->AddListener([this] { FbGroupClick(); });
    if (languageBtn) languageBtn->AddListener([this] { LanguageClick(); });
    if (comfortBtn) comfortBtn->AddListener([this] { ComfortClick(); });
    // Replaces the builder's initial text, so the label matches the saved quality from the start.
    RefreshUIQuanlity();
    if (quanlityBtn) {
        quanlityBtn->AddListener([this] {
            Utilities::FxButtonPress(&quanlityBtn->transform(), true);
            GameObject* canvas = GameObject::FindWithTag(Constant::TagCanvasOverlay);
            GameObject* popup =
                PopupOpener::Open(Constant::PathSettingQuanlityPopup, canvas ? &canvas->transform() : nullptr);
            // Open gives null when the chooser is already up, so the callback is set only on a
            // newly created one. It holds this, so it may run only while the settings popup
            // exists.
            if (auto* q = popup ? popup->GetComponent<SettingQuanlityPopup>() : nullptr)
                q->SetData([this] { RefreshUIQuanlity(); });
        });
    }
}

// Writes to the Label on the button's first child and does nothing if either is missing, so the
// builder has to keep the label ahead of the icon.
void SettingPopup::RefreshUIQuanlity() {
    if (!quanlityBtn || quanlityBtn->transform().childCount() == 0) return;
    Label* label = quanlityBtn->transform().GetChild(0)->gameObject().GetComponent<Label>();
    if (!label) return;
    // With nothing saved the value defaults to 0, which shows as High.
    switch (DataManager::GetInt(SaveTag::QuanlityGamePlay, 0)) {
        case 0: label->SetText("Quanlity: High"); break;
        case 1: label->SetText("Quanlity: Medium"); break;
        case 2: label->SetText("Quanlity: Low"); break;
        default: break;
    }
}

// Fades the panel in over 0.2 seconds; CloseChangeLanguage uses the same time to fade it out.
void SettingPopup::LanguageClick() { Utilities::FadeInPanel(changeLanguageObj, 0.2f); }

void SettingPopup::CloseChangeLanguage() { Utilities::FadeOutPanel(changeLanguageObj, 0.2f); }

void SettingPopup::ReviewClick() {
    // The press effect needs the button, but the link doesn't, so calling this without a button
    // still opens the page. PolicyClick and FbGroupClick follow the same pattern.
    if (reviewBtn) Utilities::FxButtonPress(&reviewBtn->transform(), true);
    ExternalLinks::OpenURL(ReviewLink());
}

void SettingPopup::PolicyClick() {
    if (policyBtn) Utilities::FxButtonPress(&policyBtn->transform(), true);
    ExternalLinks::OpenURL(InstallationSettings::Get(kPrivacyPolicySetting));
}

void SettingPopup::FbGroupClick() {
    if (facebookGroupBtn) Utilities::FxButtonPress(&facebookGroupBtn->transform(), true);
    ExternalLinks::OpenURL(InstallationSettings::Get(kCommunityGroupSetting));
}

void SettingPopup::ComfortClick() {
    if (comfortBtn) Utilities::FxButtonPress(&comfortBtn->transform(), true);
    Utilities::FadeInPanel(comfortObj, 0.2f);
}

// Called by the close button that the builder puts on the comfort page; the panel is hidden, not
// destroyed, and can be shown again.
void SettingPopup::CloseComfort() { Utilities::FadeOutPanel(comfortObj, 0.2f); }

// Start attaches this to no button, so it has no press effect and has to be called from elsewhere.
void SettingPopup::FbFanpageClick() { ExternalLinks::OpenURL(InstallationSettings::Get(kFanPageSetting)); }

}  // namespace zen
