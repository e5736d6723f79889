// A small floating-point RGBA raster with anti-aliased shape filling from signed distance functions,
// soft glows and scaled copies; everything the art generator draws goes through it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zen::tools {

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba Scaled(float k) const { return {r * k, g * k, b * k, a}; }
    static Rgba Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
};

// Signed distance in pixels: negative inside the shape.
using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }

    void Clear(Rgba c);
    // Paints the inside of `shape` over the canvas (source-over), edges anti-aliased over one pixel.
    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, Rgba c);
    // A line of `width` pixels along the edge of `shape`.
    void Stroke(const Sdf& shape, float width, Rgba c);
    // Light that falls off with the distance outside the shape (and is full inside), added to the canvas.
    void Glow(const Sdf& shape, Rgba c, float radius, float strength);
    // Draws `src` scaled by `scale` with its top-left corner at (x, y), box-filtered when shrinking.
    void Draw(const Canvas& src, float x, float y, float scale);

    Rgba At(int x, int y) const;
    // 8-bit RGBA PNG bytes (RGB when `opaque`). Throws std::runtime_error if libpng fails.
    std::string EncodePng(bool opaque = false) const;

private:
    void Over(int x, int y, Rgba c, float coverage);
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace zen::tools
