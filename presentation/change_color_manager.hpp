#pragma once
// Switches the game scene between its colour sets: tells walls and tiles to cross-fade to the
// new look, recolours the background particles and hands the colour to the spectrum bars.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "presentation/set_color.hpp"

namespace zen {

class SpriteRenderer;
class ParticleSystem;
class SpectrumVis;

class ChangeColorManager : public Component {
public:
    /// Raised on every change with the picture layer (0 or 1) that takes the new look.
    static inline Event<int> OnChangeSetColor;

    std::vector<SetColor> setColors;  // indexed by TypeSetColor: blue, yellow, green, pink
    SpriteRenderer* bgSR = nullptr;
    std::vector<SpectrumVis*> spectrumVis;
    std::vector<ParticleSystem*> particleBackgrounds;
    int currentIndexSetColor = 0;
    int currentIndexObjectSetColor = 0;
    std::vector<ParticleMaterial> materialsFxBackground;

    void Start() override;

    /// An index at or past the number of sets (or negative) selects set 0.
    void ChangeSetColor(int indexSetColor);
    SpritePtr GetSpriteWall() const;
    Color GetColorSet() const;
    Color GetColorSetMode2() const;
    /// The background picture of a set drawn at random.
    void SetBackground();
    void ChangeColorFxBackground();
    void ChangeColorFxSpectrum();

private:
    const SetColor* Current() const;
};

}  // namespace zen
