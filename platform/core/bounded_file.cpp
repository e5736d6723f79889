#include "platform/core/bounded_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zen {
namespace fs = std::filesystem;

namespace {

bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

bool Contains(const fs::path& real, const fs::path& folder) {
    auto [f, r] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    // A trailing separator leaves an empty last element on the folder side.
    return f == folder.end() || (std::next(f) == folder.end() && f->empty());
}

}  // namespace

bool BoundedFile::IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return false;
    return Contains(real, base);
}

BoundedFile::Opened::~Opened() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<BoundedFile::Opened> BoundedFile::Open(const fs::path& file, std::size_t maxBytes, std::string* reason,
                                                     const fs::path& inside) {
    // Non-blocking: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Fail(reason, std::strerror(errno));
        return std::nullopt;
    }
    Opened opened(fd, 0);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Fail(reason, std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(reason, "not a regular file (a folder, device or pipe)");
        return std::nullopt;
    }
    if (!inside.empty()) {
        // Checked on what was opened, so a link swapped after the check cannot lead elsewhere.
        std::error_code ec;
        const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        const fs::path base = fs::canonical(inside, ec);
        if (ec || real.empty() || !Contains(real, base)) {
            Fail(reason, "it lies outside " + inside.string());
            return std::nullopt;
        }
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        Fail(reason, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    opened.size_ = static_cast<std::uint64_t>(st.st_size);
    return opened;
}

std::optional<std::string> BoundedFile::Read(const fs::path& file, std::size_t maxBytes, std::string* reason,
                                             const fs::path& inside) {
    const auto opened = Open(file, maxBytes, reason, inside);
    if (!opened) return std::nullopt;
    const int fd = opened->fd();
    const auto tooLarge = [&] {
        Fail(reason, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    };
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(opened->size()));
    std::size_t have = 0;
    // The file may still grow while it is read: read to its end, but never past the cap. Once the
    // buffer is full, a small read looks for more, so a file that keeps its size (the usual case)
    // never grows the buffer to twice its size.
    char probe[4096];
    for (;;) {
        const bool full = have == bytes.size();
        const ssize_t n = full ? ::read(fd, probe, sizeof probe) : ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(reason, std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        if (full) {
            if (bytes.size() > maxBytes) return tooLarge();
            bytes.resize(std::min(maxBytes + 1, std::max(bytes.size() * 2, have + sizeof probe)));
            std::memcpy(bytes.data() + have, probe, std::min(static_cast<std::size_t>(n), bytes.size() - have));
            have += std::min(static_cast<std::size_t>(n), bytes.size() - have);
            continue;
        }
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return tooLarge();
    bytes.resize(have);
    return bytes;
}

}  // namespace zen
