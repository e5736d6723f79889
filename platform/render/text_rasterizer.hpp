#pragma once
// Turns text into a white picture with alpha (UTF-8, word wrapping, line alignment, right-to-left
// lines reordered). Colour is applied when drawing, so a colour change costs nothing; pictures are
// cached by font, size, text, wrap width and alignment.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/text_anchor.hpp"
#include "platform/render/texture.hpp"

namespace zen {

struct TextStyle {
    std::string font = "Fonts/DejaVuSans";
    int pixelSize = 32;
    /// Wrap at this many pixels; 0 wraps only at line feeds.
    int wrapWidth = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Multiplies the font's line distance.
    float lineSpacing = 1.f;
    bool operator==(const TextStyle&) const = default;
};

/// A laid-out block of text: the picture (null for empty text) and its size in pixels.
struct TextImage {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    int lineCount = 0;
};

class TextRasterizer {
public:
    /// The picture for a text (cached). Null texture for empty text or when no font can be found.
    static std::shared_ptr<const TextImage> Render(const TextStyle& style, std::string_view text);
    /// Size in pixels of the picture Render makes for the text, without drawing it (width, height).
    static std::pair<int, int> Measure(const TextStyle& style, std::string_view text);
    static void ClearCache();
    static std::size_t cacheSize();
};

}  // namespace zen
