// The eight short interface and gameplay sounds, composed as tiny scores for the same renderer as the
// music, in the order of the game's effect list.
#pragma once

#include <string>
#include <vector>

#include "tools/songgen/score.hpp"

namespace zen::tools {

struct EffectClip {
    std::string name;  // file name under Sounds/, e.g. "btn_tap"
    Score score;
    double peak = 0.7;  // target peak of the finished clip
};

class EffectComposer {
public:
    static std::vector<EffectClip> All();
};

}  // namespace zen::tools
