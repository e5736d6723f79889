/*
 * Copies the last finished frame out of the current render system's backend and writes it as an
 * RGB PNG; a capture of width 0 is how Capture learns that Grab found no picture.
 */
#include "platform/render/screenshot.hpp"

#include "platform/core/log.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/render_system.hpp"

namespace zen {

FrameCapture Screenshot::Grab() {
    FrameCapture f;
    if (auto* rs = RenderSystem::Current()) rs->backend().ReadLastFrame(f);
    return f;
}

bool Screenshot::Capture(const std::filesystem::path& file) {
    FrameCapture f = Grab();
    if (f.width == 0) {
        LogError("Cannot save screenshot " + file.string() + ": no frame has been drawn");
        return false;
    }
    // The error code keeps create_directories from throwing and is not examined: a folder that
    // could not be made shows up as a SaveRgb failure.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!PngIO::SaveRgb(file, f.width, f.height, f.rgb, &why)) {
        LogError("Cannot save screenshot " + file.string() + ": " + why);
        return false;
    }
    return true;
}

}  // namespace zen
