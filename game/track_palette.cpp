/*
 * Picks the palette in force at each call, falling back to plain white when the scene names none.
 */
#include "game/track_palette.hpp"

#include "game/world_manager.hpp"

namespace zen {

namespace {
class PlainPalette final : public TrackPalette {
public:
    SpritePtr GetSpriteWall() const override { return nullptr; }
    Color GetColorSet() const override { return Color::White(); }
    Color GetColorSetMode2() const override { return Color::White(); }
    int CurrentIndexObjectSetColor() const override { return 0; }
    std::vector<Color> CrazyTimeColors() const override { return {Color::White()}; }
};
}  // namespace

const TrackPalette& TrackPalette::Current() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const PlainPalette plain;
    WorldManager* w = WorldManager::Find();
    if (w && w->changeColorManager) return *w->changeColorManager;
    return plain;
}

}  // namespace zen
