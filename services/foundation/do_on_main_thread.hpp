#pragma once
// Hands work from worker threads to the main thread: one class-wide queue under one lock, drained
// every frame; each action runs outside the lock.
#include <deque>
#include <functional>
#include <mutex>

#include "services/foundation/corvella_singletons.hpp"

class DoOnMainThread : public Corvella::Utils::SingletonMono<DoOnMainThread> {
public:
    /// Safe from any thread.
    static void QueueOnMainThread(std::function<void()> action);
    /// Runs queued actions until the queue is empty (also those queued by the actions).
    static void Drain();
    static std::size_t Pending();

    void Start() override;
    void Update() override;

private:
    static std::mutex mutex_;
    static std::deque<std::function<void()>> queue_;
};
