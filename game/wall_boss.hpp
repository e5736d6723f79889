#pragma once
// The wall the boss lands on beside a boss beat: coloured like a wall, cross-fading on set changes.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class TrackPalette;
class SpriteRenderer;
class BoxCollider2D;

class WallBoss : public Component {
public:
    TrackPalette* changeColorManager = nullptr;
    SpriteRenderer* glassBg = nullptr;
    SpriteRenderer* spriteRenderer1 = nullptr;
    SpriteRenderer* spriteRenderer2 = nullptr;
    Color colorWhite = Color::White();
    Color colorTransparent = Color::White();
    float durationChangeColor = 1;  // seconds
    bool isChangingColor = false;
    BoxCollider2D* solidBox = nullptr;

    WallBoss();
    void Setup(TrackPalette* changeColorManager);
    void ChangeColor(int index);
    void SetHeight(float h, float widthSprite, float widthCollider);

    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken colorToken_ = 0;
    bool counted_ = false;
};

}  // namespace zen
