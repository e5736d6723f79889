#pragma once
// Reading and writing PNG files (libpng).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

/// Decoded picture: RGBA bytes, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class PngIO {
public:
    // Pixel caps, checked from the header before anything is allocated: a small file can claim a
    // huge picture (a 1 MB PNG of 16384 x 16384 decodes to 1 GiB).
    /// Pictures from outside the game (downloads): 4096 x 4096.
    static constexpr std::size_t kMaxPicturePixels = 4096u * 4096u;
    /// The game's own art (resource files): 8192 x 8192; the shipped art is at most 512 x 512.
    static constexpr std::size_t kMaxContentPixels = 8192u * 8192u;

    /// Any PNG colour type, converted to 8-bit RGBA. None on error (with the reason in *error).
    static std::optional<RgbaImage> Load(const std::filesystem::path& file, std::string* error = nullptr,
                                         std::size_t maxPixels = kMaxContentPixels);
    /// The same from bytes in memory (safe on any thread).
    static std::optional<RgbaImage> Decode(std::string_view bytes, std::size_t maxPixels, std::string* error = nullptr);
    /// Writes 24-bit RGB (3 bytes per pixel, rows top to bottom). False on error, with the reason.
    static bool SaveRgb(const std::filesystem::path& file, int width, int height,
                        const std::vector<std::uint8_t>& rgb, std::string* error = nullptr);
    /// Writes 32-bit RGBA.
    static bool SaveRgba(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);
};

}  // namespace zen
