/*
 * Holds RGBA bytes and derives from them, on demand, a copy with colour multiplied by alpha. A
 * version number links the two: pixel writes leave it alone, and the copy is rebuilt once
 * MarkChanged has moved it.
 */
#include "platform/render/texture.hpp"

#include <atomic>
#include <cstring>

namespace zen {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), name_(std::move(name)),
      id_(g_nextTextureId++), rgba_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : Texture(width, height, std::move(name)) {
    // A buffer of the wrong length is dropped, leaving the transparent picture the other
    // constructor made.
    if (rgba.size() == rgba_.size()) rgba_ = std::move(rgba);
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t v;
    std::memcpy(&v, &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4], 4);
    return v;
}

const std::vector<std::uint32_t>& Texture::premultiplied() const {
    // The versions start at 1 and 0, so the first call builds the copy.
    if (premultipliedVersion_ != version_ || premultiplied_.size() != rgba_.size() / 4) {
        premultiplied_.resize(rgba_.size() / 4);
        for (std::size_t i = 0; i < premultiplied_.size(); ++i) {
            const std::uint8_t* p = &rgba_[i * 4];
            const unsigned a = p[3];
            // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
            auto m = [a](unsigned c) { return (c * a + 127) / 255; };
            premultiplied_[i] = m(p[0]) | (m(p[1]) << 8) | (m(p[2]) << 16) | (a << 24);
        }
        premultipliedVersion_ = version_;
    }
    return premultiplied_;
}

// Writes outside the picture are ignored. Call MarkChanged after a batch of writes.
void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace zen
