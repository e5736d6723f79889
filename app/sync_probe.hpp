#pragma once
// Measures how far the heard music is from the climb: each time the character crosses a beat's
// height, the speaker should be playing that beat's time. Fed once per frame; keeps the largest
// error seen. Only frames in which the song sounds and moves forward count.
#include <cstddef>

namespace zen {
class GameController;
class PlayerManager;
}  // namespace zen

namespace zen::app {

class SyncProbe {
public:
    /// After a frame: the character's height, the audible clip time (negative without music) and
    /// whether the song is sounding now.
    void Observe(const GameController& gc, const PlayerManager& pm, double audible, bool musicPlaying);
    /// Milliseconds.
    double maxErrorMs() const { return maxErrorMs_; }
    /// Beats whose crossing was measured.
    int beatsMeasured() const { return beatsMeasured_; }

private:
    double maxErrorMs_ = 0;
    int beatsMeasured_ = 0;
    double passStart_ = -1;
    float prevY_ = 0;
    double prevAudible_ = -1;
    std::size_t nextBeat_ = 0;
    bool prevClimbing_ = false;
};

}  // namespace zen::app
