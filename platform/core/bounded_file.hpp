#pragma once
// Reads a whole file that other hands may have put in place: only a regular file (never a pipe,
// device or folder, also not behind a link), no larger than the cap the caller gives, and, when a
// folder is given, only if the file lies inside it once every link is resolved. A link to
// /dev/zero, a FIFO or a link out of the data folder is refused with a reason instead of growing
// the process or hanging it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zen {

class BoundedFile {
public:
    /// A file opened for reading under those rules; closes itself.
    class Opened {
    public:
        Opened(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
        Opened(Opened&& o) noexcept : fd_(std::exchange(o.fd_, -1)), size_(o.size_) {}
        Opened& operator=(Opened&&) = delete;
        ~Opened();
        int fd() const { return fd_; }
        /// Bytes when it was opened.
        std::uint64_t size() const { return size_; }

    private:
        friend class BoundedFile;
        int fd_;
        std::uint64_t size_;
    };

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
    /// Opens the file for reading in place, with the checks of Read; none with the reason.
    static std::optional<Opened> Open(const std::filesystem::path& file, std::size_t maxBytes,
                                      std::string* reason = nullptr, const std::filesystem::path& inside = {});
    /// True when `file`, every link resolved, lies inside `folder` (also resolved).
    static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder);
};

}  // namespace zen
