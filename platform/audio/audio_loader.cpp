/*
 * Turns a resource path into a decoded clip, either at once on the calling thread or through a
 * list of jobs. LoadAsync finds the file on the caller's thread and starts a worker; the worker
 * stores its clip and sets the finished flag under the state mutex; DeliverCompleted then joins
 * it, removes the job and runs the callback. A request stays not done until DeliverCompleted picks
 * it up, however early its worker ended.
 */
#include "platform/audio/audio_loader.hpp"

#include <condition_variable>
#include <filesystem>
#include <optional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_decoder.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace zen {
namespace {

struct Job {
    std::shared_ptr<AudioLoadRequest> request;
    std::optional<std::filesystem::path> file;
    std::shared_ptr<AudioClip> result;
    bool finished = false;  // guarded by the state mutex
    std::thread worker;
};

// The jobs in flight. Workers only write their own job's result under the lock; everything else
// happens on the main thread.
struct LoaderState {
    std::mutex mutex;
    std::condition_variable changed;
    // A list, because each worker holds a reference to its Job while others are added and erased;
    // a vector would move them.
    std::list<Job> jobs;
    // Destroying a joinable thread ends the program, so workers are waited for. The mutex stays
    // free here, since a worker needs it to store its result.
    ~LoaderState() {
        for (auto& j : jobs)
            if (j.worker.joinable()) j.worker.join();
    }
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

// "Songs/NAME" gives "NAME"; a path without a slash is used whole.
std::string ClipName(std::string_view resourcePath) {
    auto slash = resourcePath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::optional<std::filesystem::path> Locate(std::string_view resourcePath) {
    auto file = Resources::FindFile(resourcePath, Resources::kAudioExtensions);
    if (!file) LogError("Audio resource not found: " + std::string(resourcePath));
    return file;
}

std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file, const std::string& name, double headSeconds = 0) {
    // Clips are named after their resource, not their file on disk.
    return AudioDecoder::DecodeFile(file, name, headSeconds);
}

}  // namespace

std::shared_ptr<AudioLoadRequest> AudioLoader::LoadAsync(std::string_view resourcePath, Callback onDone,
                                                         double headSeconds) {
    auto request = std::make_shared<AudioLoadRequest>();
    request->path_ = std::string(resourcePath);
    request->onDone_ = std::move(onDone);
    LoaderState& s = State();
    // Held until return, so a fast worker cannot mark the job finished before its thread handle is
    // stored below.
    std::lock_guard lock(s.mutex);
    Job& job = s.jobs.emplace_back();
    job.request = request;
    job.file = Locate(resourcePath);
    if (!job.file) {
        job.finished = true;  // delivered as "no clip" with the next frame, like any other result
        return request;
    }
    // File and name are captured by value: the caller's string_view may be gone before the thread
    // runs.
    job.worker = std::thread([&job, file = *job.file, name = ClipName(resourcePath), headSeconds] {
        auto clip = Decode(file, name, headSeconds);
        LoaderState& st = State();
        std::lock_guard l(st.mutex);
        job.result = std::move(clip);
        job.finished = true;
        st.changed.notify_all();
    });
    return request;
}

std::shared_ptr<AudioClip> AudioLoader::Load(std::string_view resourcePath) {
    auto file = Locate(resourcePath);
    return file ? Decode(*file, ClipName(resourcePath)) : nullptr;
}

void AudioLoader::DeliverCompleted() {
    LoaderState& s = State();
    std::vector<std::shared_ptr<AudioLoadRequest>> done;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.jobs.begin(); it != s.jobs.end();) {
            if (!it->finished) {
                ++it;
                continue;
            }
            if (it->worker.joinable()) it->worker.join();  // it has already left its critical section
            it->request->clip_ = std::move(it->result);
            done.push_back(std::move(it->request));
            it = s.jobs.erase(it);
        }
    }
    // Callbacks run outside the lock: they may start further loads.
    for (auto& r : done) {
        r->done_ = true;
        if (r->onDone_) {
            // Moved to a local, so what the callback captured need not live as long as the
            // request.
            auto fn = std::move(r->onDone_);
            fn(r->clip_);
        }
    }
}

int AudioLoader::pendingCount() {
    LoaderState& s = State();
    std::lock_guard lock(s.mutex);
    // Includes jobs that have finished but still await DeliverCompleted.
    return int(s.jobs.size());
}

void AudioLoader::WaitForWorkers() {
    LoaderState& s = State();
    std::unique_lock lock(s.mutex);
    // An empty list passes at once; otherwise each finishing worker triggers a recheck.
    s.changed.wait(lock, [&] {
        for (auto& j : s.jobs)
            if (!j.finished) return false;
        return true;
    });
}

}  // namespace zen
