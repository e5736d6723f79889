/*
 * Shows a timed message box and provides the template it is made from. RegisterTemplate stores a
 * builder that creates a stretched root, a box and a label; SetData then fills the label,
 * schedules the removal of the whole object and starts the upward drift of the box.
 */
#include "presentation/notice_popup.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void NoticePopup::SetData(const std::string& des, float seconds) {
    if (desTxt) desTxt->SetText(des);
    GameObject* self = &gameObject();
    // The removal is scheduled even when there is no label, so a notice without text still goes
    // away.
    Utilities::UnloadObject(self, {}, 0.2f, seconds);
    // The notice box drifts up to 150 while it shows.
    GameObject* box = desTxt ? desTxt->gameObject().parent() : nullptr;
    // The box is found as the label's parent, so the label has to stay a direct child of what
    // should move.
    if (auto* rt = box ? box->GetComponent<RectTransform>() : nullptr) {
        Tweens::To(rt, [rt] { return rt->anchoredPosition().y; },
                   [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, 150.f, 1.f)
            .SetLink(box);
    }
}

void NoticePopup::RegisterTemplate() {
    if (Templates::Has(kPath)) return;
    Templates::Register(kPath, [] {
        GameObject* root = GameObject::Create("NoticePopup");
        root->AddComponent<RectTransform>()->Stretch();
        // The notice covers the whole screen, so it must let taps through to the controls beneath
        // it.
        root->AddComponent<FadeGroup>()->SetBlocksRaycasts(false);
        auto* notice = root->AddComponent<NoticePopup>();
        Image* box = UiBuilder::CreateImage("Box", root, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {860, 150},
                                            Color(0.08f, 0.06f, 0.16f, 0.92f));
        notice->desTxt = UiBuilder::CreateLabel("Text", &box->gameObject(), "", 46, {0.5f, 0.5f}, {0, 0},
                                                {820, 130}, Color::White());
        return root;
    });
}

}  // namespace zen
