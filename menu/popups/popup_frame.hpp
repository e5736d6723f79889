#pragma once
// The common look of a menu popup: a full-screen root named after the popup's resource, with a
// fade group and a dimmed backdrop that catches the pointer, a glass panel, a title and a close
// button named "closeBtn". Popup builders add their own content to `panel`.
#include <string>

#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class Label;
class Button;

struct PopupFrame {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Label* title = nullptr;
    Button* closeBtn = nullptr;

    /// `resourcePath` "Prefabs/Popup/SettingPopup" names the root "SettingPopup". `titleKey` is a
    /// localisation key (empty: no title); withClose false leaves closeBtn null.
    static PopupFrame Build(const std::string& resourcePath, Vec2 panelSize, const std::string& titleKey,
                            bool withClose = true);
    /// The last segment of a resource path.
    static std::string ResourceName(const std::string& resourcePath);
};

/// Shared colours of the menu screens.
struct MenuStyle {
    static Color Panel() { return Color(0.07f, 0.05f, 0.17f, 0.94f); }
    static Color Accent() { return Color::Rgb8(255, 79, 210); }
    static Color Cyan() { return Color::Rgb8(102, 240, 255); }
    static Color Violet() { return Color::Rgb8(155, 140, 255); }
    static Color Dim() { return Color(1, 1, 1, 0.7f); }
    static constexpr const char* BoldFont = "Fonts/DejaVuSans-Bold";
};

}  // namespace zen
