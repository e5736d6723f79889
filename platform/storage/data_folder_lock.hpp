#pragma once
// One running program per data folder: two programs on one store would each keep their own copy of
// the counters in memory and overwrite each other's updates. The lock is an advisory lock on a file
// in the folder, released when the holder ends (even when it is killed).
#include <filesystem>
#include <string>

namespace zen {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "zentrova.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of `folder`. False, with a message for the player, when another program
    /// holds it. A folder that cannot take a lock file (read-only) is not refused: nothing can be
    /// written there, so nothing can be lost between two programs.
    bool Acquire(const std::filesystem::path& folder, std::string* error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace zen
