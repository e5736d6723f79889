/*
 * Drains an EventQueue from one worker thread: it peeks at a batch, posts it as a JSON array and
 * acknowledges it only on success. After a failure nothing is acknowledged, so the same events
 * come up again in the next round. mutex_ guards notified_ and pairs with wake_, while stop_ is
 * atomic because the loop and the HTTP call read it without the lock.
 */
#include "services/analytics/batch_uploader.hpp"

#include "platform/core/log.hpp"
#include "platform/net/http_client.hpp"

namespace zen {

BatchUploader::BatchUploader(EventQueue& queue, Options options) : queue_(queue), options_(std::move(options)) {
    // Started in the constructor body, when all members exist, because Work uses them at once.
    worker_ = std::thread([this] { Work(); });
}

BatchUploader::~BatchUploader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex; otherwise the worker could test its wait condition just before the
        // change, miss the notification and sleep on.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BatchUploader::Notify() {
    {
        std::lock_guard lock(mutex_);
        notified_ = true;
    }
    wake_.notify_all();
}

bool BatchUploader::WaitUntilDrained(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    // Polls, because the queue signals nothing when it empties. An empty queue gives true even
    // with a timeout of zero.
    while (queue_.PendingCount() > 0) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void BatchUploader::Work() {
    auto backoff = options_.firstBackoff;
    bool reportedFailure = false;
    while (!stop_) {
        EventQueue::Batch batch = queue_.Peek(options_.batchSize);
        if (batch.lines.empty()) {
            queue_.Acknowledge(batch);  // passes over damaged lines, if that is all there was
            std::unique_lock lock(mutex_);
            // notified_ catches a Notify that arrives between the peek and this wait. The time
            // limit means that events appended without a Notify are found too.
            wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_ || notified_; });
            notified_ = false;
            continue;
        }
        HttpRequest post;
        post.method = "POST";
        post.url = options_.url;
        post.headers = options_.headers;
        post.headers.emplace_back("Content-Type", "application/json");
        post.body.reserve(batch.lines.size() * 160);
        post.body += '[';
        for (std::size_t i = 0; i < batch.lines.size(); ++i) {
            if (i) post.body += ',';
            post.body += batch.lines[i];
        }
        post.body += ']';
        const HttpResponse r = HttpClient::Perform(post, &stop_);
        if (r.ok()) {
            queue_.Acknowledge(batch);
            ++batchesSent_;
            if (reportedFailure) LogInfo(options_.label + " upload works again");
            reportedFailure = false;
            backoff = options_.firstBackoff;
            continue;
        }
        // A request that fails while the uploader is stopping is neither counted nor logged as an
        // outage.
        if (stop_) break;
        ++failedAttempts_;
        if (!reportedFailure)  // one line per outage, not one per retry
            LogWarning(options_.label + " upload failed (" + r.Describe() + "); " + std::to_string(queue_.PendingCount()) +
                       " events stay queued and are retried");
        reportedFailure = true;
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, backoff, [this] { return stop_.load(); });
        // With the default options the waits are 1, 2, 4, 8, 16, 32 and then 60 seconds, until a
        // success starts over at 1.
        backoff = std::min(backoff * 2, options_.maxBackoff);
    }
}

}  // namespace zen
