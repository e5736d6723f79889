/*
 * Finds sprites by resource path and builds others from raw pixels, encoded pictures or formulas.
 * A path lookup goes through one shared store: registered sprites first, then those already
 * loaded, then paths known to fail, and only then the disk. A successful disk load is stored, so
 * later callers share the same sprite. The store is plain static data without a lock, so calls
 * that use it must not overlap.
 */
#include "platform/render/sprites.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/png_io.hpp"

namespace zen {
namespace {

// State shared by the path lookups and the built-in pictures. The containers use std::less<> so
// that a string_view can be looked up without building a string.
struct Store {
    std::map<std::string, SpritePtr, std::less<>> loaded;
    std::map<std::string, SpritePtr, std::less<>> registered;
    std::set<std::string, std::less<>> missing;  // reported once
    SpritePtr white, circle, glow;
};

Store& store() {
    static Store s;
    return s;
}

std::string BaseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

SpritePtr LoadImpl(std::string_view path, bool reportMissing) {
    auto& s = store();
    // Registered art is checked before loaded art, so registering a path takes effect even after
    // its file was loaded; pointers handed out earlier keep the old sprite.
    if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    if (s.missing.count(path)) return nullptr;
    auto file = Resources::FindFile(path, Resources::kSpriteExtensions);
    if (!file) {
        // TryLoad leaves the path out of missing, so a later Load still reports it, and a file
        // that appears in between can be found.
        if (reportMissing) {
            LogError("Sprite not found: " + std::string(path));
            s.missing.insert(std::string(path));
        }
        return nullptr;
    }
    std::string why;
    auto image = PngIO::Load(*file, &why);
    if (!image) {
        // A picture that is there but damaged is always a fault worth a line, even where a missing
        // one is not (its place shows blank or white); once per path.
        LogError("Cannot read PNG " + file->string() + ": " + why);
        s.missing.insert(std::string(path));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(image->width, image->height, std::move(image->rgba), std::string(path));
    auto sprite = std::make_shared<Sprite>(tex, BaseName(path));
    s.loaded.emplace(std::string(path), sprite);
    return sprite;
}

// A white disc whose alpha falls off over the outer `soft` fraction of the radius, or a glow
// whose alpha falls off smoothly from the centre.
SpritePtr MakeRound(const char* name, int size, bool glow) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel centre, scaled so that the edge of the disc is at distance 1:
            // with size 64, x = 0 gives (0.5 - 32) / 32, about -0.98.
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a;
            if (glow) {
                // Clamping zeroes the corners, where d exceeds 1; squaring thins the rim: d = 0.5
                // gives 0.25, stored as 64.
                const float t = std::clamp(1.f - d, 0.f, 1.f);
                a = t * t;
            } else {
                // Opaque up to d = 0.92, then a linear fall to 0 at d = 1; d = 0.96 gives about
                // 0.5.
                a = std::clamp((1.f - d) / 0.08f, 0.f, 1.f);
            }
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    // Pixels per unit equal to the size makes the picture one world unit across.
    return Sprites::FromPixels(name, size, size, std::move(px), static_cast<float>(size));
}

}  // namespace

SpritePtr Sprites::Load(std::string_view path) { return LoadImpl(path, true); }
SpritePtr Sprites::TryLoad(std::string_view path) { return LoadImpl(path, false); }

std::vector<SpritePtr> Sprites::LoadFolder(std::string_view folder) {
    std::map<std::string, SpritePtr> byPath;
    for (const auto& path : Resources::ListFolder(folder, Resources::kSpriteExtensions))
        if (auto s = LoadImpl(path, true)) byPath[path] = s;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    prefix += '/';
    // Adds registered sprites that have no file. For "Players" this takes "Players/Red" but not
    // "Players/Old/Red" or "PlayersOld/Red"; a path found both ways stays one entry.
    for (const auto& [path, sprite] : store().registered)
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) byPath[path] = sprite;
    std::vector<SpritePtr> out;
    for (auto& [path, sprite] : byPath) out.push_back(sprite);
    std::sort(out.begin(), out.end(), [](const SpritePtr& a, const SpritePtr& b) { return a->name() < b->name(); });
    return out;
}

void Sprites::Register(std::string path, SpritePtr sprite) {
    store().missing.erase(path);
    store().registered[std::move(path)] = std::move(sprite);
}

SpritePtr Sprites::White() {
    auto& s = store();
    if (!s.white) {
        std::vector<std::uint8_t> px(4 * 4 * 4, 255);
        auto tex = std::make_shared<Texture>(4, 4, std::move(px), "white");
        tex->SetFilter(TextureFilter::Point);
        // 4 pixels at 4 pixels per unit: one world unit wide, so an object's scale is directly its
        // size in units.
        s.white = std::make_shared<Sprite>(tex, "white", PixelRect{0, 0, 4, 4}, Vec2{0.5f, 0.5f}, 4.f);
    }
    return s.white;
}

SpritePtr Sprites::Circle() {
    auto& s = store();
    if (!s.circle) s.circle = MakeRound("circle", 64, false);
    return s.circle;
}

SpritePtr Sprites::Glow() {
    auto& s = store();
    if (!s.glow) s.glow = MakeRound("glow", 128, true);
    return s.glow;
}

SpritePtr Sprites::FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                              float pixelsPerUnit, Vec2 pivot) {
    auto tex = std::make_shared<Texture>(width, height, std::move(rgba), name);
    return std::make_shared<Sprite>(tex, std::move(name), PixelRect{0, 0, width, height}, pivot, pixelsPerUnit);
}

SpritePtr Sprites::FromImageBytes(std::string name, const std::vector<std::uint8_t>& bytes, Vec2 pivot,
                                  float pixelsPerUnit) {
    if (bytes.empty() || bytes.size() > BoundedFile::kMaxPictureBytes) {
        LogError("Not a picture: " + name + " (" + std::to_string(bytes.size()) + " bytes)");
        return nullptr;
    }
    // A PNG header names its size: refuse a huge picture before the decoder allocates it.
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are enough to reach the width at offset 16 and the height at offset 20, both
    // big-endian. Shorter or non-PNG data goes on to the decoder.
    if (bytes.size() >= 24 && std::equal(kSignature, kSignature + 8, bytes.begin())) {
        const auto be32 = [&](std::size_t at) {
            return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                   (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
        };
        // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
        const unsigned long long pixels = static_cast<unsigned long long>(be32(16)) * be32(20);
        if (pixels > PngIO::kMaxPicturePixels) {
            LogError("Not a picture: " + name + " (" + std::to_string(be32(16)) + " x " + std::to_string(be32(20)) +
                     " is above the limit of " + std::to_string(PngIO::kMaxPicturePixels) + " pixels)");
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads bytes in place, so bytes must live until decoding ends; the 1 makes
    // IMG_Load_RW close the stream even when it fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        LogError("Not a picture: " + name + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    if (!rgba) {
        LogError("Not a picture: " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, because pitch may be larger than width * 4 and the texture data has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return FromPixels(std::move(name), w, h, std::move(px), pixelsPerUnit, pivot);
}

// The built-in pictures stay, and since missing is emptied, paths that failed are tried and
// reported again.
void Sprites::Clear() {
    auto& s = store();
    s.loaded.clear();
    s.registered.clear();
    s.missing.clear();
}

}  // namespace zen
