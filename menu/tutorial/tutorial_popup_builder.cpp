/*
 * Assembles the tutorial popup on the shared popup frame: a picture, the localized instructions
 * and one button, whose press handler TutorialPopup adds when it starts.
 */
#include "menu/tutorial/tutorial_popup_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/tutorial/tutorial_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {

GameObject* TutorialPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(TutorialPopup::kPath, {900, 1200}, "TUTORIAL_TITLE", false);
    auto* p = f.root->AddComponent<TutorialPopup>();
    // Without the hand picture a circle takes its place; the button below falls back to plain
    // white in the same way.
    SpritePtr hand = Sprites::TryLoad("UI/hand");
    UiBuilder::CreateImage("handImg", f.panel, hand ? hand : Sprites::Circle(), {0.5f, 0.5f}, {0, 190}, {260, 260});
    Label* text = UiBuilder::CreateLabel("desTxt", f.panel, "", 50, {0.5f, 0.5f}, {0, -120}, {760, 330});
    LocalizeText::Attach(text, "TUTORIAL_TEXT");
    SpritePtr pill = Sprites::TryLoad("UI/button_play");
    Button* ok = UiBuilder::CreateButton("closeBtn", f.panel, " ", {0.5f, 0}, {0, 150}, {480, 150}, Color::White(),
                                         pill ? pill : Sprites::White());
    if (Label* l = ok->gameObject().GetComponentInChildren<Label>()) {
        l->SetColor(Color::White());
        l->SetFont(MenuStyle::BoldFont);
        l->SetFontSize(64);
        LocalizeText::Attach(l, "OK");
    }
    // TutorialPopup::Start attaches OKClicked through this pointer and skips a null one, so
    // without this line the button would not start the song.
    p->closeBtn = ok;
    return f.root;
}

}  // namespace zen
