/*
 * Assembles the mode panel as a tree of UI objects under the given parent. The root carries the
 * fade group, the dim picture and the ChooseYourMode component; the box with the title and buttons
 * hangs below it. Three calls of ModeButton differ only in name, text keys and height, and their
 * results go into the component's pointers, which is how it reaches them. Only the close button is
 * bound here, since it needs nothing but the root to fade out.
 */
#include "menu/mode_choice/choose_your_mode_builder.hpp"

#include "menu/mode_choice/choose_your_mode.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

// Gives a plain white sprite when the image cannot be loaded, so the element still has a shape
// that takes its tint.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

// The callers pass y = -260, -480 and -700: a step of 220 with buttons 190 high leaves a gap of
// 30.
Button* ModeButton(GameObject* parent, const char* name, const char* titleKey, const char* descKey, float y) {
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 1}, {0, y}, {760, 190}, MenuStyle::Violet(),
                                        Pic("UI/panel_row"));
    // First child: the selected mark.
    Image* mark = UiBuilder::CreateImage("selectedMark", &b->gameObject(), Pic("UI/icon_check"), {0, 0.5f}, {90, 0},
                                         {90, 90}, MenuStyle::Cyan());
    // The mark and the labels lie on the button, so they must not take the pointer, or presses on
    // them would miss it.
    mark->SetRaycastTarget(false);
    mark->gameObject().SetActive(false);
    Label* title = UiBuilder::CreateLabel("titleTxt", &b->gameObject(), "", 54, {0, 0.5f}, {430, 30}, {520, 70});
    title->SetFont(MenuStyle::BoldFont);
    title->SetAlignment(TextAnchor::MiddleLeft);
    title->SetRaycastTarget(false);
    LocalizeText::Attach(title, titleKey);
    Label* desc = UiBuilder::CreateLabel("desTxt", &b->gameObject(), "", 32, {0, 0.5f}, {430, -35}, {520, 50},
                                         MenuStyle::Dim());
    desc->SetAlignment(TextAnchor::MiddleLeft);
    desc->SetRaycastTarget(false);
    LocalizeText::Attach(desc, descKey);
    return b;
}

}  // namespace

GameObject* ChooseYourModeBuilder::Build(GameObject* parent) {
    GameObject* root = UiBuilder::CreatePanel("chooseYourModeObj", parent);
    root->AddComponent<FadeGroup>();
    auto* dim = root->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.65f));
    Image* box = UiBuilder::CreateImage("panel", root, Pic("UI/panel"), {0.5f, 0.5f}, {0, 0}, {900, 1250},
                                        MenuStyle::Panel());
    GameObject* b = &box->gameObject();
    Label* title = UiBuilder::CreateLabel("titleTxt", b, "", 60, {0.5f, 1}, {0, -110}, {640, 110});
    title->SetFont(MenuStyle::BoldFont);
    LocalizeText::Attach(title, "CHOOSE_MODE");
    // The component's button pointers start as null and have to be filled here before it uses
    // them.
    auto* mode = root->AddComponent<ChooseYourMode>();
    mode->normalModeBtn = ModeButton(b, "normalModeBtn", "MODE_NORMAL", "MODE_NORMAL_DES", -260);
    mode->middleModeBtn = ModeButton(b, "middleModeBtn", "MODE_MIDDLE", "MODE_MIDDLE_DES", -480);
    mode->bothModeBtn = ModeButton(b, "bothModeBtn", "MODE_BOTH", "MODE_BOTH_DES", -700);
    mode->startBtn = UiBuilder::CreateButton("startBtn", b, " ", {0.5f, 0}, {0, 150}, {520, 150}, Color::White(),
                                             Pic("UI/button_play"));
    // The button was given a caption of one space; the text the player reads comes from the START
    // key attached to its label.
    if (Label* l = mode->startBtn->gameObject().GetComponentInChildren<Label>()) {
        l->SetColor(Color::White());
        l->SetFont(MenuStyle::BoldFont);
        l->SetFontSize(64);
        LocalizeText::Attach(l, "START");
    }
    // A way back without starting: the panel fades out and the menu goes on.
    Button* close = UiBuilder::CreateButton("closeBtn", b, "", {1, 1}, {-70, -70}, {96, 96}, Color::White(),
                                            Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &close->gameObject(), Pic("UI/icon_close"), {0.5f, 0.5f}, {0, 0}, {56, 56});
    Transform* ct = &close->transform();
    // Both captured pointers belong to the panel's own tree, which also holds the button that
    // keeps this listener.
    close->AddListener([root, ct] {
        Utilities::FxButtonPress(ct, true);
        Utilities::FadeOutPanel(root, 0.2f);
    });
    root->SetActive(false);
    return root;
}

}  // namespace zen
