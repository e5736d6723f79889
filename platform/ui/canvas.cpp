/*
 * Converts between screen pixels and canvas units and keeps a shared list of enabled canvases,
 * from which the drawing order is built. Canvases enter the list on enable and leave it on disable
 * or destruction.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"

namespace zen {
namespace {
std::vector<Canvas*>& list() {
    static std::vector<Canvas*> l;
    return l;
}
std::uint64_t g_seq = 0;
}  // namespace

// The smaller ratio wins so the reference fits: a 1080 x 2400 screen gives min(1, 1.25) = 1 and a
// canvas of 1080 x 2400 units. The floors prevent division by zero here and in the callers.
float Canvas::scaleFactor() const {
    const float sx = Screen::width() / std::max(1.f, reference_.x);
    const float sy = Screen::height() / std::max(1.f, reference_.y);
    return std::max(1e-4f, std::min(sx, sy));
}

float Canvas::frameScaleFactor() const {
    return scaleFactor() * static_cast<float>(Screen::frameWidth()) / static_cast<float>(std::max(1, Screen::width()));
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen * (1.f / scaleFactor()); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

// Enabling again after a disable assigns a new sequence, which puts the canvas above others of
// equal sorting order.
void Canvas::OnEnable() {
    if (std::find(list().begin(), list().end(), this) == list().end()) {
        sequence_ = ++g_seq;
        list().push_back(this);
    }
}

void Canvas::OnDisable() { std::erase(list(), this); }
Canvas::~Canvas() { std::erase(list(), this); }

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : list())
        if (!c->isDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

Canvas* Canvas::First() {
    auto all = AllInDrawOrder();
    return all.empty() ? nullptr : all.front();
}

}  // namespace zen
