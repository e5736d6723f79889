/*
 * Lays out elements by putting each edge at a fraction of the parent plus an offset, then carries
 * scales down the chain as a scale-and-offset map to canvas units. LayoutIn does the first part
 * for one level, ResolveIn adds the map, and Resolve repeats that from the canvas down. Rotation
 * is summed separately and affects neither CanvasRect nor the hit test. Nothing is cached, so each
 * query walks the parents again.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace zen {

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    offsetMin_ = offsetMax_ = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = anchor;
    // Size 200x100 at position (10, 0) with a centred pivot gives offsets (-90, -50) and (110,
    // 50).
    offsetMin_ = {position.x - size.x * pivot_.x, position.y - size.y * pivot_.y};
    offsetMax_ = {position.x + size.x * (1 - pivot_.x), position.y + size.y * (1 - pivot_.y)};
}

void RectTransform::SetSizeDelta(Vec2 size) {
    // Must be read before the offsets change, as it is computed from them; the box then resizes
    // around a fixed pivot.
    const Vec2 p = anchoredPosition();
    offsetMin_ = {p.x - size.x * pivot_.x, p.y - size.y * pivot_.y};
    offsetMax_ = {p.x + size.x * (1 - pivot_.x), p.y + size.y * (1 - pivot_.y)};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec2 s = sizeDelta();
    return {offsetMin_.x + s.x * pivot_.x, offsetMin_.y + s.y * pivot_.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec2 d = p - anchoredPosition();
    offsetMin_ = offsetMin_ + d;
    offsetMax_ = offsetMax_ + d;
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
    // In a parent 1000 wide, anchors 0.25 and 0.75 with offsets 10 and -10 give edges 260 and 740,
    // so a width of 480. Equal anchors make the size independent of the parent.
    const float x0 = parent.x + parent.width * anchorMin_.x + offsetMin_.x;
    const float y0 = parent.y + parent.height * anchorMin_.y + offsetMin_.y;
    const float x1 = parent.x + parent.width * anchorMax_.x + offsetMax_.x;
    const float y1 = parent.y + parent.height * anchorMax_.y + offsetMax_.y;
    const Vec3 shift = transform().localPosition();
    return {x0 + shift.x, y0 + shift.y, x1 - x0, y1 - y0};
}

UiSpace RectTransform::ResolveIn(const UiSpace& parent) const {
    UiSpace s;
    s.rect = LayoutIn(parent.rect);
    // Scale about the pivot: p' = q + k (p - q), then the parent's map.
    const Vec3 k = transform().localScale();
    const float qx = s.rect.x + s.rect.width * pivot_.x, qy = s.rect.y + s.rect.height * pivot_.y;
    s.sx = parent.sx * k.x;
    s.sy = parent.sy * k.y;
    // Keeps the pivot in place: with an identity parent, q = 100 and k = 2, the offset is -100, so
    // 100 maps to 100 and 150 to 200.
    s.ox = parent.ox + parent.sx * (qx - k.x * qx);
    s.oy = parent.oy + parent.sy * (qy - k.y * qy);
    return s;
}

UiSpace RectTransform::Resolve() const {
    // Chain from the canvas (exclusive) down to this element.
    std::vector<const RectTransform*> chain;
    const Canvas* cv = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            cv = c;
            break;
        }
        // Objects without a RectTransform add no step, so their children are laid out in the
        // nearest ancestor that has one.
        if (auto* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
    }
    UiSpace s;
    const Vec2 size = cv ? cv->size() : Vec2{1080, 1920};
    s.rect = {0, 0, size.x, size.y};
    // The chain was gathered child first, and each step needs its parent's result, hence the
    // reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->ResolveIn(s);
    return s;
}

Rect RectTransform::CanvasRect() const {
    const UiSpace s = Resolve();
    const Vec2 a = s.ToCanvas(s.rect.min()), b = s.ToCanvas(s.rect.max());
    // A negative scale swaps the mapped corners, so they are sorted to keep the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

float RectTransform::CanvasRotation() const {
    float r = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) break;
        r += o->transform().localEulerAngles().z;
    }
    return r;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Canvas* c = canvas();
    const Vec2 p = c ? c->ScreenToCanvas(screen) : screen;
    return CanvasRect().Contains(p);
}

}  // namespace zen
