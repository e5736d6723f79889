#pragma once
// A wall of the track (ordinary, fever, first wall, and the fixed side walls of the middle layout):
// takes its colours from the current set, cross-fades on set changes, slides into place when it
// reaches the action zone, lights up when hit and carries the progress label.
#include <vector>

#include "data/enumerations.hpp"
#include "game/track_piece.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class TrackPalette;
class SpriteRenderer;
class TextMesh;
class BoxCollider2D;
class Tween;

class WallController : public TrackPiece {
public:
    bool isFeverWall = false;
    bool isAnimationHideWall = true;
    bool isLeft = false;
    GameObject* pointObj = nullptr;
    bool isEndTile = false;
    TypeKeyBeat typeKeyBeat = TypeKeyBeat::normal;
    BoxCollider2D* solidBox = nullptr;
    TypeTile typeTile = TypeTile::normal;
    int nbTile = 0;
    float timeAnimationWall = 0.6f;  // seconds
    TextMesh* percentTM = nullptr;
    GameObject* tapTutorialObj = nullptr;
    SpriteRenderer* glassSpriteRenderer = nullptr;
    SpriteRenderer* spriteRenderer1 = nullptr;
    SpriteRenderer* spriteRenderer2 = nullptr;
    Color colorWhite = Color::White();
    Color colorTransparent = Color::White();
    float posYPerfect = 0;  // world units: where to jump off this wall
    int percentCurrent = 0;
    TextMesh* nbTileTM = nullptr;
    SpriteRenderer* spriteRendererPerfect = nullptr;
    float timeMinChangeColor = 0.05f;  // seconds
    float timeMaxChangeColor = 0.1f;
    GameObject* lightTileObj = nullptr;
    SpriteRenderer* light1SR = nullptr;
    SpriteRenderer* light2SR = nullptr;
    /// Grows each time the wall becomes active, so a reference kept across pool reuse is detectable.
    int useSerial = 0;
    /// True when the world height lies on the wall's solid box (with a margin).
    bool SpansHeight(float y, float margin) const;

    WallController();

    void Setup(bool isLeft, TypeTile typeTile, TrackPalette* changeColorManager, bool isEndTile, TypeKeyBeat typeKeyBeat,
               float posYPoint, float timeAnimationWall, bool isFirstWall, int countTile);
    void PlayerHit();
    void ShowPercentComplete(int percentCurrent);
    void ChangeColor(int index) override;
    void SurfacePictures(std::vector<Renderer*>& out) override;
    /// Sizes the sprites, light strips and solid box to a wall `h` units tall (bottom at the origin).
    void SetHeight(float h, float widthSprite, float widthCollider);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    /// The walls active now, in the order they became active (asked every frame: cheaper than a
    /// search of the scene).
    static const std::vector<WallController*>& Active();
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void ResetForReuse() override;

private:
    void ChangeColorRainbow();
    bool IsLightHidden() const;
    bool lightsShown_ = false;
};

}  // namespace zen
