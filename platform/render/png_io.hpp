#pragma once
// Reading and writing PNG files (libpng).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
    /// Any PNG colour type, converted to 8-bit RGBA. None on error (with the reason in *error).
    static std::optional<RgbaImage> Load(const std::filesystem::path& file, std::string* error = nullptr);
    /// Writes 24-bit RGB (3 bytes per pixel, rows top to bottom). False on error, with the reason.
    static bool SaveRgb(const std::filesystem::path& file, int width, int height,
                        const std::vector<std::uint8_t>& rgb, std::string* error = nullptr);
    /// Writes 32-bit RGBA.
    static bool SaveRgba(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);
};

}  // namespace zen
