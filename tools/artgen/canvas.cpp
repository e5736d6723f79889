/*
 * Rasterises signed distance functions into a float buffer and turns the result into PNG bytes.
 * Colours come in straight, are multiplied by their alpha on the way into the buffer, and are
 * divided out again by At, which EncodePng calls for each pixel. Fill and Stroke end in Over,
 * while Glow and Draw blend into the buffer themselves. Order of calls matters, because each fill,
 * glow or copy is blended with what earlier ones left.
 */
#include "tools/artgen/canvas.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zen::tools {

// The cast makes the whole product a size_t. A new canvas is fully transparent black.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Clear(Rgba c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

// Has no bounds check, so x and y must lie on the canvas; the loops in Fill see to that.
void Canvas::Over(int x, int y, Rgba c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::Fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // The distance is taken at the pixel centre: -0.5 or less covers the pixel fully, 0
            // covers half, and 0.2 outside the edge still gives 0.3.
            float cov = std::clamp(0.5f - shape(fx, fy), 0.0f, 1.0f);
            if (cov > 0) Over(x, y, paint(fx, fy), cov);
        }
}

void Canvas::Fill(const Sdf& shape, Rgba c) {
    Fill(shape, [c](float, float) { return c; });
}

void Canvas::Stroke(const Sdf& shape, float width, Rgba c) {
    // Taking the absolute distance makes the line straddle the edge: a width of 4 covers distances
    // from -2 to 2, half inside and half outside.
    Fill([&](float x, float y) { return std::abs(shape(x, y)) - width * 0.5f; }, c);
}

void Canvas::Glow(const Sdf& shape, Rgba c, float radius, float strength) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = std::max(0.0f, shape(x + 0.5f, y + 0.5f));
            // At one radius from the edge the light is down to about 37% of its strength, at three
            // radii to 5%. The radius divides the distance, so it must be above zero.
            float k = strength * std::exp(-d / radius) * c.a;
            if (k < 1e-4f) continue;
            float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            // additive light; alpha grows so the glow shows over transparent backgrounds too
            p[0] = std::min(1.0f, p[0] + c.r * k);
            p[1] = std::min(1.0f, p[1] + c.g * k);
            p[2] = std::min(1.0f, p[2] + c.b * k);
            p[3] = std::min(1.0f, p[3] + k * 0.85f);
            // Premultiplied colour must not exceed alpha, or At would return components above 1.
            // White light with k = 0.5 on an empty pixel gives colour 0.5 but alpha 0.425, so
            // colour is cut to 0.425 and reads back as pure white.
            p[0] = std::min(p[0], p[3]);
            p[1] = std::min(p[1], p[3]);
            p[2] = std::min(p[2], p[3]);
        }
}

void Canvas::Draw(const Canvas& src, float x0, float y0, float scale) {
    // Rounding up keeps a partly filled last column or row: 10 pixels at scale 0.25 become 3.
    const int dw = static_cast<int>(std::ceil(src.w_ * scale)), dh = static_cast<int>(std::ceil(src.h_ * scale));
    const float inv = 1.0f / scale;
    for (int dy = 0; dy < dh; ++dy)
        for (int dx = 0; dx < dw; ++dx) {
            int tx = static_cast<int>(x0) + dx, ty = static_cast<int>(y0) + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // average the source pixels that fall into this target pixel
            int sx0 = static_cast<int>(dx * inv), sy0 = static_cast<int>(dy * inv);
            // In that example the last target pixel averages source pixels 8 and 9 only. When
            // enlarging, the lower bound of one pixel makes this repeat the nearest source pixel.
            int sx1 = std::max(sx0 + 1, std::min(src.w_, static_cast<int>((dx + 1) * inv)));
            int sy1 = std::max(sy0 + 1, std::min(src.h_, static_cast<int>((dy + 1) * inv)));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1 && sy < src.h_; ++sy)
                for (int sx = sx0; sx < sx1 && sx < src.w_; ++sx, ++n) {
                    const float* s = &src.px_[(static_cast<std::size_t>(sy) * src.w_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += s[k];
                }
            if (!n) continue;
            float* p = &px_[(static_cast<std::size_t>(ty) * w_ + tx) * 4];
            float a = acc[3] / n;
            // The averages are already premultiplied, so transparent source pixels add no tint and
            // the source is not multiplied by alpha again.
            for (int k = 0; k < 4; ++k) p[k] = acc[k] / n + p[k] * (1 - a);
        }
}

Rgba Canvas::At(int x, int y) const {
    const float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    // Colour cannot be recovered at zero alpha, and dividing by it must be avoided.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::string Canvas::EncodePng(bool opaque) const {
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w_) * h_ * channels);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba c = At(x, y);
            unsigned char* q = &rgba[(static_cast<std::size_t>(y) * w_ + x) * channels];
            q[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            q[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            q[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            if (opaque) continue;
            q[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
            if (q[3] == 0) q[0] = q[1] = q[2] = 0;  // keeps fully transparent pixels compressible
        }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w_);
    img.height = static_cast<png_uint_32>(h_);
    img.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call does the writing. A row
    // stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("png: ") + img.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("png: ") + img.message);
    // The second call sets size to the bytes really written.
    out.resize(size);
    png_image_free(&img);
    return out;
}

}  // namespace zen::tools
