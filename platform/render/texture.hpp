#pragma once
// A picture in memory: straight-alpha RGBA pixels (bytes R, G, B, A per pixel, rows top to bottom).
// Both backends draw from it; the GPU backend uploads it once per version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zen {

enum class TextureFilter { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, std::string name = {});
    /// Takes RGBA bytes (width * height * 4).
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// Unique for the life of the process; backends key their uploads on it.
    std::uint64_t id() const { return id_; }
    /// Raised by MarkChanged(); backends re-upload when it moves.
    std::uint64_t version() const { return version_; }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter f) { filter_ = f; }

    const std::uint8_t* data() const { return rgba_.data(); }
    std::uint8_t* mutableData() { return rgba_.data(); }
    /// Pixel as 0xAABBGGRR (little-endian view of the RGBA bytes).
    std::uint32_t PixelAt(int x, int y) const;
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void MarkChanged() { ++version_; }
    /// The pixels with colour multiplied by alpha, packed 0xAABBGGRR; rebuilt after MarkChanged().
    /// Call from the main thread (the software backend reads it from its workers afterwards).
    const std::vector<std::uint32_t>& premultiplied() const;

private:
    int width_;
    int height_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Bilinear;
    std::vector<std::uint8_t> rgba_;
    mutable std::vector<std::uint32_t> premultiplied_;
    mutable std::uint64_t premultipliedVersion_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zen
