/*
 * Runs one reusable tile through its use: enabling clears the last use's hit state, Setup then
 * gives it its beat data and colours, and trigger contacts decide a miss or the start and end of
 * fever. Two stacked background layers carry the colour, one visible and one transparent, so that
 * a set change can fade between them. Fever tiles differ: they cycle through random colours and
 * are never counted as missed. Setup has to come after enabling, because OnEnable clears
 * isEndTile.
 */
#include "game/tile_middle_controller.hpp"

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
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

TileMiddleController::TileMiddleController() { colorTransparent.a = 0; }

void TileMiddleController::Setup(TrackPalette* ccm, bool endTile, TypeKeyBeat key, float posYPoint, int countTile,
                                 bool fever) {
    changeColorManager = ccm;
    isEndTile = endTile;
    isTileFever = fever;
    typeKeyBeat = key;
    nbTile = countTile;
    posYPerfect = posYPoint;
    isChangingColor = false;
    if (nbTileTM) nbTileTM->SetText(std::to_string(countTile));
    // A fever tile keeps its own picture, and a null picture from the palette leaves an ordinary
    // tile with the one it has.
    if (SpritePtr tile = TrackPalette::Current().GetSpriteTile(); tile && !isTileFever && bgOn1SR && bgOn2SR) {
        bgOn1SR->SetSprite(tile);
        bgOn2SR->SetSprite(tile);
    }
    if (bgOn1SR && bgOn2SR) {
        SpriteRenderer* on = TrackPalette::Current().CurrentIndexObjectSetColor() == 0 ? bgOn1SR : bgOn2SR;
        SpriteRenderer* off = on == bgOn1SR ? bgOn2SR : bgOn1SR;
        on->SetColor(TrackPalette::Current().GetColorSetMode2());
        off->SetColor(colorTransparent);
    }
    if (bgAnimationHitSR) bgAnimationHitSR->SetColor(TrackPalette::Current().GetColorSetMode2());
    if (isTileFever) ChangeColorRainbow();
}

// Runs as a chain: each finished fade picks the next random colour and duration. The chain ends
// when the tile is inactive at the end of a fade, or when the palette has no colours to index.
void TileMiddleController::ChangeColorRainbow() {
    if (!bgOn1SR || !isTileFever) return;
    const std::vector<Color> colors = TrackPalette::Current().CrazyTimeColors();
    if (colors.empty()) return;
    const Color target = colors[static_cast<std::size_t>(Utils::RandomRange(0, static_cast<int>(colors.size())))];
    const float d = Utils::RandomRange(timeMinChangeColor, timeMaxChangeColor);
    bgOn1SR->DoColor(target, d).OnComplete([this] {
        if (gameObject().activeInHierarchy()) ChangeColorRainbow();
    });
}

void TileMiddleController::SetHeight(float h, float widthSprite) {
    for (SpriteRenderer* sr : {borderSR, bgOn1SR, bgOn2SR, bgAnimationHitSR}) {
        if (!sr) continue;
        sr->SetSize({widthSprite, h});
        // Pictures are placed by their centre: for h = 10 the centre goes to 5 and the picture
        // covers 0 to 10, the same span as the box below with its offset of 5.
        StandOnFoot(sr, h);
    }
    if (solidBox) {
        solidBox->SetSize({7.f, h});
        solidBox->SetOffset({0, h / 2.f});
    }
}

void TileMiddleController::HitTitle() {
    // Later touches in the same use change nothing; OnEnable makes the tile hittable again.
    if (isPlayerHit) return;
    isPlayerHit = true;
    if (offObj) offObj->SetActive(true);
    if (onObj) onObj->SetActive(false);
}

void TileMiddleController::ShowPercentComplete(int p) {
    if (!percentTM) return;
    percentTM->gameObject().SetActive(true);
    percentTM->SetText(std::to_string(p) + "%");
}

void TileMiddleController::ChangeColor(int index) {
    // A change that arrives during a fade is dropped, not queued, and a tile already hit keeps its
    // look.
    if (!changeColorManager || isChangingColor || isPlayerHit || !bgOn1SR || !bgOn2SR) return;
    SpriteRenderer* next = index == 0 ? bgOn2SR : bgOn1SR;
    SpriteRenderer* old = next == bgOn1SR ? bgOn2SR : bgOn1SR;
    isChangingColor = true;
    next->SetColor(colorTransparent);
    // The incoming layer fades in on top while the old one stays opaque beneath it, so the tile
    // does not turn see-through halfway. The old layer is hidden only once the fade is done.
    next->SetSortingOrder(1);
    old->SetSortingOrder(0);
    next->SetColor(TrackPalette::Current().GetColorSetMode2().WithAlpha(0));
    next->DoFade(1.f, Constant::durationChangeColor).OnComplete([this, old] {
        old->SetColor(colorTransparent);
        isChangingColor = false;
    });
    if (bgAnimationHitSR) bgAnimationHitSR->SetColor(TrackPalette::Current().GetColorSetMode2());
}

void TileMiddleController::OnEnable() {
    TrackPiece::OnEnable();
    isPlayerHit = false;
    if (onObj) onObj->SetActive(true);
    if (offObj) offObj->SetActive(false);
    if (percentTM) percentTM->gameObject().SetActive(false);
    isEndTile = false;
}

void TileMiddleController::ResetForReuse() {
    if (percentTM && percentTM->gameObject().activeSelf()) percentTM->gameObject().SetActive(false);
    Tweens::Kill(&transform());
    for (SpriteRenderer* sr : {bgOn1SR, bgOn2SR})
        if (sr) Tweens::Kill(sr);
    // A fade killed midway may never reach its completion step, and a flag left set would block
    // colour changes in the next use.
    isChangingColor = false;
}

void TileMiddleController::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("checkMissTile")) {
        // A run that has already ended is not ended again by tiles drifting past afterwards.
        if (!isPlayerHit && !isTileFever)
            if (GameController* gc = WorldManager::Controller(); gc && !gc->isGameOver)
                gc->LauchGameOver(ReasonDead::missTile);
    } else if (o.CompareTag("triggerActionWall")) {
        // Fever lasts while the tile is inside this trigger: entering raises true, and
        // OnTriggerExit2D raises false.
        if (isTileFever) GameEvents::OnFeverTime.Raise(true);
    }
}

void TileMiddleController::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().CompareTag("triggerActionWall") && isTileFever) GameEvents::OnFeverTime.Raise(false);
}

}  // namespace zen
