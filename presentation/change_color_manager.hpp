#pragma once
// Switches the game scene between its colour sets: tells walls and tiles to cross-fade to the
// new look, recolours the background particles and hands the colour to the spectrum bars.
#include <vector>

#include "game/track_palette.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "presentation/set_color.hpp"

namespace zen {

class SpriteRenderer;
class ParticleSystem;
class SpectrumVis;

/// The scene's track palette: walls, middle tiles and boss walls ask it for the current look.
class ChangeColorManager : public Component, public TrackPalette {
public:
    /// Raised on every change with the picture layer (0 or 1) that takes the new look (the track
    /// pieces listen to it as TrackPalette::OnChangeSetColor).
    static inline Event<int>& OnChangeSetColor = TrackPalette::OnChangeSetColor;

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
    SpritePtr GetSpriteWall() const override;
    Color GetColorSet() const override;
    Color GetColorSetMode2() const override;
    SpritePtr GetSpriteTile() const override;
    int CurrentIndexObjectSetColor() const override { return currentIndexObjectSetColor; }
    /// The scene's fever colours (ColorCrazyManager), else the default rainbow.
    std::vector<Color> CrazyTimeColors() const override;
    /// The background picture of a set drawn at random.
    void SetBackground();
    void ChangeColorFxBackground();
    void ChangeColorFxSpectrum();

private:
    const SetColor* Current() const;
};

}  // namespace zen
