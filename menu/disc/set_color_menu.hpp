#pragma once
// One colour theme of the menu: the disc's picture and the background colour.
#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class SetColorMenu {
public:
    SpritePtr discSpr;
    Color bgColor = Color::White();
};

}  // namespace zen
