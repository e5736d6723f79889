#pragma once
// One colour set of the game scene: wall picture, tints for effects and middle tiles, the
// spectrum bars' colour and pulsing channel, and the background particles' colour range.
#include "platform/core/math.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/sprite.hpp"
#include "data/enumerations.hpp"

namespace zen {

struct SetColor {
    SpritePtr bg;
    SpritePtr wall;
    Color color;
    Color colorMode2;
    channelColour currentChannel = channelColour::all;
    Color colorMinParticleStart;
    Color colorMaxParticleStart;
};

/// The look of background particles: their picture and blending.
struct ParticleMaterial {
    SpritePtr sprite;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace zen
