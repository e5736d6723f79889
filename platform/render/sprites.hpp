#pragma once
// Sprites by resource path ("Artwork/NAME") and by folder ("Players"), loaded from PNG once and
// shared; plus a few pictures made in code for plain shapes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class Sprites {
public:
    /// The sprite at a resource path (extension .png found on disk), or null. A missing or
    /// unreadable file logs one error line naming the path (once per path) and stays null.
    static SpritePtr Load(std::string_view path);
    /// Same without the error line, for optional pictures.
    static SpritePtr TryLoad(std::string_view path);
    /// Every sprite directly in a resource folder, sorted by name; each sprite is named after its
    /// file (without folder and extension). An empty or missing folder gives an empty list.
    static std::vector<SpritePtr> LoadFolder(std::string_view folder);

    /// Registers a sprite made in code under a resource path; Load(path) then answers it (it wins
    /// over files). Used for stand-in art and by tests.
    static void Register(std::string path, SpritePtr sprite);

    /// Built-in pictures (shared, made once): a white square 4x4 px (plain rectangles and panels),
    /// a white disc with soft edge (particles, dots) and a radial glow (lights).
    static SpritePtr White();
    static SpritePtr Circle();
    static SpritePtr Glow();

    /// A sprite from RGBA bytes (width * height * 4).
    static SpritePtr FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                                float pixelsPerUnit = 100.f, Vec2 pivot = {0.5f, 0.5f});

    /// A sprite from an encoded picture in memory (PNG or JPEG, e.g. a download), named `name`.
    /// Null with one error line naming it when the bytes are not a picture.
    static SpritePtr FromImageBytes(std::string name, const std::vector<std::uint8_t>& bytes, Vec2 pivot = {0.5f, 0.5f},
                                    float pixelsPerUnit = 100.f);

    /// Forgets every loaded and registered sprite (tests; scene-independent art stays valid for
    /// holders of a pointer).
    static void Clear();
};

}  // namespace zen
