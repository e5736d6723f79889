// The fixed table of styles a song description can name.
#pragma once

#include <string>
#include <vector>

#include "tools/songgen/music_style.hpp"

namespace zen::tools {

class StyleLibrary {
public:
    // The style of that name; throws std::runtime_error for an unknown name.
    static const MusicStyle& Get(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace zen::tools
