/*
 * Lays out the removal question: a text area above two buttons, all wired into the RemoveSongPopup
 * component on the frame's root. The question itself stays empty until SetSong fills it in.
 */
#include "menu/song_import/remove_song_popup_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/song_import/remove_song_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {
namespace {

// Makes one answer button with a bold white localised caption. The two calls differ in side,
// colour and text: centred at x -190 and 190 with a width of 320, they span -350 to -30 and 30 to
// 350, leaving a gap of 60.
Button* Choice(const char* name, GameObject* panel, float x, Color colour, const char* key) {
    // A caption is made only for a text; the localised one replaces the key at once.
    Button* b = UiBuilder::CreateButton(name, panel, key, {0.5f, 0.5f}, {x, -200}, {320, 120}, colour);
    if (Label* caption = b->gameObject().GetComponentInChildren<Label>()) {
        LocalizeText::Attach(caption, key);
        caption->SetColor(Color::White());
        caption->SetFont(MenuStyle::BoldFont);
    }
    return b;
}

}  // namespace

GameObject* RemoveSongPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(RemoveSongPopup::kPath, {960, 700}, "REMOVE_SONG_TITLE");
    auto* p = f.root->AddComponent<RemoveSongPopup>();
    p->closeBtn = f.closeBtn;
    p->desTxt = UiBuilder::CreateLabel("desTxt", f.panel, "", 38, {0.5f, 0.5f}, {0, 40}, {780, 300});
    p->desTxt->SetRaycastTarget(false);
    p->keepBtn = Choice("keepBtn", f.panel, -190, MenuStyle::Violet(), "KEEP_SONG_BUTTON");
    p->removeBtn = Choice("removeBtn", f.panel, 190, MenuStyle::Accent(), "REMOVE_SONG_BUTTON");
    return f.root;
}

}  // namespace zen
