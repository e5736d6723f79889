#pragma once
// A file system mounted for one test: a read-only view of a folder or a small tmpfs (a disk that
// fills up). Needs the right to mount (root in a namespace that allows it); ok() says whether it
// worked, and why() why not, so tests can skip where mounting is not allowed.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zen::testing {

class MountPoint {
public:
    /// `target` shows `source` read-only.
    static MountPoint ReadOnlyView(const std::filesystem::path& source, const std::filesystem::path& target) {
        MountPoint m(target);
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            m.Failed("bind");
            return m;
        }
        m.mounted_ = true;
        if (::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            {
            m.Failed("read-only remount");
            return m;
        }
        return m;
    }
    /// A tmpfs of `bytes` at `target`.
    static MountPoint SmallDisk(const std::filesystem::path& target, std::size_t bytes) {
        MountPoint m(target);
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", target.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            m.Failed("tmpfs");
            return m;
        }
        m.mounted_ = true;
        return m;
    }

    MountPoint(MountPoint&& o) noexcept : target_(o.target_), mounted_(o.mounted_), why_(std::move(o.why_)) {
        o.mounted_ = false;
    }
    ~MountPoint() {
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    /// A read-only view becomes writable.
    bool MakeWritable() {
        return ::mount(nullptr, target_.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
    }

private:
    explicit MountPoint(std::filesystem::path target) : target_(std::move(target)) {
        std::error_code ec;
        std::filesystem::create_directories(target_, ec);
    }
    void Failed(const char* what) { why_ = std::string("cannot mount (") + what + "): " + std::strerror(errno); }

    std::filesystem::path target_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace zen::testing
