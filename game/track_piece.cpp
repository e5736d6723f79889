#include "game/track_piece.hpp"

#include "game/game_controller.hpp"
#include "game/track_palette.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen {
namespace {
std::vector<TrackPiece*>& ActivePieces() {
    static std::vector<TrackPiece*> pieces;
    return pieces;
}
}  // namespace

const std::vector<TrackPiece*>& TrackPiece::Active() { return ActivePieces(); }

void TrackPiece::OnEnable() {
    ActivePieces().push_back(this);
    colorToken_ = TrackPalette::OnChangeSetColor.Subscribe([this](int i) { ChangeColor(i); });
    // Every active piece counts, the scene's own walls (first wall, middle side walls) as well.
    GameController::countObjectActive += 1;
    counted_ = true;
    if (GameController::countObjectActive > GameController::maxCountObjectActive)
        GameController::maxCountObjectActive = GameController::countObjectActive;
}

void TrackPiece::OnDisable() {
    std::erase(ActivePieces(), this);
    TrackPalette::OnChangeSetColor.Unsubscribe(colorToken_);
    colorToken_ = 0;
    // Children go first when the piece is destroyed; then only the bookkeeping is left to do.
    if (transform().childCount() > 0) ResetForReuse();
    if (counted_) GameController::countObjectActive -= 1;
    counted_ = false;
}

void TrackPiece::StandOnFoot(SpriteRenderer* picture, float h) {
    if (!picture) return;
    Transform& t = picture->transform();
    const Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, h / 2.f, p.z});
}

}  // namespace zen
