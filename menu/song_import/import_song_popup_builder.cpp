/*
 * Assembles the import popup inside a common popup frame and stores the widgets in the
 * ImportSongPopup component, which drives them from then on. The progress bar and the Import
 * button share one place, because the popup hides one while it shows the other. The images and
 * labels placed directly here take no raycasts, so they cannot catch presses meant for something
 * else.
 */
#include "menu/song_import/import_song_popup_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/song_import/import_song_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {

GameObject* ImportSongPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(ImportSongPopup::kPath, {960, 820}, "IMPORT_SONG_TITLE");
    auto* p = f.root->AddComponent<ImportSongPopup>();
    p->closeBtn = f.closeBtn;
    // The path field: a darker box with the typed text.
    UiBuilder::CreateImage("pathBox", f.panel, Sprites::White(), {0.5f, 0.5f}, {0, 140}, {840, 150}, Color(0, 0, 0, 0.45f))
        ->SetRaycastTarget(false);
    p->pathTxt = UiBuilder::CreateLabel("pathTxt", f.panel, "", 34, {0.5f, 0.5f}, {0, 140}, {800, 140});
    p->pathTxt->SetRaycastTarget(false);
    GameObject* bar = UiBuilder::CreateBox("progressBar", f.panel, {0.5f, 0.5f}, {0, -270}, {ImportSongPopup::kProgressWidth, 36});
    UiBuilder::CreateImage("track", bar, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {ImportSongPopup::kProgressWidth, 36},
                           Color(1, 1, 1, 0.15f))
        ->SetRaycastTarget(false);
    // Starts with no width, anchored at the left end of the bar. SetProgress later changes the
    // width and keeps the height of 36 given here.
    Image* fill = UiBuilder::CreateImage("progressFill", bar, Sprites::White(), {0, 0.5f}, {0, 0}, {0, 36}, MenuStyle::Cyan());
    fill->SetRaycastTarget(false);
    p->progressBar = bar;
    p->progressFill = fill->gameObject().GetComponent<RectTransform>();
    p->statusTxt = UiBuilder::CreateLabel("statusTxt", f.panel, "", 30, {0.5f, 0.5f}, {0, -60}, {860, 200},
                                          MenuStyle::Dim());
    p->statusTxt->SetRaycastTarget(false);
    // The literal text makes sure that a caption label exists; the localised text is then attached
    // to that label.
    p->importBtn = UiBuilder::CreateButton("importBtn", f.panel, "Import", {0.5f, 0.5f}, {0, -270}, {360, 120},
                                           MenuStyle::Accent());
    if (Label* caption = p->importBtn->gameObject().GetComponentInChildren<Label>()) {
        LocalizeText::Attach(caption, "IMPORT_SONG_BUTTON");
        caption->SetColor(Color::White());
    }
    return f.root;
}

}  // namespace zen
