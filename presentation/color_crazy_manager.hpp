#pragma once
// The rainbow colours that fever walls and tiles cycle through.
#include <vector>

#include "platform/core/math.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class ColorCrazyManager : public SingletonMono<ColorCrazyManager> {
public:
    std::vector<Color> crazyTimeColors;
    /// The scene's rainbow when it set none.
    static std::vector<Color> DefaultRainbow();
    void Awake() override {
        if (crazyTimeColors.empty()) crazyTimeColors = DefaultRainbow();
    }
};

}  // namespace zen
