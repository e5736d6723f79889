/*
 * Opens popups by resource path and keeps a second copy from appearing under the same parent. Open
 * asks FindOpen first and loads the resource only when that finds nothing; the match is by root
 * name, so a popup's root must keep the name PopupFrame gave it.
 */
#include "menu/popups/popup_opener.hpp"

#include "menu/popups/base_popup.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "presentation/utilities.hpp"

namespace zen {

GameObject* PopupOpener::FindOpen(const std::string& resourcePath, Transform* parent) {
    // Without a parent there is nothing to search, so Open then loads with no duplicate check.
    if (!parent) return nullptr;
    const std::string name = PopupFrame::ResourceName(resourcePath);
    for (Transform* c : parent->children()) {
        GameObject& o = c->gameObject();
        if (o.isDestroyed() || o.name() != name) continue;
        // A popup that is already hiding doesn't count, so it can be opened again during its
        // fade-out.
        if (auto* p = o.GetComponent<BasePopup>(); p && p->isHiding()) continue;
        return &o;
    }
    return nullptr;
}

GameObject* PopupOpener::Open(const std::string& resourcePath, Transform* parent) {
    if (FindOpen(resourcePath, parent)) {
        LogInfo("Popup " + PopupFrame::ResourceName(resourcePath) + " is already open");
        return nullptr;
    }
    return Utilities::LoadObject(resourcePath, parent);
}

}  // namespace zen
