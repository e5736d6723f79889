#pragma once
// Puts a finished frame into a capture of the whole output: black bars around the view, the frame
// scaled into the view with an area average when it is larger (supersampling) and bilinear
// filtering when it is smaller, as a stretched render target shows it.
#include <cstdint>
#include <vector>

#include "platform/render/render_backend.hpp"

namespace zen {

class FrameCompositor {
public:
    /// `rgb`: the frame as 24-bit RGB, rows top to bottom, frameWidth x frameHeight. `view` is
    /// clamped to the output.
    static void Compose(const std::vector<std::uint8_t>& rgb, int frameWidth, int frameHeight, ClipRect view,
                        int outputWidth, int outputHeight, FrameCapture& out);
};

}  // namespace zen
