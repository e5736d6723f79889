#include "presentation/change_color_manager.hpp"

#include "platform/render/render_backend.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/color_crazy_manager.hpp"
#include "presentation/spectrum_vis.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

void ChangeColorManager::Start() {
    currentIndexSetColor = 0;
    currentIndexObjectSetColor = 0;
    SetBackground();
}

const SetColor* ChangeColorManager::Current() const {
    if (currentIndexSetColor < 0 || currentIndexSetColor >= static_cast<int>(setColors.size())) return nullptr;
    return &setColors[static_cast<std::size_t>(currentIndexSetColor)];
}

void ChangeColorManager::ChangeSetColor(int indexSetColor) {
    const bool valid = indexSetColor >= 0 && indexSetColor < static_cast<int>(setColors.size());
    currentIndexSetColor = valid ? indexSetColor : 0;
    OnChangeSetColor.Raise(currentIndexObjectSetColor);
    currentIndexObjectSetColor = currentIndexObjectSetColor == 0 ? 1 : 0;
    ChangeColorFxBackground();
    ChangeColorFxSpectrum();
}

SpritePtr ChangeColorManager::GetSpriteWall() const {
    const SetColor* s = Current();
    return s ? s->wall : nullptr;
}

Color ChangeColorManager::GetColorSet() const {
    const SetColor* s = Current();
    return s ? s->color : Color::White();
}

Color ChangeColorManager::GetColorSetMode2() const {
    const SetColor* s = Current();
    return s ? s->colorMode2 : Color::White();
}

void ChangeColorManager::SetBackground() {
    if (!bgSR || setColors.empty()) return;
    const int count = std::min<int>(4, static_cast<int>(setColors.size()));
    bgSR->SetSprite(setColors[static_cast<std::size_t>(Utils::RandomRange(0, count))].bg);
}

void ChangeColorManager::ChangeColorFxBackground() {
    const SetColor* s = Current();
    const ParticleMaterial* material = nullptr;
    if (!materialsFxBackground.empty())
        material = &materialsFxBackground[static_cast<std::size_t>(
            Utils::RandomRange(0, static_cast<int>(materialsFxBackground.size())))];
    for (ParticleSystem* ps : particleBackgrounds) {
        if (!ps) continue;
        if (s) ps->SetStartColor(s->colorMinParticleStart, s->colorMaxParticleStart);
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
    std::vector<Color> colors = ColorCrazyManager::DefaultRainbow();
    if (auto* c = ColorCrazyManager::Find(); c && !c->crazyTimeColors.empty()) colors = c->crazyTimeColors;
    // Reduced motion: fever pieces keep one colour instead of strobing through the rainbow.
    if (ComfortSettings::ReducedMotion()) colors.resize(1);
    return colors;
}

}  // namespace zen
