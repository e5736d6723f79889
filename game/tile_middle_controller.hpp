#pragma once
// A tile on the centre line of the middle layout (or a long fever tile): coloured from the set,
// lit when the character touches it, and ending the run when it passes the miss zone untouched.
#include "data/enumerations.hpp"
#include "game/track_piece.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class TrackPalette;
class SpriteRenderer;
class TextMesh;
class BoxCollider2D;

class TileMiddleController : public TrackPiece {
public:
    GameObject* onObj = nullptr;   // unhit look
    GameObject* offObj = nullptr;  // hit look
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

    TileMiddleController();
    void Setup(TrackPalette* changeColorManager, bool isEndTile, TypeKeyBeat typeKeyBeat, float posYPoint, int countTile,
               bool isTileFever);
    void HitTitle();
    void ShowPercentComplete(int percentCurrent);
    void ChangeColor(int index) override;
    /// Fever tiles: border and background `h` tall, box 7 × h from the bottom.
    void SetHeight(float h, float widthSprite);

    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void ResetForReuse() override;

private:
    void ChangeColorRainbow();
};

}  // namespace zen
