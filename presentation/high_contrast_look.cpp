/*
 * Draws the two high-contrast sprites pixel by pixel in code, so the look needs no picture files.
 * Both functions fill an RGBA buffer with one of two greys, 40 or 250, at full opacity, and hand
 * it to Sprites::FromPixels. The result sits in a function-local static, so the pixels are
 * computed on the first call and later calls return the same sprite.
 */
#include "presentation/high_contrast_look.hpp"

#include <cstdint>
#include <vector>

#include "platform/render/sprites.hpp"

namespace zen {

SpritePtr HighContrastLook::Wall() {
    static SpritePtr sprite = [] {
        constexpr int w = 32, h = 128;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A dark band one quarter wide every 16 pixels along the diagonal, and dark edges,
                // so the wall reads as a hatched solid even in grey.
                const bool hatch = ((x + y) % 16) < 4;
                // The 16-pixel hatch period divides the height of 128, so walls stacked vertically
                // continue the pattern without a seam.
                const bool edge = x < 2 || x >= w - 2;
                const std::uint8_t v = hatch || edge ? 40 : 250;
                std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        return Sprites::FromPixels("high contrast wall", w, h, std::move(rgba));
    }();
    return sprite;
}

SpritePtr HighContrastLook::TileSprite() {
    static SpritePtr sprite = [] {
        constexpr int w = 96, h = 80;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool rim = x < 5 || x >= w - 5 || y < 5 || y >= h - 5;
                // dx is the distance to the centre of the current 24-pixel cell, which puts dots
                // at x = 12, 36, 60 and 84 on the middle line y = 40.
                const int dx = (x % 24) - 12, dy = y - h / 2;
                const bool dot = dx * dx + dy * dy < 25;
                const std::uint8_t v = rim || dot ? 40 : 250;
                std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        return Sprites::FromPixels("high contrast tile", w, h, std::move(rgba));
    }();
    return sprite;
}

}  // namespace zen
