#pragma once
// Keeps a label in the current language: the label shows the localisation table's text for `key`
// (with "{1}" replaced by `parameter1` when given) and relabels itself in the frame after the
// language changes.
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class Label;

class LocalizeText : public Component {
public:
    /// The label to keep up to date (default: the one on this object).
    Label* label = nullptr;
    std::string key;
    std::string parameter1;
    /// Text put in front of the localised text (for example an icon glyph or a counter).
    std::string prefix;

    /// Sets the key (and parameter) and relabels at once.
    void SetKey(std::string newKey, std::string newParameter1 = {});
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// The table's text for key in the current language, in reading order: what a Label wants
    /// (labels lay right-to-left lines out themselves).
    static std::string Text(const std::string& key);
    /// Adds a LocalizeText to the label's object and labels it.
    static LocalizeText* Attach(Label* label, std::string key, std::string parameter1 = {});

private:
    int revision_ = -1;
};

}  // namespace zen
