#pragma once
// The big disc of the menu: it pulses on every beat of the previewed song's chart, from the
// moment the preview starts to the chart's last beat.
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class GameObject;

class DiscMenu : public Component {
public:
    /// Beat times of the current song's chart, seconds from the song start.
    std::vector<float> beatsArray;
    GameObject* discObj = nullptr;
    /// The play icon on the disc.
    GameObject* playObj = nullptr;
    bool isPlaying = false;
    /// Seconds since the preview started, plus offsetTime.
    float time = 0;
    int currentIndexBeat = 0;
    /// Starting value of `time` (seconds; a positive value pulses ahead of the music).
    float offsetTime = 0;

    /// Restarts the pulse from the first beat of the current song's chart; a chart that does not
    /// read or has no beats leaves the disc still.
    void FeelBeatDisc();
    /// One pulse of the disc (to 1.1) and of its play icon (to 1.3).
    void FeelBeat();
    void Update() override;
    /// Pulses so far (tests, diagnostics).
    int pulses = 0;
};

}  // namespace zen
