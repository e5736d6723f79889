#pragma once
// The audio overlay of the developer tools: a level meter per playback channel (the music and
// each effect channel: clip level at the audible position times volume) and the low spectrum
// bins that the audio-reactive scenery listens to, each bar against the beat line it must reach.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class Image;
class Label;

class AudioOverlay : public Component {
public:
    static constexpr int kBins = 8;
    static constexpr int kChannelRows = 5;

    /// Set by the builder: one meter and caption per channel row (music first), one bar and caption per bin.
    std::vector<Image*> channelMeters;
    std::vector<Label*> channelTexts;
    std::vector<Image*> binBars;
    std::vector<Label*> binTexts;

    void Update() override;

    /// The sensibility of every active scenery component listening to a bin (none: empty).
    static std::vector<std::vector<float>> Listeners();
    /// The last level of channel row `i` (0..1 RMS).
    float channelLevel(int i) const { return i >= 0 && i < int(levels_.size()) ? levels_[std::size_t(i)] : 0.f; }

private:
    std::vector<float> levels_;
    int sinceListeners_ = 0;
    std::vector<std::vector<float>> listeners_;
};

}  // namespace zen
