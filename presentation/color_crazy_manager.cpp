#include "presentation/color_crazy_manager.hpp"

namespace zen {

// Returns a new eight-colour list per call, so a caller may shorten or tint its copy without
// affecting others.
std::vector<Color> ColorCrazyManager::DefaultRainbow() {
    return {Color::Rgb8(255, 59, 92),  Color::Rgb8(255, 149, 0),  Color::Rgb8(255, 230, 64),
            Color::Rgb8(80, 240, 110), Color::Rgb8(40, 220, 255), Color::Rgb8(70, 110, 255),
            Color::Rgb8(190, 80, 255), Color::Rgb8(255, 90, 220)};
}

}  // namespace zen
