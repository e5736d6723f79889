#pragma once
// A tile on the centre line of the middle layout (or a long fever tile): coloured from the set,
// lit when the character touches it, and ending the run when it passes the miss zone untouched.
#include "data/enumerations.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class TrackPalette;
class SpriteRenderer;
class TextMesh;
class BoxCollider2D;

class TileMiddleController : public Component {
public:
    GameObject* onObj = nullptr;   // unhit look
    GameObject* offObj = nullptr;  // hit look
    TrackPalette* changeColorManager = nullptr;
    bool isEndTile = false;
    TypeKeyBeat typeKeyBeat = TypeKeyBeat::normal;
    int nbTile = 0;
    TextMesh* percentTM = nullptr;
    SpriteRenderer* bgOn1SR = nullptr;
    SpriteRenderer* bgOn2SR = nullptr;
    SpriteRenderer* bgAnimationHitSR = nullptr;
    SpriteRenderer* borderSR = nullptr;
    BoxCollider2D* solidBox = nullptr;
    Color colorWhite = Color::White();
    Color colorTransparent = Color::White();
    float posYPerfect = 0;  // world units
    TextMesh* nbTileTM = nullptr;
    float timeMinChangeColor = 0.2f;
    float timeMaxChangeColor = 0.3f;
    bool isPlayerHit = false;
    bool isTileFever = false;
    bool isChangingColor = false;

    TileMiddleController();
    void Setup(TrackPalette* changeColorManager, bool isEndTile, TypeKeyBeat typeKeyBeat, float posYPoint, int countTile,
               bool isTileFever);
    void HitTitle();
    void ShowPercentComplete(int percentCurrent);
    void ChangeColor(int index);
    /// Fever tiles: border and background `h` tall, box 7 × h from the bottom.
    void SetHeight(float h, float widthSprite);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void ChangeColorRainbow();
    EventToken colorToken_ = 0;
    bool counted_ = false;
};

}  // namespace zen
