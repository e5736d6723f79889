#pragma once
// Saving the last drawn frame as a PNG (24-bit RGB, full output size).
#include <filesystem>
#include <string>

#include "platform/render/render_backend.hpp"

namespace zen {

class Screenshot {
public:
    /// Writes the last frame of the current render system. False (with one error line naming the
    /// file) when nothing was drawn yet or the file cannot be written.
    static bool Capture(const std::filesystem::path& file);
    /// The last frame in memory (empty capture when none).
    static FrameCapture Grab();
};

}  // namespace zen
