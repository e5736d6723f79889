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
    if (rgba.size() == rgba_.size()) rgba_ = std::move(rgba);
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t v;
    std::memcpy(&v, &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4], 4);
    return v;
}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace zen
