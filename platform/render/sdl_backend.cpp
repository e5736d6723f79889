/*
 * Draws each frame into a target texture through SDL_Renderer and then stretches that texture into
 * the view rectangle on the output. A frame runs from BeginFrame through the draw calls to
 * EndFrame; quads are passed on as two triangles, so DrawTriangles submits all the geometry and
 * asks TextureFor for the texture. Uploads are cached by texture id, refreshed when the version
 * changes and dropped once they have gone unused for some time, measured in finished frames. The
 * target texture outlives EndFrame, which is what lets ReadLastFrame read the picture back.
 */
#include "platform/render/sdl_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/render/frame_compositor.hpp"
#include "platform/render/texture.hpp"

namespace zen {
namespace {

SDL_Vertex ToSdl(const Vertex2D& v) {
    SDL_Vertex s;
    s.position = {v.x, v.y};
    s.color = {v.r, v.g, v.b, v.a};
    s.tex_coord = {v.u, v.v};
    return s;
}

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

SdlBackend::SdlBackend(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    // The fallback asks for no vsync even when the caller did. If it fails too, renderer_ stays
    // null and ok() reports it.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    Init();
}

std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    b->Init();
    return b;
}

void SdlBackend::Init() {
    if (!renderer_) {
        LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) driverName_ = info.name;
    // One white texel stands in for a missing texture: multiplied by the vertex colours it leaves
    // them unchanged, so untextured shapes take the same SDL_RenderGeometry path.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 px = 0xFFFFFFFF;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
}

SdlBackend::~SdlBackend() {
    // Textures belong to the renderer, and the offscreen renderer draws into surface_, so the
    // order is textures, renderer, surface.
    for (auto& [id, up] : uploads_)
        if (up.texture) SDL_DestroyTexture(up.texture);
    if (white_) SDL_DestroyTexture(white_);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlBackend::outputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlBackend::outputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlBackend::BeginFrame(int width, int height, Color clear) {
    if (!renderer_) return;
    width = std::max(1, width);
    height = std::max(1, height);
    // The target is reused while the frame size stays the same; a new size, such as after a change
    // of render scale, rebuilds it.
    if (!target_ || width != targetW_ || height != targetH_) {
        if (target_) SDL_DestroyTexture(target_);
        // Linear filtering when the frame is stretched onto the window.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // SDL reads the scale quality hint when a texture is created, so the hint has to be set
        // before this call. TextureFor sets it again for its own textures.
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        targetW_ = width;
        targetH_ = height;
        if (!target_) LogError(std::string("Cannot create the frame texture: ") + SDL_GetError());
    }
    frameW_ = width;
    frameH_ = height;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    auto ch = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255)); };
    SDL_SetRenderDrawColor(renderer_, ch(clear.r), ch(clear.g), ch(clear.b), 255);
    SDL_RenderClear(renderer_);
}

// Returns the cached SDL copy of the texture, or the white texel when there is no texture, its
// size is zero or its upload could not be created. The blend mode is state of the SDL texture, so
// it is set again on each call: the same picture may be drawn in either mode.
SDL_Texture* SdlBackend::TextureFor(const Texture* texture, BlendMode blend) {
    SDL_Texture* t = white_;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        Upload& up = uploads_[texture->id()];
        up.lastUsed = frame_;
        if (!up.texture) {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, texture->filter() == TextureFilter::Bilinear ? "1" : "0");
            up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           texture->width(), texture->height());
            up.version = 0;
        }
        if (up.texture && up.version != texture->version()) {
            SDL_UpdateTexture(up.texture, nullptr, texture->data(), texture->width() * 4);
            up.version = texture->version();
        }
        if (up.texture) t = up.texture;
    }
    if (t) SDL_SetTextureBlendMode(t, ToSdl(blend));
    return t;
}

void SdlBackend::SetClip(const ClipRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], BlendMode blend,
                          const ClipRect* clip) {
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, corners, 4, idx, 6, blend, clip);
}

void SdlBackend::DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend, const ClipRect* clip) {
    if (!renderer_ || vertexCount <= 0 || indexCount < 3) return;
    // One index out of range drops the whole mesh, before SDL sees any of it.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    // An empty clip hides everything, so the texture is neither uploaded nor marked as used.
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    SDL_Vertex stack[64];
    std::vector<SDL_Vertex> heap;
    SDL_Vertex* v = stack;
    // Meshes of up to 64 vertices, quads included, are converted on the stack; larger ones cost a
    // heap allocation.
    if (vertexCount > 64) {
        heap.resize(vertexCount);
        v = heap.data();
    }
    for (int i = 0; i < vertexCount; ++i) v[i] = ToSdl(vertices[i]);
    SetClip(clip);
    // An incomplete last triangle is cut off: 8 indices are submitted as 6.
    SDL_RenderGeometry(renderer_, TextureFor(texture, blend), v, vertexCount, indices, indexCount - indexCount % 3);
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::EndFrame(const ClipRect& view) {
    if (!renderer_) return;
    // Drawing returns to the window or surface. The copy fills just the view rectangle, so the
    // black clear is what paints the bars.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    view_ = view;
    const SDL_Rect dst{view.x, view.y, std::max(1, view.width), std::max(1, view.height)};
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    hasFrame_ = true;
    if (++frame_ % 60 == 0) EvictUnused();
}

void SdlBackend::EvictUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // Sweeps come every 60 frames, so an upload goes 121 to 180 frames after its last use. One
        // last used at frame 10 survives the sweep at 120 (age 110) and goes at 180 (age 170).
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlBackend::ReadLastFrame(FrameCapture& out) {
    if (!renderer_ || !hasFrame_ || !target_) return false;
    // The frame texture keeps the last picture until the next frame clears it.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frameW_) * frameH_ * 3);
    // SDL reads pixels from the current render target, so the frame texture is bound for the read
    // and unbound again before the result is checked, on failure too.
    SDL_SetRenderTarget(renderer_, target_);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), frameW_ * 3);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        LogError(std::string("Cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // The bars are not part of the frame texture, so the capture is put together from the frame,
    // the view given to EndFrame and the present output size.
    FrameCompositor::Compose(rgb, frameW_, frameH_, view_, outputWidth(), outputHeight(), out);
    return true;
}

}  // namespace zen
