/*
 * Keeps queued events in a growing file and remembers by byte offset how much of it is delivered.
 * Append extends the end, Peek reads from acked_ without moving it, and Acknowledge moves it to
 * the end of the batch, which must therefore come back as Peek returned it. One mutex covers the
 * offsets, the count and the file handle, but is not held between Peek and Acknowledge, so events
 * can be appended while a batch is being sent.
 */
#include "services/analytics/event_queue.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace zen {

EventQueue::EventQueue(std::filesystem::path file) : file_(std::move(file)), offsetFile_(file_.string() + ".sent") {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    size_ = std::filesystem::exists(file_, ec) ? std::filesystem::file_size(file_, ec) : 0;
    {
        std::ifstream in(offsetFile_);
        std::uint64_t v = 0;
        // A missing or unreadable offset leaves acked_ at 0, so the whole file is offered again.
        if (in >> v) acked_ = v;
    }
    if (acked_ > size_) acked_ = 0;  // the queue was emptied before its offset was reset
    out_ = std::fopen(file_.c_str(), "ab");
    if (!out_) {
        LogError("Analytics queue " + file_.string() + " cannot be opened; events are not kept for upload");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (size_ > 0) {
        in.seekg(std::streamoff(size_ - 1));
        if (in.get() != '\n') {  // a line torn by a crash: close it so the next one starts clean
            std::fputc('\n', out_);
            std::fflush(out_);
            ++size_;
        }
    }
    in.clear();
    in.seekg(std::streamoff(acked_));
    std::string line;
    // Lines are not parsed here, so damaged ones are counted as well; they leave the count when
    // the file is emptied.
    while (std::getline(in, line))
        if (!line.empty()) ++pending_;
}

EventQueue::~EventQueue() {
    if (out_) std::fclose(out_);
}

bool EventQueue::Append(const std::string& jsonLine) {
    std::lock_guard lock(mutex_);
    if (!out_) return false;
    const std::string line = jsonLine + '\n';
    // Flushed before size_ grows, because Peek opens the file separately and must find all the
    // bytes that size_ promises.
    const bool ok = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
    if (ok) {
        size_ += line.size();
        ++pending_;
    }
    return ok;
}

EventQueue::Batch EventQueue::Peek(std::size_t maxCount) {
    std::lock_guard lock(mutex_);
    Batch batch;
    batch.endOffset = acked_;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return batch;
    in.seekg(std::streamoff(acked_));
    std::string line;
    while (batch.lines.size() < maxCount && batch.endOffset < size_ && std::getline(in, line)) {
        // The extra 1 is the newline that getline removes: from offset 100, a line of 20
        // characters moves the end to 121. Empty and damaged lines move it too, so acknowledging
        // the batch passes over them.
        batch.endOffset += line.size() + 1;
        if (line.empty()) continue;
        if (nlohmann::json::accept(line)) batch.lines.push_back(std::move(line));
        else LogWarning("Analytics queue: a damaged line is passed over");
    }
    return batch;
}

void EventQueue::Acknowledge(const Batch& batch) {
    std::lock_guard lock(mutex_);
    // A batch that got no further than acked_, such as one from an empty queue, changes nothing
    // and writes no offset.
    if (batch.endOffset <= acked_) return;
    acked_ = std::min(batch.endOffset, size_);
    pending_ = pending_ > batch.lines.size() ? pending_ - batch.lines.size() : 0;
    // An event appended since the peek makes size_ larger than acked_; the file is then kept and
    // only the offset moves.
    if (acked_ == size_ && out_) {
        // Everything delivered: start the file afresh (truncate first, then the offset).
        std::fclose(out_);
        out_ = std::fopen(file_.c_str(), "wb");
        if (out_) {
            std::fclose(out_);
            out_ = std::fopen(file_.c_str(), "ab");
        }
        size_ = 0;
        acked_ = 0;
        pending_ = 0;
    }
    WriteOffset();
}

void EventQueue::WriteOffset() {
    // Written to a second file and renamed over the old one, so a process killed midway leaves the
    // previous offset in place, not half a number.
    const auto tmp = offsetFile_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << acked_ << '\n';
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, offsetFile_, ec);
}

std::size_t EventQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

}  // namespace zen
