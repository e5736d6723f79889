/*
 * Drives a pooled side wall from setup to reuse. Setup clears what the last use left and applies
 * the new beat data, SetHeight fits pictures and box to one span, and the action trigger then
 * slides the wall in or starts fever, depending on its type. Hits light the wall up, and palette
 * changes cross-fade its two picture layers. Enabled walls are also kept in a list of their own,
 * beside the one in TrackPiece, so callers can walk them without casting.
 */
#include "game/wall_controller.hpp"

#include <string>

#include "data/constant.hpp"
#include "game/game_events.hpp"
#include "game/track_palette.hpp"
#include "data/enumerations.hpp"
#include "game/game_controller.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/reflection_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

WallController::WallController() { colorTransparent.a = 0; }

void WallController::Setup(bool left, TypeTile type, TrackPalette* ccm, bool endTile, TypeKeyBeat key, float posYPoint,
                           float timeAnimation, bool isFirstWall, int countTile) {
    if (percentTM) {
        percentTM->transform().SetLocalEulerAngles({0, 0, 0});
        percentTM->gameObject().SetActive(false);
    }
    if (lightTileObj) {
        lightTileObj->SetActive(false);
        lightsShown_ = false;
        // PlayerHit leaves the lights faded to zero alpha, so they go back to full white for the
        // next use.
        if (light1SR) light1SR->SetColor(colorWhite);
        if (light2SR) light2SR->SetColor(colorWhite);
    }
    isEndTile = false;

    isLeft = left;
    posYPerfect = posYPoint;
    changeColorManager = ccm;
    isEndTile = endTile;
    typeKeyBeat = key;
    timeAnimationWall = timeAnimation;
    typeTile = type;
    nbTile = countTile;
    isChangingColor = false;
    if (nbTileTM) nbTileTM->SetText(std::to_string(countTile));

    // The tap hint shows only on the wall numbered 0 of level 1, and not on the opening wall.
    // ResetForReuse hides it again, so it cannot turn up on a later use.
    if (tapTutorialObj && countTile == 0 && GameController::levelSongNormal == 1 && !isFirstWall)
        tapTutorialObj->SetActive(true);

    // Fever walls keep the pictures they were built with; ChangeColor skips them for the same
    // reason.
    if (!isFeverWall && spriteRenderer1 && spriteRenderer2) {
        SpriteRenderer* on = TrackPalette::Current().CurrentIndexObjectSetColor() == 0 ? spriteRenderer1 : spriteRenderer2;
        SpriteRenderer* off = on == spriteRenderer1 ? spriteRenderer2 : spriteRenderer1;
        on->SetSprite(TrackPalette::Current().GetSpriteWall());
        on->SetColor(colorWhite);
        off->SetColor(colorTransparent);
    }

    // Crazy walls start their colour cycle and leave early, so their pointObj is not moved to the
    // beat's height.
    if (typeTile == TypeTile::crazy) {
        ChangeColorRainbow();
        return;
    }
    if (pointObj) {
        // Set in world space, so the mark sits at posYPerfect wherever the wall's foot stands; x
        // and z are kept.
        Vec3 p = pointObj->transform().position();
        pointObj->transform().SetPosition({p.x, posYPerfect, p.z});
    }
}

// For a crazy wall each finished fade starts the next with a random colour and duration, until the
// wall is inactive when one ends. A wall of another type is set to white instead, which also ends
// a chain if the type has changed in the meantime.
void WallController::ChangeColorRainbow() {
    if (!spriteRendererPerfect) return;
    if (typeTile != TypeTile::crazy) {
        spriteRendererPerfect->SetColor(colorWhite);
        return;
    }
    const std::vector<Color> colors = TrackPalette::Current().CrazyTimeColors();
    if (colors.empty()) return;
    const Color target = colors[static_cast<std::size_t>(Utils::RandomRange(0, static_cast<int>(colors.size())))];
    const float d = Utils::RandomRange(timeMinChangeColor, timeMaxChangeColor);
    spriteRendererPerfect->DoColor(target, d).OnComplete([this] {
        if (gameObject().activeInHierarchy()) ChangeColorRainbow();
    });
}

void WallController::SetHeight(float h, float widthSprite, float widthCollider) {
    surfaceHeight = h;
    for (SpriteRenderer* sr : {spriteRenderer1, spriteRenderer2, glassSpriteRenderer}) {
        if (!sr) continue;
        sr->SetSize({widthSprite, h});
        StandOnFoot(sr, h);
    }
    if (spriteRendererPerfect) {
        spriteRendererPerfect->SetSize({1, h});
        StandOnFoot(spriteRendererPerfect, h);
    }
    for (SpriteRenderer* l : {light1SR, light2SR}) {
        if (!l) continue;
        // The lights are 0.2 taller than the wall but share its centre, so they stick out 0.1 at
        // each end: for h = 4 they reach from -0.1 to 4.1.
        l->SetSize({1, h + 0.2f});
        StandOnFoot(l, h);
    }
    if (solidBox) {
        solidBox->SetSize({widthCollider, h});
        solidBox->SetOffset({0, h / 2.f});
    }
}

// Without a light object this is false, meaning there is nothing to show rather than that the
// light is on.
bool WallController::IsLightHidden() const { return lightTileObj && !lightTileObj->activeSelf(); }

void WallController::PlayerHit() {
    // The lights flash once per Setup, which is what clears lightsShown_; further hits in the same
    // use are ignored.
    if (!lightTileObj || !IsLightHidden() || lightsShown_) return;
    lightsShown_ = true;
    lightTileObj->SetActive(true);
    const Color c = TrackPalette::Current().GetColorSet();
    for (SpriteRenderer* l : {light1SR, light2SR}) {
        if (!l) continue;
        l->SetColor(c);
        // The colour holds for 0.15 s and then fades over 0.2 s, so the flash is over 0.35 s after
        // the hit.
        l->DoFade(0.f, 0.2f).SetDelay(0.15f);
    }
}

void WallController::ShowPercentComplete(int p) {
    percentCurrent = p;
    if (!percentTM) return;
    percentTM->gameObject().SetActive(true);
    // The label reads correctly on a mirrored (right) wall.
    percentTM->transform().SetLocalEulerAngles({0, isLeft ? 0.f : 180.f, 0});
    percentTM->SetText(std::to_string(p) + "%");
}

void WallController::SurfacePictures(std::vector<Renderer*>& out) {
    for (SpriteRenderer* sr : {spriteRenderer1, spriteRenderer2, glassSpriteRenderer, spriteRendererPerfect, light1SR, light2SR})
        if (sr) out.push_back(sr);
    // The reflection is a separate renderer on the glass object. Left out, it would escape the
    // clipping and still show where the wall below already does.
    if (glassSpriteRenderer)
        if (auto* reflection = glassSpriteRenderer->GetComponent<ReflectionRenderer>()) out.push_back(reflection);
}

void WallController::ChangeColor(int index) {
    // A change arriving during a fade is dropped, not queued.
    if (!changeColorManager || isChangingColor || isFeverWall) return;
    if (!spriteRenderer1 || !spriteRenderer2) return;
    SpriteRenderer* next = index == 0 ? spriteRenderer2 : spriteRenderer1;
    SpriteRenderer* old = next == spriteRenderer1 ? spriteRenderer2 : spriteRenderer1;
    isChangingColor = true;
    next->SetColor(colorTransparent);
    // The new layer fades in above the old one, which stays visible until the end so that no gap
    // opens between the two pictures. Both orders are negative, keeping the pair behind anything
    // drawn at 0 on the same sorting layer.
    next->SetSortingOrder(-1);
    old->SetSortingOrder(-2);
    next->SetSprite(TrackPalette::Current().GetSpriteWall());
    next->DoFade(1.f, Constant::durationChangeColor).OnComplete([this, old] {
        old->SetColor(colorTransparent);
        isChangingColor = false;
    });
}

bool WallController::SpansHeight(float y, float margin) const {
    if (!solidBox) return false;
    // The offset gives the box's centre, so half the size is taken off to find its lower edge.
    // With the wall at y = 10, offset 2 and size 4, the box spans 10 to 14, and a margin of 0.5
    // accepts 9.5 to 14.5, both ends included.
    const float bottom = transform().position().y + solidBox->offset().y - solidBox->size().y / 2;
    return y >= bottom - margin && y <= bottom + solidBox->size().y + margin;
}

namespace {
std::vector<WallController*>& ActiveWalls() {
    // A local static is built on first call, so the list exists before the first wall registers,
    // whatever the start-up order.
    static std::vector<WallController*> walls;
    return walls;
}
}  // namespace

const std::vector<WallController*>& WallController::Active() { return ActiveWalls(); }

void WallController::OnEnable() {
    ActiveWalls().push_back(this);
    // Goes up at each enabling, so code that remembers a wall can tell a new use of the same
    // object from the one it knew.
    ++useSerial;
    TrackPiece::OnEnable();
}

void WallController::OnDisable() {
    std::erase(ActiveWalls(), this);
    // The base class calls ResetForReuse from here while the wall still has children, so the reset
    // runs after the wall has left the list.
    TrackPiece::OnDisable();
}

void WallController::ResetForReuse() {
    if (percentTM && percentTM->gameObject().activeSelf()) percentTM->gameObject().SetActive(false);
    // Stops a slide still under way, which would otherwise go on moving the wall after it has been
    // placed for its next use.
    Tweens::Kill(&transform());
    if (spriteRendererPerfect) {
        Tweens::Kill(spriteRendererPerfect);
        // The colour cycle can be cut off at any shade, so the strip is returned to white.
        spriteRendererPerfect->SetColor(colorWhite);
    }
    for (SpriteRenderer* sr : {spriteRenderer1, spriteRenderer2, light1SR, light2SR})
        if (sr) Tweens::Kill(sr);
    isChangingColor = false;
    if (tapTutorialObj) tapTutorialObj->SetActive(false);
}

void WallController::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("triggerActionWall")) return;
    GameController* gc = WorldManager::Controller();
    // Recorded for every wall type as it enters the trigger, before the type decides what else
    // happens.
    if (gc) gc->nbTileCurrent = nbTile;
    if (typeTile == TypeTile::opposite || typeTile == TypeTile::center || typeTile == TypeTile::flyIn) {
        const float px = gc ? gc->posXTileScreen : transform().position().x;
        // Left walls settle at minus the controller's x and right walls at plus it. OutBack
        // carries the wall slightly past that point before it comes back.
        Tweens::MoveX(transform(), isLeft ? -px : px, timeAnimationWall).SetEase(Ease::OutBack);
    } else if (typeTile == TypeTile::crazy) {
        GameEvents::OnFeverTime.Raise(true);
    }
}

void WallController::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("triggerActionWall")) return;
    // Closes the fever that entering the trigger opened; other types have nothing to undo.
    if (typeTile == TypeTile::crazy) GameEvents::OnFeverTime.Raise(false);
}

}  // namespace zen
