#pragma once
// Reads a whole file that other hands may have put in place: only a regular file (never a pipe,
// device or folder, also not behind a link), no larger than the cap the caller gives, and, when a
// folder is given, only if the file lies inside it once every link is resolved. A link to
// /dev/zero, a FIFO or a link out of the data folder is refused with a reason instead of growing
// the process or hanging it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zen {

class BoundedFile {
public:
    // Caps for the kinds of files the game reads (bytes). Far above any real file of the kind.
    static constexpr std::size_t kMaxTextBytes = 8u << 20;       // charts, catalogue tables, JSON resources
    static constexpr std::size_t kMaxSongsFileBytes = 4u << 20;  // the song library in the data folder
    static constexpr std::size_t kMaxSettingsBytes = 1u << 20;   // installation settings
    static constexpr std::size_t kMaxPictureBytes = 64u << 20;   // PNG files
    static constexpr std::size_t kMaxAudioBytes = 512u << 20;    // music and effect sounds

    /// The file's bytes, or none with the reason ("not a regular file", "larger than ...",
    /// "outside FOLDER", or the system's reason). `inside` empty: no folder check.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* reason = nullptr,
                                           const std::filesystem::path& inside = {});
    /// True when `file`, every link resolved, lies inside `folder` (also resolved).
    static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder);
};

}  // namespace zen
