#pragma once
// The wall the boss lands on beside a boss beat: coloured like a wall, cross-fading on set changes.
#include "game/track_piece.hpp"
#include "platform/core/math.hpp"

namespace zen {

class TrackPalette;
class SpriteRenderer;
class BoxCollider2D;

class WallBoss : public TrackPiece {
public:
    SpriteRenderer* glassBg = nullptr;
    SpriteRenderer* spriteRenderer1 = nullptr;
    SpriteRenderer* spriteRenderer2 = nullptr;
    Color colorWhite = Color::White();
    Color colorTransparent = Color::White();
    float durationChangeColor = 1;  // seconds
    BoxCollider2D* solidBox = nullptr;

    WallBoss();
    void Setup(TrackPalette* changeColorManager);
    void ChangeColor(int index) override;
    void SurfacePictures(std::vector<Renderer*>& out) override;
    void SetHeight(float h, float widthSprite, float widthCollider);

protected:
    void ResetForReuse() override;
};

}  // namespace zen
