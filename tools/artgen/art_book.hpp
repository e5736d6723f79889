// The full list of the game's sprites with how each one is drawn: walls and tiles in the four colour
// sets, characters, store cards, song artwork discs, backgrounds, effects and interface pieces.
// One style throughout: neon light and glass on dark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"

namespace zen::tools {

struct SongArt {
    std::string file;   // nameSongGetFile; the artwork sprite carries exactly this name
    std::string style;
    unsigned long long seed = 0;
    std::string key;    // description text, so a changed description redraws its disc
};

struct PlayerArt {
    int id = 0;
    std::string name;
    std::string key;    // catalogue row text
};

struct SpriteSpec {
    std::string path;     // resource path without extension, e.g. "Walls/wall_blue"
    std::string purpose;  // one line for the content documentation
    std::string key;      // inputs beyond the tool itself that decide the picture
    std::function<Canvas()> draw;
};

class ArtBook {
public:
    ArtBook(std::vector<SongArt> songs, std::vector<PlayerArt> players);
    std::vector<SpriteSpec> Sprites() const;

private:
    std::vector<SongArt> songs_;
    std::vector<PlayerArt> players_;
};

}  // namespace zen::tools
