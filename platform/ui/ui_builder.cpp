/*
 * Builds UI elements by stacking small steps: CreateBox makes a placed object, CreateImage and
 * CreateLabel each put one graphic on such a box, and CreateButton starts from CreateImage.
 * CreatePanel stretches over its parent instead, and CreateCanvas makes the parentless object that
 * such a tree hangs from. The makers that add a graphic, button, list or canvas return that
 * component, so a caller gets to the object through gameObject().
 */
#include "platform/ui/ui_builder.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_list.hpp"

namespace zen {

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->SetTag("CanvasOverlay");
    o->AddComponent<RectTransform>()->Stretch();
    Canvas* c = o->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

GameObject* UiBuilder::CreatePanel(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

GameObject* UiBuilder::CreateBox(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

Image* UiBuilder::CreateImage(const std::string& name, GameObject* parent, SpritePtr sprite, Vec2 anchor, Vec2 position,
                              Vec2 size, Color color) {
    GameObject* o = CreateBox(name, parent, anchor, position, size);
    Image* img = o->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    return img;
}

Label* UiBuilder::CreateLabel(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                              Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* o = CreateBox(name, parent, anchor, position, size);
    Label* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    return l;
}

Button* UiBuilder::CreateButton(const std::string& name, GameObject* parent, const std::string& text, Vec2 anchor,
                                Vec2 position, Vec2 size, Color color, SpritePtr sprite) {
    Image* img = CreateImage(name, parent, sprite ? sprite : Sprites::White(), anchor, position, size, color);
    Button* b = img->gameObject().AddComponent<Button>();
    b->SetTargetGraphic(img);
    // Empty text makes no child, so code that looks for a label under such a button finds none.
    if (!text.empty()) {
        GameObject* t = CreatePanel("Text", &img->gameObject());
        Label* l = t->AddComponent<Label>();
        l->SetText(text);
        // The font follows the button's height: 130 units give 58.5.
        l->SetFontSize(size.y * 0.45f);
        l->SetColor(Color::Black());
        // The label covers the whole button, so it is left out of hit tests and the image below is
        // what gets hit.
        l->SetRaycastTarget(false);
    }
    return b;
}

ScrollList* UiBuilder::CreateScrollList(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                                        Vec2 size) {
    GameObject* o = CreateBox(name, parent, anchor, position, size);
    o->AddComponent<Image>();  // no picture: only the area that catches drags and the wheel
    // The image and the list sit on one object, so the handler search from a hit image meets the
    // list at its first step.
    return o->AddComponent<ScrollList>();
}

}  // namespace zen
