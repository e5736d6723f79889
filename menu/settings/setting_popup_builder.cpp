#include "menu/settings/setting_popup_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/settings/setting_popup.hpp"
#include "menu/settings/setting_quanlity_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/set_language.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

/// A wide glass button whose first child is its label, localised by key (empty: fixed text).
Button* WideButton(GameObject* parent, const char* name, const std::string& key, const char* icon, float y,
                   Color tint = MenuStyle::Violet()) {
    // A non-empty text makes the label, which stays the button's first child.
    Button* b = UiBuilder::CreateButton(name, parent, " ", {0.5f, 1}, {0, y}, {720, 130}, tint, Pic("UI/button_wide"));
    Label* text = b->gameObject().GetComponentInChildren<Label>();
    if (text) {
        text->SetFontSize(44);
        text->SetColor(Color::White());
        text->SetFont(MenuStyle::BoldFont);
        if (!key.empty()) LocalizeText::Attach(text, key);
    }
    if (icon) UiBuilder::CreateImage("Icon", &b->gameObject(), Pic(icon), {0, 0.5f}, {80, 0}, {72, 72});
    return b;
}

const char* NativeName(const std::string& code) {
    if (code == "en") return "English";
    if (code == "fr") return "Français";
    if (code == "es") return "Español";
    if (code == "ar") return "العربية";
    return nullptr;
}

}  // namespace

GameObject* SettingPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(SettingPopup::kPath, {900, 1300}, "SETTINGS");
    auto* p = f.root->AddComponent<SettingPopup>();
    p->closeBtn = f.closeBtn;
    p->quanlityBtn = WideButton(f.panel, "quanlityBtn", "", "UI/icon_settings", -270);
    p->languageBtn = WideButton(f.panel, "languageBtn", "LANGUAGE", "UI/icon_back", -430);
    p->reviewBtn = WideButton(f.panel, "reviewBtn", "RATE_US", "UI/star_full", -590, MenuStyle::Accent());
    p->policyBtn = WideButton(f.panel, "policyBtn", "PRIVACY_POLICY", "UI/icon_check", -750);
    p->facebookGroupBtn = WideButton(f.panel, "facebookGroupBtn", "COMMUNITY", "UI/icon_share", -910);
    if (Label* l = p->quanlityBtn->gameObject().GetComponentInChildren<Label>()) l->SetText("Quanlity: Medium");
    UiBuilder::CreateLabel("versionTxt", f.panel, std::string("v") + ZEN_VERSION, 32, {0.5f, 0}, {0, 70}, {600, 50},
                           MenuStyle::Dim());

    // The language panel: one entry per language of the table, each a language setter.
    GameObject* panel = UiBuilder::CreatePanel("changeLanguageObj", f.root);
    panel->AddComponent<FadeGroup>();
    auto* dim = panel->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.55f));
    Image* box = UiBuilder::CreateImage("panel", panel, Pic("UI/panel"), {0.5f, 0.5f}, {0, 0}, {800, 1000},
                                        MenuStyle::Panel());
    Label* title = UiBuilder::CreateLabel("titleTxt", &box->gameObject(), "", 64, {0.5f, 1}, {0, -90}, {700, 100});
    title->SetFont(MenuStyle::BoldFont);
    LocalizeText::Attach(title, "LANGUAGE");
    float y = -240;
    for (const std::string& code : Localization::Languages()) {
        const char* native = NativeName(code);
        Button* b = UiBuilder::CreateButton("lang_" + code, &box->gameObject(), native ? native : code, {0.5f, 1},
                                            {0, y}, {600, 120}, MenuStyle::Cyan(), Pic("UI/button_wide"));
        if (Label* l = b->gameObject().GetComponentInChildren<Label>()) {
            l->SetFontSize(50);
            l->SetColor(Color(0.05f, 0.03f, 0.12f, 1));
        }
        auto* setter = b->gameObject().AddComponent<SetLanguage>();
        setter->language = code;
        Transform* bt = &b->transform();
        b->AddListener([setter, bt] {
            Utilities::FxButtonPress(bt, true);
            setter->Apply();
        });
        y -= 150;
    }
    Button* back = UiBuilder::CreateButton("closeLanguageBtn", &box->gameObject(), "", {1, 1}, {-70, -70}, {100, 100},
                                           Color::White(), Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &back->gameObject(), Pic("UI/icon_close"), {0.5f, 0.5f}, {0, 0}, {56, 56});
    back->AddListener([p] { p->CloseChangeLanguage(); });
    panel->SetActive(false);
    p->changeLanguageObj = panel;
    return f.root;
}

GameObject* SettingPopupBuilder::BuildQuanlity() {
    PopupFrame f = PopupFrame::Build(SettingQuanlityPopup::kPath, {860, 900}, "QUALITY_TITLE");
    auto* p = f.root->AddComponent<SettingQuanlityPopup>();
    p->closeBtn = f.closeBtn;
    p->highBtn = WideButton(f.panel, "highBtn", "QUALITY_HIGH", nullptr, -260, MenuStyle::Accent());
    p->mediumBtn = WideButton(f.panel, "mediumBtn", "QUALITY_MEDIUM", nullptr, -430);
    p->lowBtn = WideButton(f.panel, "lowBtn", "QUALITY_LOW", nullptr, -600, MenuStyle::Cyan());
    return f.root;
}

}  // namespace zen
