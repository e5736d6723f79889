#pragma once
// Draws into memory with a small rasteriser (textured, tinted quads and vertex-coloured triangles,
// alpha and additive blending), split over threads by horizontal bands. Headless runs and tests use
// it; the picture matches the GPU backend closely.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/render_backend.hpp"

namespace zen {

class SoftwareBackend : public RenderBackend {
public:
    /// outputWidth x outputHeight is the "window"; threads = 0 picks one per core (at most 8).
    SoftwareBackend(int outputWidth, int outputHeight, int threads = 0);
    ~SoftwareBackend() override;

    const char* name() const override { return "software"; }
    void BeginFrame(int width, int height, Color clear) override;
    void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], BlendMode blend,
                  const ClipRect* clip) override;
    void DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend, const ClipRect* clip) override;
    void EndFrame(const ClipRect& view) override;

    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }
    int outputWidth() const override { return outW_; }
    int outputHeight() const override { return outH_; }
    void SetOutputSize(int width, int height);
    bool ReadLastFrame(FrameCapture& out) override;

    /// Where the last frame was shown in the output (pixels).
    const ClipRect& lastView() const { return view_; }
    /// The finished frame before scaling: 0x00BBGGRR per pixel, rows top to bottom.
    const std::vector<std::uint32_t>& framePixels() const { return front_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int outW_, outH_;
    int frameW_ = 0, frameH_ = 0;
    std::vector<std::uint32_t> front_;
    bool hasFrame_ = false;
    ClipRect view_;
};

}  // namespace zen
