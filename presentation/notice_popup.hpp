#pragma once
// A short notice shown over the screen: its text rises a little and the notice removes itself
// after the given time. Built from the template "Prefabs/Popup/NoticePopup".
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class Label;

class NoticePopup : public Component {
public:
    static constexpr const char* kPath = "Prefabs/Popup/NoticePopup";

    Label* desTxt = nullptr;

    /// Shows `des`; after `seconds` fades out over 0.2 s and is removed.
    void SetData(const std::string& des, float seconds);
    /// Registers the template unless the game already registered one under kPath.
    static void RegisterTemplate();
};

}  // namespace zen
