/*
 * Builds the settings popup and the quality chooser in code, on top of the common PopupFrame. Each
 * Build method creates the frame, adds the popup component to its root, then creates the controls
 * and stores their pointers in the component's fields, which its own code later uses to attach
 * listeners and change labels. The language and comfort panels are made along with the settings
 * popup and left inactive until it shows them. Child order matters: the popups look for a button's
 * label in its first child.
 */
#include "menu/settings/setting_popup_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/settings/comfort_panel.hpp"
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

// A picture that fails to load is replaced by the white sprite, so the control stays visible in
// its tint.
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
        // Only labels with a key get a LocalizeText. An empty key leaves the text free for other
        // code to write directly.
        if (!key.empty()) LocalizeText::Attach(text, key);
    }
    // Created after the label on purpose: as the first child, the icon would be what SettingPopup
    // and ComfortPanel find when they look for the text.
    if (icon) UiBuilder::CreateImage("Icon", &b->gameObject(), Pic(icon), {0, 0.5f}, {80, 0}, {72, 72});
    return b;
}

// Matches the whole code exactly, so "en" gives a name but "en-US" gives null, and the caller then
// shows the code itself.
const char* NativeName(const std::string& code) {
    if (code == "en") return "English";
    if (code == "fr") return "Français";
    if (code == "es") return "Español";
    if (code == "ar") return "العربية";
    return nullptr;
}

/// A round button with a text glyph ("−", "+").
Button* RoundButton(GameObject* parent, const char* name, const char* glyph, Vec2 pos) {
    Button* b = UiBuilder::CreateButton(name, parent, glyph, {0.5f, 1}, pos, {110, 110}, MenuStyle::Cyan(),
                                        Pic("UI/button_round"));
    if (Label* l = b->gameObject().GetComponentInChildren<Label>()) {
        l->SetFontSize(60);
        l->SetFont(MenuStyle::BoldFont);
        l->SetColor(Color::White());
    }
    return b;
}

/// One volume row: caption, −, the level, +.
void VolumeRow(GameObject* box, const char* captionKey, float y, Button*& down, Label*& value, Button*& up,
               const char* downName, const char* valueName, const char* upName) {
    // The caption's object is named after its key, so MUSIC_VOLUME gives "MUSIC_VOLUMECaption".
    Label* caption = UiBuilder::CreateLabel(std::string(captionKey) + "Caption", box, "", 44, {0.5f, 1}, {-210, y},
                                            {360, 110});
    LocalizeText::Attach(caption, captionKey);
    // down, value and up are references to the panel's fields, so these assignments are what
    // connect the row to ComfortPanel. Taking the x values as centres, the minus button covers 5
    // to 115, the level 115 to 315 and the plus button 315 to 425, inside the box's half width of
    // 470.
    down = RoundButton(box, downName, "\u2212", {60, y});
    value = UiBuilder::CreateLabel(valueName, box, "100 %", 44, {0.5f, 1}, {215, y}, {200, 110}, MenuStyle::Cyan());
    value->SetFont(MenuStyle::BoldFont);
    up = RoundButton(box, upName, "+", {370, y});
}

/// The comfort and timing page: a panel over the settings popup, like the language panel.
GameObject* BuildComfortPanel(GameObject* root, SettingPopup* popup) {
    GameObject* panel = UiBuilder::CreatePanel("comfortObj", root);
    // The fade group goes on the panel itself, the object that SettingPopup passes to the fade
    // calls, so backdrop and box fade together.
    panel->AddComponent<FadeGroup>();
    auto* dim = panel->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.55f));
    Image* boxImg = UiBuilder::CreateImage("panel", panel, Pic("UI/panel"), {0.5f, 0.5f}, {0, 0}, {940, 1240},
                                           MenuStyle::Panel());
    GameObject* box = &boxImg->gameObject();
    Label* title = UiBuilder::CreateLabel("titleTxt", box, "", 60, {0.5f, 1}, {0, -90}, {700, 100});
    title->SetFont(MenuStyle::BoldFont);
    LocalizeText::Attach(title, "COMFORT_TITLE");
    auto* c = panel->AddComponent<ComfortPanel>();
    VolumeRow(box, "MUSIC_VOLUME", -230, c->musicDownBtn, c->musicVolumeTxt, c->musicUpBtn, "musicDownBtn",
              "musicVolumeTxt", "musicUpBtn");
    VolumeRow(box, "EFFECTS_VOLUME", -380, c->effectsDownBtn, c->effectsVolumeTxt, c->effectsUpBtn, "effectsDownBtn",
              "effectsVolumeTxt", "effectsUpBtn");
    // The keys given here are starting texts that ComfortPanel::Refresh replaces with the current
    // state. They must not be empty, because Refresh works through the LocalizeText that a key
    // attaches. The four buttons are 130 high and 160 apart, which leaves gaps of 30.
    c->reducedMotionBtn = WideButton(box, "reducedMotionBtn", "REDUCED_MOTION_OFF", nullptr, -540);
    c->highContrastBtn = WideButton(box, "highContrastBtn", "HIGH_CONTRAST_OFF", nullptr, -700);
    c->tapKeysBtn = WideButton(box, "tapKeysBtn", "TAP_KEYS", nullptr, -860, MenuStyle::Cyan());
    c->calibrateBtn = WideButton(box, "calibrateBtn", "CALIBRATE_NONE", "UI/icon_headphones", -1020, MenuStyle::Accent());
    // Overrides the size of 44 set by WideButton, since these labels also have to fit a state, key
    // names or an offset.
    for (Button* b : {c->reducedMotionBtn, c->highContrastBtn, c->tapKeysBtn, c->calibrateBtn})
        if (Label* l = b->gameObject().GetComponentInChildren<Label>()) l->SetFontSize(40);
    Button* back = UiBuilder::CreateButton("closeComfortBtn", box, "", {1, 1}, {-70, -70}, {100, 100}, Color::White(),
                                           Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &back->gameObject(), Pic("UI/icon_close"), {0.5f, 0.5f}, {0, 0}, {56, 56});
    // Closing goes through the popup, which owns the fade-out. The captured pointer stays usable
    // because this panel sits under the popup's own root.
    back->AddListener([popup] { popup->CloseComfort(); });
    c->closeComfortBtn = back;
    // Hidden until SettingPopup::ComfortClick fades it in.
    panel->SetActive(false);
    return panel;
}

}  // namespace

GameObject* SettingPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(SettingPopup::kPath, {900, 1450}, "SETTINGS");
    auto* p = f.root->AddComponent<SettingPopup>();
    // The frame only creates the close button; the popup component has to be given it.
    p->closeBtn = f.closeBtn;
    // The key is empty because SettingPopup::RefreshUIQuanlity writes this label itself, with no
    // LocalizeText involved.
    p->quanlityBtn = WideButton(f.panel, "quanlityBtn", "", "UI/icon_settings", -270);
    p->languageBtn = WideButton(f.panel, "languageBtn", "LANGUAGE", "UI/icon_back", -430);
    p->reviewBtn = WideButton(f.panel, "reviewBtn", "RATE_US", "UI/star_full", -590, MenuStyle::Accent());
    p->policyBtn = WideButton(f.panel, "policyBtn", "PRIVACY_POLICY", "UI/icon_check", -750);
    p->facebookGroupBtn = WideButton(f.panel, "facebookGroupBtn", "COMMUNITY", "UI/icon_share", -910);
    p->comfortBtn = WideButton(f.panel, "comfortBtn", "COMFORT_TITLE", "UI/icon_headphones", -1070, MenuStyle::Cyan());
    // Just an initial text: the popup's Start replaces it for a saved 0, 1 or 2, while any other
    // saved value leaves it showing.
    if (Label* l = p->quanlityBtn->gameObject().GetComponentInChildren<Label>()) l->SetText("Quanlity: Medium");
    // ZEN_VERSION has to expand to text for this to compile; "1.2" would show as "v1.2".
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
    // Entries are 120 high and placed 150 apart, leaving gaps of 30. The box has a fixed height of
    // 1000: the fourth entry lands at -690 and the fifth at -840, but a sixth at -990 would sit on
    // the bottom edge, so a longer list needs a taller box.
    float y = -240;
    for (const std::string& code : Localization::Languages()) {
        const char* native = NativeName(code);
        // A language without an entry in NativeName still gets a button, labelled with its code.
        // The code is also part of the object's name, which keeps the names distinct.
        Button* b = UiBuilder::CreateButton("lang_" + code, &box->gameObject(), native ? native : code, {0.5f, 1},
                                            {0, y}, {600, 120}, MenuStyle::Cyan(), Pic("UI/button_wide"));
        if (Label* l = b->gameObject().GetComponentInChildren<Label>()) {
            l->SetFontSize(50);
            l->SetColor(Color(0.05f, 0.03f, 0.12f, 1));
        }
        auto* setter = b->gameObject().AddComponent<SetLanguage>();
        // Each button carries its own setter with its own code, so the listener needs just the two
        // pointers and doesn't depend on the loop variable.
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
    // Deactivated once its contents are complete; SettingPopup::LanguageClick brings it up.
    panel->SetActive(false);
    p->changeLanguageObj = panel;
    // Needs the popup component to exist already, as the page's close button calls back into it.
    p->comfortObj = BuildComfortPanel(f.root, p);
    return f.root;
}

// The chooser gets its buttons here but no listeners or callback; SettingPopup passes the callback
// in through SetData after opening it.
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
