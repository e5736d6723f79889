/*
 * Keeps the index of the colour set in use, serves sprites and colours from it, and pushes it into
 * the background particles and spectrum bars. ChangeSetColor drives a switch: it stores the index,
 * announces which of two picture layers takes the new look, flips that layer, then recolours
 * particles and bars. Because the index is stored first, a listener that calls the getters during
 * the event already reads the new set. High contrast replaces the wall sprite, the mode 2 colour
 * and the particle colours, while GetColorSet and the bars keep the set's own.
 */
#include "presentation/change_color_manager.hpp"

#include "platform/render/render_backend.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/color_crazy_manager.hpp"
#include "presentation/high_contrast_look.hpp"
#include "presentation/spectrum_vis.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

// Outside high contrast the particles and placed walls are left as they are until the first
// ChangeSetColor.
void ChangeColorManager::Start() {
    currentIndexSetColor = 0;
    currentIndexObjectSetColor = 0;
    SetBackground();
    if (!ComfortSettings::HighContrast()) return;
    for (ParticleSystem* ps : particleBackgrounds)
        if (ps) ps->SetStartColor(HighContrastLook::Particles(), HighContrastLook::Particles());
    // Walls placed before the first colour change (the first wall, the middle layout's side walls).
    for (WallController* w : FindObjectsOfType<WallController>(true))
        for (SpriteRenderer* sr : {w->spriteRenderer1, w->spriteRenderer2})
            if (sr && !w->isFeverWall) sr->SetSprite(HighContrastLook::Wall());
}

// Null when the index is out of range, which includes an empty list, so callers need a fallback.
// The pointer refers into setColors and dies if that vector reallocates.
const SetColor* ChangeColorManager::Current() const {
    if (currentIndexSetColor < 0 || currentIndexSetColor >= static_cast<int>(setColors.size())) return nullptr;
    return &setColors[static_cast<std::size_t>(currentIndexSetColor)];
}

void ChangeColorManager::ChangeSetColor(int indexSetColor) {
    const bool valid = indexSetColor >= 0 && indexSetColor < static_cast<int>(setColors.size());
    currentIndexSetColor = valid ? indexSetColor : 0;
    // Raised before the flip, so CurrentIndexObjectSetColor() matches the argument during the
    // event and names the next layer afterwards: the first change raises 0 and leaves 1.
    OnChangeSetColor.Raise(currentIndexObjectSetColor);
    currentIndexObjectSetColor = currentIndexObjectSetColor == 0 ? 1 : 0;
    ChangeColorFxBackground();
    ChangeColorFxSpectrum();
}

SpritePtr ChangeColorManager::GetSpriteWall() const {
    if (ComfortSettings::HighContrast()) return HighContrastLook::Wall();
    const SetColor* s = Current();
    return s ? s->wall : nullptr;
}

Color ChangeColorManager::GetColorSet() const {
    const SetColor* s = Current();
    return s ? s->color : Color::White();
}

SpritePtr ChangeColorManager::GetSpriteTile() const {
    return ComfortSettings::HighContrast() ? HighContrastLook::TileSprite() : nullptr;
}

Color ChangeColorManager::GetColorSetMode2() const {
    if (ComfortSettings::HighContrast()) return HighContrastLook::Tile();
    const SetColor* s = Current();
    return s ? s->colorMode2 : Color::White();
}

void ChangeColorManager::SetBackground() {
    if (!bgSR || setColors.empty()) return;
    // Only the first four sets at most can supply the picture; with two sets the draw is 0 or 1.
    const int count = std::min<int>(4, static_cast<int>(setColors.size()));
    bgSR->SetSprite(setColors[static_cast<std::size_t>(Utils::RandomRange(0, count))].bg);
    bgSR->SetColor(ComfortSettings::HighContrast() ? HighContrastLook::Background() : Color::White());
}

void ChangeColorManager::ChangeColorFxBackground() {
    const SetColor* s = Current();
    // Drawn once outside the loop so that all particle systems share one material, whichever
    // colour set is active.
    const ParticleMaterial* material = nullptr;
    if (!materialsFxBackground.empty())
        material = &materialsFxBackground[static_cast<std::size_t>(
            Utils::RandomRange(0, static_cast<int>(materialsFxBackground.size())))];
    for (ParticleSystem* ps : particleBackgrounds) {
        if (!ps) continue;
        if (ComfortSettings::HighContrast())
            ps->SetStartColor(HighContrastLook::Particles(), HighContrastLook::Particles());
        else if (s)
            ps->SetStartColor(s->colorMinParticleStart, s->colorMaxParticleStart);
        if (material) {
            ps->SetSprite(material->sprite);
            ps->SetBlend(material->blend);
        }
    }
}

void ChangeColorManager::ChangeColorFxSpectrum() {
    const SetColor* s = Current();
    if (!s) return;
    for (SpectrumVis* v : spectrumVis) {
        if (!v) continue;
        v->barColor = s->color;
        v->currentChannel = s->currentChannel;
    }
}

std::vector<Color> ChangeColorManager::CrazyTimeColors() const {
    // The list cannot be empty here, so cutting it to one entry below keeps a real colour.
    // Lightening maps a channel of 0 to 0.6 and leaves 1 at 1; alpha is kept.
    std::vector<Color> colors = ColorCrazyManager::DefaultRainbow();
    if (auto* c = ColorCrazyManager::Find(); c && !c->crazyTimeColors.empty()) colors = c->crazyTimeColors;
    // Reduced motion: fever pieces keep one colour instead of strobing through the rainbow.
    if (ComfortSettings::ReducedMotion()) colors.resize(1);
    // High contrast: the fever colours stay light, so fever walls never sink into the background.
    if (ComfortSettings::HighContrast())
        for (Color& c : colors) c = Color(0.4f * c.r + 0.6f, 0.4f * c.g + 0.6f, 0.4f * c.b + 0.6f, c.a);
    return colors;
}

}  // namespace zen
