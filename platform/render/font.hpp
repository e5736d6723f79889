#pragma once
// A TrueType font at one pixel size (SDL2_ttf), looked up by resource path ("Fonts/DejaVuSans",
// extension .ttf/.otf found on disk) with the system DejaVu Sans as the fallback.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace zen {

class Font {
public:
    static constexpr const char* kDefaultPath = "Fonts/DejaVuSans";

    /// The font at `path` in `pixelSize` (shared, cached). A missing font logs one error line naming
    /// it and falls back to the system DejaVu Sans; null only when that is missing too.
    static std::shared_ptr<Font> Get(std::string_view path, int pixelSize);
    /// Closes every cached font (tests, shutdown).
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* handle() const { return font_; }
    int pixelSize() const { return size_; }
    /// Recommended distance between baselines, pixels.
    int lineSkip() const;
    int ascent() const;
    /// Width in pixels of a UTF-8 run on one line, as drawn: in visual order, Arabic letters joined.
    int MeasureWidth(std::string_view utf8) const;
    /// Width and height in pixels of the picture the font draws for one line (the height covers
    /// marks and dots beyond the ascent and descent).
    std::pair<int, int> MeasureLine(std::string_view utf8) const;

    Font(TTF_Font* font, int size) : font_(font), size_(size) {}

private:
    TTF_Font* font_;
    int size_;
};

}  // namespace zen
