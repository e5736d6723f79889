/*
 * Decides, once per frame, whether a simulated player taps. Parse selects one of four behaviours;
 * Decide then answers from the sorted tap list, from DecideOffset or from DecidePerfect. The last
 * two predict the height at the end of the coming frame as y + climb speed * dt and compare it
 * with a target height, so seconds and heights convert through the climb speed. In the normal
 * layout a dash also needs WallAcross to find a wall at the landing height. Cursors and last aims
 * persist between calls, and nothing here rewinds the tap list.
 */
#include "game/auto_player.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "data/constant.hpp"
#include "data/enumerations.hpp"
#include "game/game_controller.hpp"
#include "game/player_manager.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider2d.hpp"

namespace zen {

namespace {
// The whole text is a finite number of seconds.
bool ParseSeconds(const std::string& text, double& out) {
    // std::stod throws both for text without a number and for a value out of range. `used` rejects
    // trailing characters, so "1.5s" fails, and isfinite rejects "inf" and "nan", which stod
    // accepts.
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
constexpr float kDashSpeed = Constant::SpeedPlayerJump;
}  // namespace

bool AutoPlayer::Parse(const std::string& text) {
    if (text == "perfect") kind = Kind::Perfect;
    else if (text == "none") kind = Kind::None;
    else if (text.rfind("offset:", 0) == 0) {
        kind = Kind::Offset;
        if (!ParseSeconds(text.substr(7), offset)) return false;
    } else if (text.rfind("taps:", 0) == 0) {
        kind = Kind::Taps;
        std::stringstream ss(text.substr(5));
        std::string item;
        // An empty list ("taps:") parses to no taps and still returns true, while an empty item
        // between two commas fails in ParseSeconds.
        while (std::getline(ss, item, ',')) {
            double t = 0;
            if (!ParseSeconds(item, t)) return false;
            taps.push_back(t);
        }
        // Decide walks the list with a single cursor, so an early time placed after a late one
        // would be held up by it.
        std::sort(taps.begin(), taps.end());
    } else {
        return false;
    }
    return true;
}

bool AutoPlayer::Decide(GameController& gc, PlayerManager& pm, double gameTime, float dt, double* at) {
    if (kind == Kind::None) return false;
    if (at) *at = gameTime;
    if (kind == Kind::Taps) {
        if (nextTap_ >= taps.size()) return false;
        const double t = taps[nextTap_];
        // Without `at`, the tap is taken once the frame's end is within half a frame of t. With dt
        // 0.02 and t 1.005, the frame ending at 0.98 is refused (0.98 < 0.995) and the one ending
        // at 1.00 taps.
        if (at ? t > gameTime + dt : gameTime + dt < t - dt / 2) return false;
        ++nextTap_;
        // Each call uses up one tap, so two times inside one frame go to two successive frames,
        // and the clamp gives the overdue one the start of its frame.
        if (at) *at = std::clamp(t, gameTime, gameTime + dt);
        return true;
    }
    if (pm.isAllowTapStepTutorial) return true;
    double lead = 0;
    const bool tap = kind == Kind::Offset ? DecideOffset(gc, pm, dt, at ? &lead : nullptr)
                                          : DecidePerfect(gc, pm, dt, at ? &lead : nullptr);
    if (tap && at) *at = gameTime + std::clamp(lead, 0.0, static_cast<double>(dt));
    return tap;
}

bool AutoPlayer::DecidePerfect(GameController& gc, PlayerManager& pm, float dt, double* lead) {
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
        // The wall's own jump height, else the next beat of the pass, wherever a wall waits across:
        // the lowest candidate above both the character and the last aim.
        std::optional<float> own;
        // Fever walls are set up with a perfect height of 0, which is no jump height, so on them
        // only the beats count.
        if (auto* wall = pm.wallCurrentObj->GetComponent<WallController>(); wall && wall->typeTile != TypeTile::crazy)
            own = wall->posYPerfect;
        // A height up to 0.3 below the character still counts, and the 0.05 margin keeps the last
        // aim from being chosen again. The wall is looked for 0.06 seconds of climb higher, where
        // the dash lands.
        const auto usable = [&](float p) {
            return !(p < y - 0.3f || p <= lastTarget_ + 0.05f) && WallAcross(pm, p + s * 0.06f);
        };
        const std::vector<float>& heights = BeatHeightsOfPass(gc);
        const float lowest = std::max(y - 0.3f, lastTarget_ + 0.05f);
        bool found = false;
        for (auto it = std::lower_bound(heights.begin(), heights.end(), lowest); it != heights.end(); ++it) {
            // Merges the wall's own height into the rising beats and tries it once: beats 10, 12,
            // 13 and an own height of 12.4 are tried as 10, 12, 12.4, 13. The check after the loop
            // covers an own height above the last beat.
            if (own && *own <= *it) {
                if (usable(*own)) {
                    target = *own;
                    found = true;
                    break;
                }
                own.reset();
            }
            if (usable(*it)) {
                target = *it;
                found = true;
                break;
            }
        }
        if (!found && own && usable(*own)) {
            target = *own;
            found = true;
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
        // The climb goes on during the dash, so it must start lower. If the crossing takes 0.1 s
        // at climb speed 10, the aim is 1 unit below the tile.
        target = best->posYPerfect - s * (x / kDashSpeed);
    }
    if (std::fabs(target - lastTarget_) < 1e-4f) return false;
    const float next = y + s * dt;
    // With a target of 10 and 0.2 units climbed per frame, y = 9.75 gives next = 9.95: the
    // nearest-frame rule taps (9.95 >= 9.9), the stamped rule waits one more frame.
    if (lead ? next >= target : next >= target - s * dt / 2) {
        lastTarget_ = target;
        if (lead && s > 0) *lead = (target - y) / s;
        return true;
    }
    return false;
}

std::vector<float> AutoPlayer::PerfectHeights(const GameController& gc, const PlayerManager& pm) {
    std::vector<float> out;
    const int n = static_cast<int>(gc.beatsArray.size());
    if (gc.tileModeGameplay == TileModeGameplay::normal) {
        for (float t : gc.beatsArray) out.push_back(gc.PerfectY(t));
    } else if (gc.tileModeGameplay == TileModeGameplay::middle) {
        // The tiles the spawn loop places (the same spacing rule), reached from a side wall.
        const float half = pm.solidBox ? pm.solidBox->size().x / 2 : 0.f;
        // The x of a character touching the wall: the wall's centre line less half the wall's
        // collider and half the character's own box.
        const float standX = gc.posXTileScreen - gc.tileWidthCollider / 2 - half;
        const float lead = gc.ClimbSpeed() * standX / kDashSpeed;
        float before = 0;
        for (int i = 0; i + 1 < n; ++i) {
            if (gc.typeBeatsArray[static_cast<std::size_t>(i)] == TypeTile::crazy) continue;
            const float y = gc.PerfectY(gc.beatsArray[static_cast<std::size_t>(i)]);
            if (y - before < Constant::spacingTileMiddle) continue;
            out.push_back(y - lead);
            // Holds the tile's height, not the earlier dash height, because SetupTileMiddle
            // measures its spacing from tile to tile.
            before = y;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool AutoPlayer::DecideOffset(GameController& gc, PlayerManager& pm, float dt, double* lead) {
    const float y = pm.transform().position().y;
    const float s = gc.ClimbSpeed();
    const float shift = static_cast<float>(offset) * s;
    if (gc.passStartTime() != targetsPass_ && gc.isPlaying) {
        targetsPass_ = gc.passStartTime();
        std::vector<float> ahead = PerfectHeights(gc, pm);
        if (y < lastY_ - 1.f || targets_.empty()) {
            // First pass, or a pass of the mode both that starts again from the origin.
            targets_ = std::move(ahead);
            nextTarget_ = 0;
            while (nextTarget_ < targets_.size() && targets_[nextTarget_] + shift < y) ++nextTarget_;
        } else {
            // The climb goes on: the last pass's moments still to come keep their place.
            targets_.erase(targets_.begin(), targets_.begin() + static_cast<std::ptrdiff_t>(nextTarget_));
            // Heights are stored without the offset, and old and new ones can interleave when late
            // taps are still due, hence the sort before the cursor restarts.
            targets_.insert(targets_.end(), ahead.begin(), ahead.end());
            std::sort(targets_.begin(), targets_.end());
            nextTarget_ = 0;
        }
    }
    lastY_ = y;
    if (!gc.isPlaying || pm.isGameOver) return false;
    // The tap goes into the frame that carries the character nearest to the shifted height.
    const float next = y + s * dt;
    bool tap = false;
    const float early = lead ? 0.f : s * dt / 2;
    // Uses up every height that is due, including those with no wall across, but yields at most
    // one tap per frame.
    while (nextTarget_ < targets_.size() && targets_[nextTarget_] + shift - early <= next) {
        const float p = targets_[nextTarget_++];
        // A perfect player dashes only where a wall waits across (not at the end of a pass that
        // goes on along the same side).
        if (!tap && (gc.tileModeGameplay != TileModeGameplay::normal || WallAcross(pm, p + s * 0.06f))) {
            tap = true;
            if (lead && s > 0) *lead = (p + shift - y) / s;
        }
    }
    return tap;
}

const std::vector<float>& AutoPlayer::BeatHeightsOfPass(const GameController& gc) {
    // The key holds the inputs of PerfectY; its last member is the height that the song's perfect
    // offset adds. Beats are compared by address and count, not by content.
    const HeightsKey key{gc.beatsArray.data(), gc.beatsArray.size(), gc.timeDelay, gc.ClimbSpeed(), gc.speedSong,
                         gc.heightPlayer, gc.PerfectY(0) - gc.BeatY(0)};
    if (key == heightsKey_) return heights_;
    heightsKey_ = key;
    heights_.clear();
    heights_.reserve(gc.beatsArray.size());
    for (float t : gc.beatsArray) heights_.push_back(gc.PerfectY(t));
    std::sort(heights_.begin(), heights_.end());
    return heights_;
}

bool AutoPlayer::WallAcross(const PlayerManager& pm, float landY) {
    // A character at exactly x = 0 counts as standing on the right and looks for a left wall.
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
