#pragma once
// Sends the events of a persisted queue to a server in batches (POST of a JSON array) from a
// worker thread of its own, retrying with exponential backoff while the server is unreachable or
// answers with an error. Each event carries its own id, so a batch sent twice is harmless.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/analytics/event_queue.hpp"

namespace zen {

class BatchUploader {
public:
    struct Options {
        std::string url;
        /// Extra header lines (for example a key); never logged.
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t batchSize = 500;
        std::chrono::milliseconds firstBackoff{1000};
        std::chrono::milliseconds maxBackoff{60000};
        /// Names the uploader in log lines ("Analytics", "Attribution").
        std::string label = "Analytics";
    };

    BatchUploader(EventQueue& queue, Options options);
    /// Stops the worker; an upload in flight is cancelled, nothing queued is lost.
    ~BatchUploader();

    /// New events are waiting (wakes an idle worker; a worker in backoff keeps waiting).
    void Notify();
    /// Blocks until the queue is empty or the time passes.
    bool WaitUntilDrained(std::chrono::milliseconds timeout);
    int batchesSent() const { return batchesSent_; }
    int failedAttempts() const { return failedAttempts_; }

private:
    void Work();

    EventQueue& queue_;
    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool notified_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> batchesSent_{0};
    std::atomic<int> failedAttempts_{0};
    std::thread worker_;
};

}  // namespace zen
