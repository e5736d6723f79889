#pragma once
// Loads audio resources ("Songs/NAME": .ogg, .wav, .flac or .mp3 found through Resources)
// without blocking the frame: decoding runs on a worker thread, and the result is handed over on
// the main thread at the start of a frame, so game code never sees a half-finished request.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace zen {

/// An asynchronous load; done (with a clip, or none when the resource is missing or damaged)
/// from the frame where its completion is delivered.
class AudioLoadRequest {
public:
    const std::string& path() const { return path_; }
    bool isDone() const { return done_; }
    /// 0 until done, then 1.
    float progress() const { return done_ ? 1.f : 0.f; }
    /// The loaded clip; null before completion and when the load failed.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

private:
    friend class AudioLoader;
    std::string path_;
    bool done_ = false;
    std::shared_ptr<AudioClip> clip_;
    std::function<void(std::shared_ptr<AudioClip>)> onDone_;
};

class AudioLoader {
public:
    using Callback = std::function<void(std::shared_ptr<AudioClip>)>;

    /// Starts loading; `onDone` (optional) runs on the main thread with the clip or null.
    /// headSeconds > 0 loads only the first that many seconds (a quick start; load the whole clip
    /// beside it).
    static std::shared_ptr<AudioLoadRequest> LoadAsync(std::string_view resourcePath, Callback onDone = {},
                                                       double headSeconds = 0);
    /// Loads at once on the calling thread; null (with a log line) when missing or damaged.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

    /// Completes every finished request (main thread; the audio system calls it each frame).
    static void DeliverCompleted();
    /// Requests started and not yet delivered.
    static int pendingCount();
    /// Blocks until every worker has finished decoding (tests, shutdown); delivers nothing.
    static void WaitForWorkers();
};

}  // namespace zen
