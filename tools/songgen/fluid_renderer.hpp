// Renders a score to 44.1 kHz stereo float samples through a General MIDI SoundFont.
// One renderer per thread: each owns its synthesizer and its copy of the SoundFont.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/songgen/score.hpp"

namespace zen::tools {

struct StereoBuffer {
    std::vector<float> left, right;
    int sampleRate = 44100;
    std::size_t Frames() const { return left.size(); }
};

class FluidRenderer {
public:
    // Throws std::runtime_error when the synthesizer cannot start or the SoundFont does not load.
    explicit FluidRenderer(const std::string& soundFontPath);
    ~FluidRenderer();
    FluidRenderer(const FluidRenderer&) = delete;
    FluidRenderer& operator=(const FluidRenderer&) = delete;

    StereoBuffer Render(const Score& score);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zen::tools
