/*
 * Draws a frame in a fixed order: the output size is read, pending reflections are rendered, then
 * the world and the canvases go through one RenderContext and the backend finishes the picture.
 * DrawWorld is static and keeps no state, so it can draw into whatever context it is given, for a
 * frame or a reflection.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/reflection_probe.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas_renderer.hpp"

namespace zen {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    g_current = this;
}

RenderSystem::~RenderSystem() {
    // A newer system may have taken over as current; destroying an older one must not clear it.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::OnRender() {
    if (drawEveryFrame_) RenderFrame();
}

void RenderSystem::DrawWorld(RenderContext& ctx, Camera& cam, int fw, int fh, bool reflection) {
    Transform& eye = cam.transform();
    const Vec3 cp = eye.position();
    // Keeps the division below away from zero. A size of 5 in a frame 960 pixels high gives 960 /
    // 10 = 96 pixels per world unit.
    const float half = std::max(1e-4f, cam.orthographicSize());
    ViewMapping view;
    view.scale = static_cast<float>(fh) / (2 * half);
    view.offsetX = static_cast<float>(fw) * 0.5f;
    view.offsetY = static_cast<float>(fh) * 0.5f;
    view.originX = cp.x;
    view.originY = cp.y;
    // A camera shake tilts the view about the screen axis.
    const float angle = eye.eulerAngles().z * 3.14159265f / 180.f;
    view.cosA = std::cos(angle);
    view.sinA = std::sin(angle);
    ctx.SetView(view);

    struct Item {
        Renderer* r;
        int layer, order;
        float z;
        std::uint64_t seq;
    };
    // The sort keys are read once per renderer here, so the comparisons only touch plain values.
    std::vector<Item> items;
    items.reserve(Renderer::All().size());
    for (Renderer* r : Renderer::All()) {
        if (r->isDestroyed() || !r->isActiveAndEnabled()) continue;
        if (reflection && !r->drawnInReflections()) continue;
        items.push_back({r, r->sortingLayerID(), r->sortingOrder(), r->transform().position().z, r->sequence()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        // Sequence numbers grow with creation, so renderers equal in the other keys keep their
        // order even after being disabled and enabled again, which moves them in All().
        return a.seq < b.seq;
    });
    for (const Item& it : items) {
        const float alpha = FadeGroup::AlphaOf(it.r->gameObject());
        if (alpha <= 0) continue;
        // The clip is given in world units and converted by the view set above; it is popped right
        // after the draw so that it does not limit the next renderer.
        if (it.r->hasWorldClip()) {
            ctx.PushClip(it.r->worldClipMin(), it.r->worldClipMax());
            it.r->Render(ctx, alpha);
            ctx.PopClip();
        } else {
            it.r->Render(ctx, alpha);
        }
    }
}

void RenderSystem::RenderFrame() {
    g_current = this;
    // The output may have changed since the last frame (a resized window): the view follows it
    // in this very frame.
    Screen::SetOutputSize(std::max(1, backend_->outputWidth()), std::max(1, backend_->outputHeight()));
    // Read only after SetOutputSize, since the frame size follows from the view it fits.
    const int fw = Screen::frameWidth(), fh = Screen::frameHeight();

    Camera* cam = Engine::Exists() ? Camera::main() : nullptr;
    // Reflections asked for this frame see the world as it is now, before the frame that shows them.
    if (cam) ReflectionProbe::RenderPending(*cam);
    // Without a camera the frame is still cleared and finished, and the canvases can still be
    // drawn.
    backend_->BeginFrame(fw, fh, cam ? cam->backgroundColor() : clear_);
    RenderContext ctx(*backend_);

    if (cam) DrawWorld(ctx, *cam, fw, fh, false);

    // The factor is frame pixels per view pixel: a frame 270 wide for a view 540 wide gives 0.5.
    if (Engine::Exists()) CanvasRenderer::RenderAll(ctx, static_cast<float>(fw) / static_cast<float>(Screen::width()));

    backend_->EndFrame({Screen::viewX(), Screen::viewY(), Screen::width(), Screen::height()});
    // The context is new in each frame, so this count starts at zero and leaves out the reflection
    // renders made before it.
    drawCalls_ = ctx.drawCalls();
    ++frames_;
}

}  // namespace zen
