/*
 * Holds an exclusive flock on a file in the data folder for as long as the descriptor stays open.
 * Acquire first drops a lock this object already has, then tries the new one without waiting. The
 * winner writes its process id into the file, and a program that is turned away reads it to name
 * the holder.
 */
#include "platform/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zen {

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    Release();
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    const bool writable = fd >= 0;
    // flock needs no write access, so an existing file that is read-only can still be locked.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // fd_ stays -1 here, so held() answers false although Acquire answers true.
    if (fd < 0) return true;  // no lock file can exist here: see the header
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::string holder;
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        if (n > 0) holder = std::string(buf, static_cast<std::size_t>(n));
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        if (error)
            *error = "Another Zentrova" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                     " is using the data folder " + folder.string() +
                     "; close it first or choose another folder with --data-dir";
        return false;
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Written only once the lock is held, so a running holder's id is not overwritten.
        // Truncating first keeps digits of a longer old id from staying behind.
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return true;
}

}  // namespace zen
