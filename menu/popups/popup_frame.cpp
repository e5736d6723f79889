/*
 * Assembles the shared skeleton that popup builders start from: a stretched root with the dimmed
 * backdrop, a centred panel inside it, and an optional title and close button inside that panel.
 * Build creates the pieces parent first and returns plain pointers to them. ResourceName supplies
 * the root's name, which PopupOpener later compares to recognise an open popup.
 */
#include "menu/popups/popup_frame.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {
namespace {
// Falls back to the plain white sprite, so a picture that can't be loaded still leaves a tinted
// rectangle.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}
}  // namespace

std::string PopupFrame::ResourceName(const std::string& resourcePath) {
    const auto slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

PopupFrame PopupFrame::Build(const std::string& resourcePath, Vec2 panelSize, const std::string& titleKey,
                             bool withClose) {
    PopupFrame f;
    f.root = GameObject::Create(ResourceName(resourcePath));
    f.root->AddComponent<RectTransform>()->Stretch();
    f.root->AddComponent<FadeGroup>();
    auto* dim = f.root->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.6f));
    Image* panel = UiBuilder::CreateImage("panel", f.root, Pic("UI/panel"), {0.5f, 0.5f}, {0, 0}, panelSize,
                                          MenuStyle::Panel());
    f.panel = &panel->gameObject();
    if (!titleKey.empty()) {
        // The title is 260 narrower than the panel, so a 900 wide panel gives it 640 and the
        // corner close button keeps its room.
        f.title = UiBuilder::CreateLabel("titleTxt", f.panel, "", 64, {0.5f, 1}, {0, -100}, {panelSize.x - 260, 110});
        f.title->SetFont(MenuStyle::BoldFont);
        LocalizeText::Attach(f.title, titleKey);
    }
    if (withClose) {
        f.closeBtn = UiBuilder::CreateButton("closeBtn", f.panel, "", {1, 1}, {-70, -70}, {96, 96}, Color::White(),
                                             Pic("UI/button_round"));
        UiBuilder::CreateImage("Icon", &f.closeBtn->gameObject(), Pic("UI/icon_close"), {0.5f, 0.5f}, {0, 0},
                               {64, 64});
    }
    return f;
}

}  // namespace zen
