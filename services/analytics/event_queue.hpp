#pragma once
// A persisted queue of events waiting for upload: JSON lines appended to one file, and beside it
// (FILE.sent) the byte offset up to which the server has acknowledged them. An append is written
// through before it returns, so a killed process loses no queued event; an event acknowledged by
// the server but not yet recorded as such is sent again (servers drop repeats by event id).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace zen {

class EventQueue {
public:
    explicit EventQueue(std::filesystem::path file);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    /// Appends one event (a JSON object on one line). Safe from any thread.
    bool Append(const std::string& jsonLine);

    struct Batch {
        std::vector<std::string> lines;
        std::uint64_t endOffset = 0;
    };
    /// Up to `maxCount` unacknowledged events, oldest first; lines that do not read as JSON
    /// (a torn write) are passed over.
    Batch Peek(std::size_t maxCount);
    /// Marks everything up to the batch's end as delivered; an emptied queue file is truncated.
    void Acknowledge(const Batch& batch);
    /// Events appended and not yet acknowledged.
    std::size_t PendingCount() const;

    const std::filesystem::path& file() const { return file_; }

private:
    void WriteOffset();

    std::filesystem::path file_;
    std::filesystem::path offsetFile_;
    mutable std::mutex mutex_;
    std::FILE* out_ = nullptr;
    std::uint64_t acked_ = 0;
    std::uint64_t size_ = 0;
    std::size_t pending_ = 0;
};

}  // namespace zen
