/*
 * Walks each canvas's object tree depth first, passing opacity, rotation, clip and pointer
 * permission down to the children, and reports each eligible graphic to a callback. Drawing is one
 * such callback, which skips what cannot be seen.
 */
#include "platform/ui/canvas_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/render_context.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"

namespace zen {
namespace {

// The two mapped corners may come out swapped, for instance under a negative scale, so they are
// sorted to keep width and height non-negative.
Rect ToCanvasRect(const UiSpace& s) {
    const Vec2 a = s.ToCanvas(s.rect.min()), b = s.ToCanvas(s.rect.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Rectangles that do not overlap give zero size, not a negative one: spans 0 to 100 and 150 to 250
// yield width max(0, 100 - 150) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Walker {
    Canvas* canvas;
    const std::function<void(const UiVisit&)>* fn;

    // The inherited values are taken by copy, so a change made for one object reaches its
    // descendants but not its siblings.
    void Visit(GameObject* o, const UiSpace& parent, float alpha, float rotation, std::optional<Rect> clip,
               bool raycast, bool isRoot) {
        if (!o->activeInHierarchy() || o->isDestroyed()) return;
        UiSpace space = parent;
        // Fade groups are applied before the object's own graphics are reported, so a group
        // affects its own object too. Nested alphas multiply: 0.5 inside 0.5 gives 0.25.
        for (const auto& c : o->components()) {
            if (auto* g = dynamic_cast<FadeGroup*>(c.get()); g && g->enabled()) {
                alpha *= g->alpha();
                if (!g->blocksRaycasts()) raycast = false;
            }
        }
        // The root keeps the full canvas rectangle from Walk. An object without a RectTransform
        // inherits its parent's space.
        RectTransform* rt = isRoot ? nullptr : o->GetComponent<RectTransform>();
        if (rt) {
            space = rt->ResolveIn(parent);
            rotation += o->transform().localEulerAngles().z;
        }
        const Rect rect = ToCanvasRect(space);
        // Fully transparent graphics are still reported while they may catch the pointer.
        if (alpha > 0 || raycast) {
            for (const auto& c : o->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->enabled()) continue;
                UiVisit v;
                v.canvas = canvas;
                v.object = o;
                v.graphic = g;
                v.rect = rect;
                v.rotation = rotation;
                v.alpha = alpha;
                v.clip = clip;
                v.raycastAllowed = raycast;
                (*fn)(v);
            }
        }
        // Set after the object's own graphics were reported, so a mask clips only its descendants.
        // Nested masks narrow to their overlap.
        if (o->GetComponent<RectMask>()) clip = clip ? Intersect(*clip, rect) : rect;
        // Children may be added or removed by callbacks: walk a copy.
        const std::vector<Transform*> kids = o->transform().children();
        for (Transform* k : kids) Visit(&k->gameObject(), space, alpha, rotation, clip, raycast, false);
    }
};

}  // namespace

void CanvasRenderer::Walk(Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
    UiSpace root;
    const Vec2 size = canvas.size();
    root.rect = {0, 0, size.x, size.y};
    Walker w{&canvas, &visit};
    w.Visit(&canvas.gameObject(), root, 1.f, 0.f, std::nullopt, true, true);
}

void CanvasRenderer::RenderAll(RenderContext& ctx, float frameScale) {
    const float frameH = static_cast<float>(ctx.backend().frameHeight());
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        ViewMapping view;
        view.scale = canvas->scaleFactor() * frameScale;
        view.offsetX = 0;
        view.offsetY = frameH;
        ctx.SetView(view);
        Walk(*canvas, [&](const UiVisit& v) {
            // Walk also reports transparent graphics for pointer use, so they are dropped here. An
            // empty clip returns before PushClip, which keeps pushes and pops paired.
            if (v.alpha <= 0) return;
            if (v.clip) {
                if (v.clip->width <= 0 || v.clip->height <= 0) return;
                ctx.PushClip(v.clip->min(), v.clip->max());
            }
            v.graphic->Draw(ctx, v.rect, v.rotation, v.alpha);
            if (v.clip) ctx.PopClip();
        });
    }
}

}  // namespace zen
