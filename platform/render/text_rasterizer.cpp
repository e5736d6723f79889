/*
 * Turns a string and a style into one white picture: the text is split into display lines, SDL_ttf
 * draws each line, and their alpha is merged into a single texture. LayoutLines and LineHeight
 * serve both Measure and Render, so a size worked out beforehand follows the same wrapping as the
 * drawing. Finished pictures sit in a process-wide map; Render looks there first, while Measure
 * lays the text out afresh and leaves the map alone.
 */
#include "platform/render/text_rasterizer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/render/bidi_text.hpp"
#include "platform/render/font.hpp"

namespace zen {
namespace {

constexpr std::size_t kCacheLimit = 512;

std::unordered_map<std::string, std::shared_ptr<const TextImage>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const TextImage>> c;
    return c;
}

// Each field of TextStyle has to be part of the key; one left out would let two styles share a
// picture. The text comes last, so the characters in it cannot run into the fields before it.
std::string Key(const TextStyle& s, std::string_view text) {
    std::string k = s.font;
    k += '\x1f';
    k += std::to_string(s.pixelSize) + ',' + std::to_string(s.wrapWidth) + ',' +
         std::to_string(static_cast<int>(s.alignment)) + ',' + std::to_string(s.lineSpacing);
    k += '\x1f';
    k.append(text);
    return k;
}

// Needs i < s.size(). Continuation bytes look like 10xxxxxx and are skipped: for the two-byte é
// (C3 A9), index 0 leads to 2.
std::size_t Utf8Next(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// A sign that typography sets apart by a space but never begins a line with: "0 %", "coupés :",
// "vraiment ?", "« oui »".
bool StartsWithClosingSign(std::string_view s) {
    if (s.empty()) return false;
    // The mark » takes two bytes in UTF-8, so it needs a prefix test; the search in the list
    // compares a single byte.
    return std::string_view("%:;!?)").find(s.front()) != std::string_view::npos || s.starts_with("\u00BB");
}

// Splits the text into display lines: at line feeds, and (with a wrap width) between words, a word
// wider than the box being broken between characters. A closing sign after a space stays with the
// word before it.
std::vector<std::string> LayoutLines(const Font& font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets text that ends in a line feed yield a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth <= 0 || font.MeasureWidth(para) <= wrapWidth) {
            lines.emplace_back(para);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                // In "0 % off" the space at 1 is followed by %, so the search goes on to the space
                // at 3 and the word is "0 %".
                std::size_t j = para.find(' ', i);
                while (j != std::string_view::npos && StartsWithClosingSign(para.substr(j + 1))) j = para.find(' ', j + 1);
                if (j == std::string_view::npos) j = para.size();
                std::string_view word = para.substr(i, j - i);
                std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
                if (font.MeasureWidth(candidate) <= wrapWidth) {
                    line = std::move(candidate);
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // Break a too-long word between characters.
                    std::size_t k = 0;
                    // With a box of 30 and characters 10 wide, "abcdefgh" gives the lines "abc"
                    // and "def", while "gh" stays open in `line` so the next word can join it. The
                    // first character of a piece is taken unmeasured, so the loop moves on even in
                    // a box narrower than one character.
                    while (k < word.size()) {
                        std::size_t n = Utf8Next(word, k);
                        std::string piece(word.substr(k, n - k));
                        while (n < word.size()) {
                            const std::size_t m = Utf8Next(word, n);
                            if (font.MeasureWidth(piece + std::string(word.substr(n, m - n))) > wrapWidth) break;
                            piece.append(word.substr(n, m - n));
                            n = m;
                        }
                        if (n >= word.size()) {
                            line = piece;
                        } else {
                            lines.push_back(piece);
                        }
                        k = n;
                    }
                }
                i = j + 1;
            }
            lines.push_back(line);
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Zero or negative spacing counts as 1, and the result is at least 1 pixel. A skip of 38 at
// spacing 1.25 is 47.5, rounded to 48.
int LineHeight(const Font& font, float spacing) {
    return std::max(1, static_cast<int>(std::lround(font.lineSkip() * (spacing > 0 ? spacing : 1.f))));
}

}  // namespace

std::pair<int, int> TextRasterizer::Measure(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {0, 0};
    auto font = Font::Get(style.font, style.pixelSize);
    if (!font) return {0, 0};
    const auto lines = LayoutLines(*font, text, style.wrapWidth);
    const int lh = LineHeight(*font, style.lineSpacing);
    // The size of the picture Render makes: the widest line, and every row the font draws.
    int w = 0, h = static_cast<int>(lines.size()) * lh;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [lw, lineHeight] = font->MeasureLine(lines[i]);
        w = std::max(w, lw);
        if (lw > 0) h = std::max(h, static_cast<int>(i) * lh + lineHeight);
    }
    return {w, h};
}

std::shared_ptr<const TextImage> TextRasterizer::Render(const TextStyle& style, std::string_view text) {
    const std::string key = Key(style, text);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;

    auto image = std::make_shared<TextImage>();
    // Empty text and a missing font leave the image blank; it is cached like any other, so the
    // caller gets an object without a texture, not null.
    auto font = text.empty() ? nullptr : Font::Get(style.font, style.pixelSize);
    if (font) {
        const auto lines = LayoutLines(*font, text, style.wrapWidth);
        const int lh = LineHeight(*font, style.lineSpacing);
        std::vector<SDL_Surface*> surfaces;
        int width = 0;
        for (const auto& l : lines) {
            // Reordering comes after wrapping, since lines have to be broken in reading order.
            const std::string visual = BidiText::ToVisual(l);
            SDL_Surface* s = visual.empty() ? nullptr : TTF_RenderUTF8_Blended(font->handle(), visual.c_str(), {255, 255, 255, 255});
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = conv;
            }
            // Null entries are kept so that an index here stays the line number and blank lines
            // keep their height.
            surfaces.push_back(s);
            if (s) width = std::max(width, s->w);
        }
        // Lines are a line skip apart, but a line's picture can reach past it: Arabic marks and the
        // dots under letters such as yeh fall outside the font's ascent and descent, and the font
        // draws them on extra rows. The picture keeps every row drawn.
        int height = static_cast<int>(lines.size()) * lh;
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (surfaces[i]) height = std::max(height, static_cast<int>(i) * lh + surfaces[i]->h);
        image->lineCount = static_cast<int>(lines.size());
        if (width > 0 && height > 0) {
            // The texture starts fully transparent and is filled before it is shared, so no
            // MarkChanged is needed.
            auto tex = std::make_shared<Texture>(width, height, "text");
            std::uint8_t* dst = tex->mutableData();
            for (std::size_t i = 0; i < surfaces.size(); ++i) {
                SDL_Surface* s = surfaces[i];
                if (!s) continue;
                const int h = HorizontalOf(style.alignment);
                const int x0 = h == 0 ? 0 : (h == 1 ? (width - s->w) / 2 : width - s->w);
                const int y0 = static_cast<int>(i) * lh;
                SDL_LockSurface(s);
                for (int y = 0; y < s->h && y0 + y < height; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
                    for (int x = 0; x < s->w; ++x) {
                        const std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
                        if (!a) continue;
                        std::uint8_t* p = dst + (static_cast<std::size_t>(y0 + y) * width + x0 + x) * 4;
                        p[0] = p[1] = p[2] = 255;
                        p[3] = std::max(p[3], a);  // where two lines' rows meet, neither is cut
                    }
                }
                SDL_UnlockSurface(s);
            }
            image->texture = tex;
            image->width = width;
            image->height = height;
        }
        for (SDL_Surface* s : surfaces)
            if (s) SDL_FreeSurface(s);
    }
    // A use count of 1 means the map is the sole owner. The limit only triggers this sweep: if
    // callers hold every picture, the map grows past it.
    if (c.size() >= kCacheLimit) {
        // Keep pictures someone still shows; drop the rest.
        for (auto it = c.begin(); it != c.end();) it = it->second.use_count() == 1 ? c.erase(it) : std::next(it);
    }
    c.emplace(key, image);
    return image;
}

void TextRasterizer::ClearCache() { cache().clear(); }
std::size_t TextRasterizer::cacheSize() { return cache().size(); }

}  // namespace zen
