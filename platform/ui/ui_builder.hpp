#pragma once
// Short-hands for building UI in scene and template builders: each creates an object under a
// parent with a RectTransform and the named parts.
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class GameObject;
class Canvas;
class Image;
class Label;
class Button;
class ScrollList;

class UiBuilder {
public:
    /// A root overlay canvas object tagged "CanvasOverlay" (stretched over the screen).
    static Canvas* CreateCanvas(const std::string& name = "CanvasOverlay", int sortingOrder = 0);
    /// An element filling its parent.
    static GameObject* CreatePanel(const std::string& name, GameObject* parent);
    /// A fixed-size element at `position` from `anchor` of the parent.
    static GameObject* CreateBox(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size);
    static Image* CreateImage(const std::string& name, GameObject* parent, SpritePtr sprite, Vec2 anchor,
                              Vec2 position, Vec2 size, Color color = Color::White());
    static Label* CreateLabel(const std::string& name, GameObject* parent, const std::string& text,
                              float fontSize, Vec2 anchor, Vec2 position, Vec2 size, Color color = Color::White());
    /// A button: an image (plain panel when sprite is null) with a centred label child "Text".
    static Button* CreateButton(const std::string& name, GameObject* parent, const std::string& text,
                                Vec2 anchor, Vec2 position, Vec2 size, Color color = Color::White(),
                                SpritePtr sprite = nullptr);
    /// A clipped viewport with a recycling list.
    static ScrollList* CreateScrollList(const std::string& name, GameObject* parent, Vec2 anchor,
                                        Vec2 position, Vec2 size);
};

}  // namespace zen
