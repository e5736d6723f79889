/*
 * Builds the calibration popup's object tree and hands its widgets to a CalibrationPopup
 * component. Build starts from the shared popup frame, puts the component on the frame's root and
 * stores in it a pointer to each widget it has to drive. The tap box and the check box occupy the
 * same rectangle, so only one may be active at a time; the tap box is active as built. Captions
 * with a fixed key are attached here, while the texts start empty and are left to the running
 * screen.
 */
#include "menu/calibration/calibration_popup_builder.hpp"

#include "menu/calibration/calibration_popup.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {
namespace {

// A picture that does not load is replaced by the plain white sprite, so the widget still shows as
// a tinted block.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

// Anchored to the top centre of the parent, so a more negative y sits lower.
Label* Text(GameObject* parent, const char* name, float size, float y, float height, Color color = Color::White()) {
    Label* l = UiBuilder::CreateLabel(name, parent, "", size, {0.5f, 1}, {0, y}, {820, height}, color);
    l->gameObject().AddComponent<LocalizeText>()->label = l;
    return l;
}

// Anchored to the bottom centre, so a larger y sits higher. The caption is a lone space until
// LocalizeText is attached with the key.
Button* Wide(GameObject* parent, const char* name, const char* key, Vec2 pos, Color tint, float width = 380,
             float fontSize = 44) {
    Button* b = UiBuilder::CreateButton(name, parent, " ", {0.5f, 0}, pos, {width, 120}, tint, Pic("UI/button_wide"));
    if (Label* l = b->gameObject().GetComponentInChildren<Label>()) {
        l->SetFontSize(fontSize);
        l->SetFont(MenuStyle::BoldFont);
        l->SetColor(Color::White());
        LocalizeText::Attach(l, key);
    }
    return b;
}

}  // namespace

GameObject* CalibrationPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(CalibrationPopup::kPath, {940, 1460}, "CALIBRATION_TITLE");
    auto* p = f.root->AddComponent<CalibrationPopup>();
    p->closeBtn = f.closeBtn;
    p->instructionTxt = Text(f.panel, "instructionTxt", 46, -235, 170);
    p->countTxt = Text(f.panel, "countTxt", 80, -400, 120, MenuStyle::Cyan());
    p->countTxt->SetFont(MenuStyle::BoldFont);
    p->resultTxt = Text(f.panel, "resultTxt", 44, -550, 90, MenuStyle::Accent());
    p->resultTxt->SetFont(MenuStyle::BoldFont);
    p->bufferLatencyTxt = Text(f.panel, "bufferLatencyTxt", 34, -630, 56, MenuStyle::Dim());
    p->deviceLatencyTxt = Text(f.panel, "deviceLatencyTxt", 34, -700, 100, MenuStyle::Dim());

    // Page one draws nothing on the beat: the taps must follow the ear alone.
    p->pageTapObj = UiBuilder::CreateBox("pageTapObj", f.panel, {0.5f, 0.5f}, {0, -180}, {820, 300});
    UiBuilder::CreateImage("ear", p->pageTapObj, Pic("UI/icon_headphones"), {0.5f, 0.5f}, {0, 0}, {160, 160},
                           MenuStyle::Violet());
    p->pageCheckObj = UiBuilder::CreateBox("pageCheckObj", f.panel, {0.5f, 0.5f}, {0, -180}, {820, 300});
    UiBuilder::CreateImage("ring", p->pageCheckObj, Pic("Effects/ring"), {0.5f, 0.5f}, {0, 0}, {260, 260},
                           Color(1, 1, 1, 0.35f));
    // Alpha 0 keeps the flash invisible until the check page lights it. At 220 across inside the
    // 260 ring it leaves a 20-unit rim all round.
    p->flashImg = UiBuilder::CreateImage("flashImg", p->pageCheckObj, Sprites::Circle(), {0.5f, 0.5f}, {0, 0},
                                         {220, 220}, Color(1, 1, 1, 0));
    p->checkTxt = UiBuilder::CreateLabel("checkTxt", p->pageCheckObj, "", 44, {0.5f, 0}, {0, -60}, {820, 70},
                                         MenuStyle::Cyan());
    p->checkTxt->gameObject().AddComponent<LocalizeText>()->label = p->checkTxt;
    p->pageCheckObj->SetActive(false);

    // With centres at -215 and 215 and a width of 380, the pair spans -405 to -25 and 25 to 405: a
    // 50-unit gap, inside a panel that reaches 470 to each side.
    p->retryBtn = Wide(f.panel, "retryBtn", "CALIBRATION_RETRY", {-215, 210}, MenuStyle::Violet());
    p->checkBtn = Wide(f.panel, "checkBtn", "CALIBRATION_CHECK", {215, 210}, MenuStyle::Cyan());
    p->doneBtn = Wide(f.panel, "doneBtn", "CALIBRATION_DONE", {0, 70}, MenuStyle::Accent());
    // Muted pages only; the check page never shows checkBtn, so this takes its place there.
    // A longer caption than the others: a smaller font keeps it on one line in every language.
    p->unmuteClicksBtn = Wide(f.panel, "unmuteClicksBtn", "CALIBRATION_UNMUTE", {215, 210}, MenuStyle::Cyan(), 400, 36);
    p->unmuteClicksBtn->gameObject().SetActive(false);
    return f.root;
}

}  // namespace zen
