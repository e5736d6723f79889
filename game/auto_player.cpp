#include "game/auto_player.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/enumerations.hpp"
#include "game/game_controller.hpp"
#include "game/player_manager.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider2d.hpp"

namespace zen {

bool AutoPlayer::Parse(const std::string& text) {
    if (text == "perfect") kind = Kind::Perfect;
    else if (text == "none") kind = Kind::None;
    else if (text.rfind("offset:", 0) == 0) {
        kind = Kind::Offset;
        try {
            offset = std::stod(text.substr(7));
        } catch (...) {
            return false;
        }
    } else if (text.rfind("taps:", 0) == 0) {
        kind = Kind::Taps;
        std::stringstream ss(text.substr(5));
        std::string item;
        while (std::getline(ss, item, ',')) {
            try {
                taps.push_back(std::stod(item));
            } catch (...) {
                return false;
            }
        }
        std::sort(taps.begin(), taps.end());
    } else {
        return false;
    }
    return true;
}

bool AutoPlayer::Decide(GameController& gc, PlayerManager& pm, double gameTime, float dt) {
    if (kind == Kind::None) return false;
    if (kind == Kind::Taps) {
        if (nextTap_ < taps.size() && gameTime + dt >= taps[nextTap_] - dt / 2) {
            ++nextTap_;
            return true;
        }
        return false;
    }
    if (pm.isAllowTapStepTutorial) return true;
    if (!gc.isPlaying || pm.isGameOver || pm.isJumping || pm.isEndSong) return false;
    const float y = pm.transform().position().y;
    if (y < lastY_ - 1.f) lastTarget_ = -1e9f;  // a new pass of the mode both starts from the origin
    lastY_ = y;
    // Only a character standing against a wall dashes (not while it flies to its first wall).
    if (std::fabs(pm.transform().position().x) < gc.posXTileScreen - 2.f) return false;
    const float s = gc.ClimbSpeed();
    float target = 0;
    if (gc.tileModeGameplay == TileModeGameplay::normal) {
        if (!pm.wallCurrentObj) return false;
        // The wall's own jump height, else the next beat of the pass, wherever a wall waits across.
        std::vector<float> candidates;
        if (auto* wall = pm.wallCurrentObj->GetComponent<WallController>();
            wall && wall->typeTile != TypeTile::crazy)
            candidates.push_back(wall->posYPerfect);
        for (float t : gc.beatsArray) candidates.push_back(gc.PerfectY(t));
        std::sort(candidates.begin(), candidates.end());
        bool found = false;
        for (float p : candidates) {
            if (p < y - 0.3f || p <= lastTarget_ + 0.05f) continue;
            if (!WallAcross(pm, p + s * 0.06f)) continue;
            target = p;
            found = true;
            break;
        }
        if (!found) return false;
    } else {
        const TileMiddleController* best = nullptr;
        for (auto* tile : FindObjectsOfType<TileMiddleController>()) {
            if (tile->isTileFever || tile->isPlayerHit) continue;
            if (tile->posYPerfect < y - 0.4f) continue;
            if (!best || tile->posYPerfect < best->posYPerfect) best = tile;
        }
        if (!best) return false;
        const float x = std::fabs(pm.transform().position().x);
        target = best->posYPerfect - s * (x / 130.f);
    }
    target += static_cast<float>(offset) * s;
    if (std::fabs(target - lastTarget_) < 1e-4f) return false;
    const float next = y + s * dt;
    if (next >= target - s * dt / 2) {
        lastTarget_ = target;
        return true;
    }
    return false;
}

bool AutoPlayer::WallAcross(const PlayerManager& pm, float landY) {
    const bool wantLeft = pm.transform().position().x >= 0;
    for (auto* w : WallController::Active()) {
        if (w->isLeft != wantLeft || !w->solidBox) continue;
        const Vec3 p = w->transform().position();
        const float bottom = p.y + w->solidBox->offset().y - w->solidBox->size().y / 2;
        const float top = bottom + w->solidBox->size().y;
        if (landY >= bottom && landY <= top) return true;
    }
    return false;
}

}  // namespace zen
