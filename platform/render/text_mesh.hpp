#pragma once
// Text in the world (combo labels, floating numbers): drawn at the object's transform, in
// world units, aligned around the object's position.
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_rasterizer.hpp"

namespace zen {

class TextMesh : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Pixel size the text is rasterised at.
    int fontSize() const { return style_.pixelSize; }
    void SetFontSize(int px) { style_.pixelSize = px; }
    /// World units per text pixel times 100: at 1, a 50 px font is 0.5 world units per line.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    void SetFont(std::string path) { style_.font = std::move(path); }
    /// Which point of the text block sits on the object's position.
    TextAnchor anchor() const { return style_.alignment; }
    void SetAnchor(TextAnchor a) { style_.alignment = a; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    void Render(RenderContext& context, float alpha) override;

private:
    std::string text_;
    TextStyle style_;
    float characterSize_ = 1.f;
    Color color_ = Color::White();
    std::shared_ptr<const TextImage> image_;
    TextStyle imageStyle_;
    std::string imageText_;
};

}  // namespace zen
