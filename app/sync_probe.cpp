/*
 * Compares a beat's own time with the clip time heard as the character passes that beat's height.
 * Each Observe call looks at the stretch between the previous frame and this one, so it ends by
 * storing the height, clip time and climbing state for the next call.
 */
#include "app/sync_probe.hpp"

#include <algorithm>
#include <cmath>

#include "game/game_controller.hpp"
#include "game/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace zen::app {

void SyncProbe::Observe(const GameController& gc, const PlayerManager& pm, double audible, bool musicPlaying) {
    // A changed start time means a new pass: the beats are counted from the first again, and no
    // stretch is measured across the restart.
    if (gc.passStartTime() != passStart_) {
        passStart_ = gc.passStartTime();
        nextBeat_ = 0;
        prevClimbing_ = false;
    }
    const float y = pm.transform().position().y;
    // Only while the song sounds: a beat past the end of the clip has nothing to be heard with.
    const bool climbing = gc.isPlaying && !pm.isGameOver && Time::timeScale() > 0 && audible >= 0 && musicPlaying &&
                          audible > prevAudible_;
    if (climbing && prevClimbing_ && prevAudible_ >= 0) {
        while (nextBeat_ < gc.beatsArray.size()) {
            const float t = gc.beatsArray[nextBeat_];
            const float by = gc.BeatY(t);
            // Beats are taken in order, so the first one still above the character ends the scan
            // and is tried again next frame.
            if (by > y) break;
            if (by > prevY_ && y > prevY_) {
                // Interpolates between the two frames. Climbing from 10 to 12 while the clip goes
                // from 2.00 to 2.04 s, a beat at height 11 gives f = 0.5 and heard = 2.02; if its
                // time is 2.00, the error is 20 ms.
                const double f = (by - prevY_) / (y - prevY_);
                const double heard = prevAudible_ + f * (audible - prevAudible_);
                if (heard > 0.05) {
                    maxErrorMs_ = std::max(maxErrorMs_, std::fabs(heard - t) * 1000.0);
                    ++beatsMeasured_;
                }
            }
            ++nextBeat_;
        }
    } else if (climbing) {
        while (nextBeat_ < gc.beatsArray.size() && gc.BeatY(gc.beatsArray[nextBeat_]) <= y) ++nextBeat_;
    }
    prevClimbing_ = climbing;
    prevY_ = y;
    prevAudible_ = audible;
}

}  // namespace zen::app
