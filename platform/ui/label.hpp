#pragma once
// UI text: UTF-8 with right-to-left lines reordered, a font size in canvas units, alignment inside
// the element's rectangle, optional word wrapping at its width. The picture is cached until the
// text, size, font or width change; the colour is applied when drawing.
#include <memory>
#include <string>

#include "platform/render/text_rasterizer.hpp"
#include "platform/ui/graphic.hpp"

namespace zen {

class Label : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Canvas units per line of text.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    void SetFont(std::string path) { font_ = std::move(path); }
    const std::string& font() const { return font_; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    /// Wrap at the rectangle's width (default on).
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    /// Height in canvas units `text` needs with this label's settings in a box `width` wide.
    float PreferredHeight(const std::string& text, float width) const;
    /// Width the current text needs on one line, canvas units.
    float PreferredWidth() const;
    /// Where Draw puts the current text's picture inside `rect` when the label is drawn at
    /// `pixelsPerUnit` frame pixels per canvas unit (canvas units). The picture holds every row the
    /// font draws, so it can be taller than PreferredHeight; empty text gives an empty rectangle.
    Rect PictureRect(const Rect& rect, float pixelsPerUnit) const;

    void Draw(RenderContext& context, const Rect& rect, float rotationDegrees, float alpha) override;

private:
    TextStyle StyleAt(float pixelsPerUnit, float width) const;
    Rect Place(const TextImage& image, const Rect& rect, float pixelsPerUnit) const;

    std::string text_;
    std::string font_ = "Fonts/DejaVuSans";
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    std::shared_ptr<const TextImage> image_;
    TextStyle imageStyle_;
    std::string imageText_;
};

}  // namespace zen
