#include "game/track_surface.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/track_piece.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/renderer.hpp"

namespace zen {
namespace {
struct Column {
    TrackPiece* piece;
    float x, foot, top;
};
constexpr float kFar = 1e6f;  // world units: "no limit" for the sides and the top of a clip
}  // namespace

void TrackSurface::LateUpdate() { Apply(); }

void TrackSurface::Apply() {
    std::vector<Column> pieces;
    for (TrackPiece* p : TrackPiece::Active()) {
        if (p->isDestroyed() || p->surfaceHeight <= 0) continue;
        const Vec3 at = p->transform().position();
        pieces.push_back({p, at.x, at.y, at.y + p->surfaceHeight});
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Column& a, const Column& b) { return a.foot < b.foot; });
    std::vector<Renderer*> pictures;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Column& c = pieces[i];
        // The highest top of the pieces below that reach into this one in the same column.
        float covered = -std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < i; ++j)
            if (std::fabs(pieces[j].x - c.x) < kSameColumn && pieces[j].top > c.foot) covered = std::max(covered, pieces[j].top);
        pictures.clear();
        c.piece->SurfacePictures(pictures);
        for (Renderer* r : pictures) {
            if (covered > c.foot) r->SetWorldClip({-kFar, covered}, {kFar, kFar});
            else r->ClearWorldClip();
        }
    }
}

}  // namespace zen
