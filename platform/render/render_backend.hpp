#pragma once
// What a drawing backend does: clear a target, draw textured, tinted triangles with alpha or additive
// blending (optionally clipped), finish the frame, and give back the last frame's pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace zen {

class Texture;

enum class BlendMode { Alpha, Additive };

/// One corner of a triangle in target pixels (origin top-left, y down), texture coordinates 0..1,
/// straight-alpha colour 0..255 multiplied with the texture.
struct Vertex2D {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Scissor rectangle in target pixels.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A frame as 24-bit RGB, rows top to bottom.
struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;

    /// Starts a frame drawn at width x height pixels (the game's view at the render scale).
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    /// Four corners in order top-left, top-right, bottom-right, bottom-left (any shape: rotated
    /// quads are fine). A null texture draws plain colour.
    virtual void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], BlendMode blend,
                          const ClipRect* clip) = 0;
    virtual void DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend, const ClipRect* clip) = 0;
    /// Finishes the frame: scales it into `view` (output pixels) on a black output and shows it
    /// (window) or keeps it (memory). Nothing of the frame reaches the output outside `view`.
    virtual void EndFrame(const ClipRect& view) = 0;

    /// Size of the drawn frame (before scaling up) and of the output (the window).
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    /// The last finished frame at output size, bars included. False when no frame was drawn yet.
    virtual bool ReadLastFrame(FrameCapture& out) = 0;
};

}  // namespace zen
