#pragma once
// A row of bars (the object's children) that stretch and pulse in colour with the spectrum:
// bar i follows bin i.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "data/enumerations.hpp"

namespace zen {

class GameObject;
class SpriteRenderer;

class SpectrumVis : public Component {
public:
    std::vector<GameObject*> cubes;
    Color barColor = Color::White();
    float sizePower = 20.f;
    axisStrech stretchAxis = axisStrech::dy;
    channelColour currentChannel = channelColour::all;
    float currentRed = 0, currentGreen = 0, currentBlue = 0;
    float colorPower = 12.f;

    void Start() override;
    void Update() override;

protected:
    /// Scale target of a bin value.
    virtual float Target(float bin) const { return bin * sizePower; }

private:
    std::vector<SpriteRenderer*> renderers_;
};

}  // namespace zen
