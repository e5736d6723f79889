#pragma once
// Draws through SDL_Renderer (GPU when present): textures uploaded once per version, everything
// as SDL_RenderGeometry, the frame drawn into a target texture at the render scale and scaled
// into the game's view on the window, black around it.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/render_backend.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace zen {

class SdlBackend : public RenderBackend {
public:
    /// Creates an accelerated renderer for the window (falls back to software SDL rendering).
    /// Check ok() afterwards.
    SdlBackend(SDL_Window* window, bool vsync);
    /// SDL's own software renderer drawing into a surface in memory (no window, no display): the
    /// same drawing path as a window, for checks that run headless.
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height);
    ~SdlBackend() override;
    bool ok() const { return renderer_ != nullptr; }
    /// Renderer name as SDL reports it ("opengl", "software" ...).
    const char* name() const override { return driverName_; }

    void BeginFrame(int width, int height, Color clear) override;
    void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], BlendMode blend,
                  const ClipRect* clip) override;
    void DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend, const ClipRect* clip) override;
    void EndFrame(const ClipRect& view) override;

    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }
    int outputWidth() const override;
    int outputHeight() const override;
    bool ReadLastFrame(FrameCapture& out) override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        long lastUsed = 0;  // frame number
    };
    /// Frees uploads no frame has used for a while (texts that changed, pictures let go).
    void EvictUnused();
    long frame_ = 0;
    SDL_Texture* TextureFor(const Texture* texture, BlendMode blend);
    void SetClip(const ClipRect* clip);

    SdlBackend() = default;
    void Init();
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* white_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    int frameW_ = 0, frameH_ = 0;
    bool hasFrame_ = false;
    ClipRect view_;
    const char* driverName_ = "sdl";
    std::unordered_map<std::uint64_t, Upload> uploads_;
};

}  // namespace zen
