/*
 * Writes localised text into a label and rewrites it when the localisation revision moves on.
 * SetKey and the component callbacks all end in Refresh, which stores the revision it used;
 * OnEnable and Update compare that number with the current one, so an unchanged language costs one
 * comparison per frame.
 */
#include "presentation/localize_text.hpp"

#include "platform/core/game_object.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"

namespace zen {

std::string LocalizeText::Text(const std::string& key) {
    return Localization::GetRaw(key, Localization::CurrentLanguage());
}

LocalizeText* LocalizeText::Attach(Label* target, std::string k, std::string p1) {
    if (!target) return nullptr;
    auto* lt = target->gameObject().AddComponent<LocalizeText>();
    lt->label = target;
    lt->SetKey(std::move(k), std::move(p1));
    return lt;
}

void LocalizeText::SetKey(std::string newKey, std::string newParameter1) {
    key = std::move(newKey);
    parameter1 = std::move(newParameter1);
    Refresh();
}

void LocalizeText::Refresh() {
    if (!label) label = GetComponent<Label>();
    // Recorded before the early return, so a component without a label or key does not refresh
    // again in each frame.
    revision_ = Localization::revision();
    if (!label || key.empty()) return;
    std::string text = Text(key);
    if (!parameter1.empty()) text = Utilities::GetLocalizeParameter(std::move(text), parameter1);
    // A changed prefix shows up at the next Refresh, since assigning the field does not relabel.
    label->SetText(prefix + text);
}

void LocalizeText::Awake() { Refresh(); }
void LocalizeText::OnEnable() {
    if (revision_ != Localization::revision()) Refresh();
}
void LocalizeText::Update() {
    if (revision_ != Localization::revision()) Refresh();
}

}  // namespace zen
