/*
 * Draws the world small and with its rows reversed into a texture. Probes register while enabled;
 * RenderPending walks that list and renders those with a request outstanding, each through its own
 * software backend, and Current picks the first one not destroyed.
 */
#include "platform/render/reflection_probe.hpp"

#include <algorithm>
#include <cstring>

#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/software_backend.hpp"

namespace zen {
namespace {
// Holds plain pointers and owns nothing, so a probe must leave the list before it dies; OnDisable
// and the destructor both see to that, and a second erase finds nothing.
std::vector<ReflectionProbe*>& Enabled() {
    static std::vector<ReflectionProbe*> probes;
    return probes;
}
}  // namespace

ReflectionProbe::ReflectionProbe() = default;
ReflectionProbe::~ReflectionProbe() { std::erase(Enabled(), this); }

void ReflectionProbe::OnEnable() { Enabled().push_back(this); }
void ReflectionProbe::OnDisable() { std::erase(Enabled(), this); }

ReflectionProbe* ReflectionProbe::Current() {
    for (ReflectionProbe* p : Enabled())
        if (!p->isDestroyed()) return p;
    return nullptr;
}

void ReflectionProbe::RenderPending(Camera& camera) {
    // Drawing must not enable or disable a probe, since that would change the list being walked.
    for (ReflectionProbe* p : Enabled()) {
        if (!p->pending_ || p->isDestroyed()) continue;
        // Cleared even for a probe that is not shown, so its request is dropped rather than kept.
        p->pending_ = false;
        if (p->shown_) p->Render(camera);
    }
}

void ReflectionProbe::Render(Camera& camera) {
    const int w = std::max(1, Screen::frameWidth() / kDivisor), h = std::max(1, Screen::frameHeight() / kDivisor);
    // Drawn on this thread: the picture is small, and worker threads would only add hand-overs.
    if (!backend_ || backend_->outputWidth() != w || backend_->outputHeight() != h)
        backend_ = std::make_unique<SoftwareBackend>(w, h, 1);
    // Renders of the same size reuse the texture, so its holders see the new picture; a size
    // change replaces the object.
    if (!texture_ || texture_->width() != w || texture_->height() != h)
        texture_ = std::make_shared<Texture>(w, h, "ReflectionProbe");
    backend_->BeginFrame(w, h, camera.backgroundColor());
    RenderContext ctx(*backend_);
    RenderSystem::DrawWorld(ctx, camera, w, h, true);
    backend_->EndFrame({0, 0, w, h});
    // Rows go in upside down: the mirror image.
    const std::vector<std::uint32_t>& px = backend_->framePixels();
    std::uint8_t* dst = texture_->mutableData();
    for (int y = 0; y < h; ++y) {
        // With h = 4, row 0 takes source row 3.
        const std::uint32_t* src = &px[static_cast<std::size_t>(h - 1 - y) * w];
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x] | 0xFF000000u;  // opaque 0xAABBGGRR = bytes R, G, B, A
            std::memcpy(dst + (static_cast<std::size_t>(y) * w + x) * 4, &p, 4);
        }
    }
    texture_->MarkChanged();
    ++renders_;
}

}  // namespace zen
