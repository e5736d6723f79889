/*
 * Opens fonts through SDL_ttf and shares them. Font::Get starts the library if needed, resolves
 * the resource path to a file and then looks up that file and size, opening the font only on a
 * miss. Failed lookups are cached too, so they are not repeated until ClearCache. Measuring uses
 * the reordered text.
 */
#include "platform/render/font.hpp"

#include "platform/render/bidi_text.hpp"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace zen {
namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Cache {
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> resolved;  // resource path -> file ("" = none)
    bool ttfReady = false;
};
Cache& cache() {
    static Cache c;
    return c;
}

bool EnsureTtf() {
    auto& c = cache();
    if (c.ttfReady) return true;
    // A library already started elsewhere is used as it is. A failed start is not remembered, so
    // the next call tries again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogError(std::string("Cannot start the font library: ") + TTF_GetError());
        return false;
    }
    c.ttfReady = true;
    return true;
}

std::string Resolve(std::string_view path) {
    auto& c = cache();
    if (auto it = c.resolved.find(path); it != c.resolved.end()) return it->second;
    std::string file;
    if (auto found = Resources::FindFile(path, {".ttf", ".otf"})) {
        file = found->string();
    } else {
        // With an error code, exists() reports trouble as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(kSystemFont, ec)) {
            LogError("Font not found: " + std::string(path) + " (using " + kSystemFont + ")");
            file = kSystemFont;
        } else {
            LogError("Font not found: " + std::string(path) + " (and no fallback at " + kSystemFont + ")");
        }
    }
    c.resolved.emplace(std::string(path), file);
    return file;
}
}  // namespace

std::shared_ptr<Font> Font::Get(std::string_view path, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and -5 share the entry for 1.
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 1000) pixelSize = 1000;
    if (!EnsureTtf()) return nullptr;
    const std::string file = Resolve(path);
    if (file.empty()) return nullptr;
    auto& c = cache();
    // Keyed by file, not by requested path: all paths that fall back to the system font share one
    // instance per size.
    auto key = std::make_pair(file, pixelSize);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        LogError("Cannot open font " + file + ": " + TTF_GetError());
        // The stored null makes later calls fail quietly, without another open or log line.
        c.fonts.emplace(key, nullptr);
        return nullptr;
    }
    auto font = std::make_shared<Font>(f, pixelSize);
    c.fonts.emplace(key, font);
    return font;
}

// Fonts still held by callers live on through their shared_ptr; the next Get opens a new instance
// and searches for the file again.
void Font::ClearCache() {
    cache().fonts.clear();
    cache().resolved.clear();
}

Font::~Font() {
    // Once SDL_ttf has shut down, its close function must not be called, so the handle is left
    // alone.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int Font::lineSkip() const { return TTF_FontLineSkip(font_); }
int Font::ascent() const { return TTF_FontAscent(font_); }

int Font::MeasureWidth(std::string_view utf8) const { return MeasureLine(utf8).first; }

std::pair<int, int> Font::MeasureLine(std::string_view utf8) const {
    // The height is 0 here as well, not the font's line height.
    if (utf8.empty()) return {0, 0};
    // The shaped, reordered text is what gets drawn; joined Arabic letters are much narrower than the
    // letters alone.
    const std::string visual = BidiText::ToVisual(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, visual.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

}  // namespace zen
