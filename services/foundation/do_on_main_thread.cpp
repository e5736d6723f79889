/*
 * Moves actions from a mutex-guarded queue onto the thread that calls Drain, which Update does.
 * The queue is static, so actions can be queued before the component exists and wait there.
 */
#include "services/foundation/do_on_main_thread.hpp"

std::mutex DoOnMainThread::mutex_;
std::deque<std::function<void()>> DoOnMainThread::queue_;

void DoOnMainThread::QueueOnMainThread(std::function<void()> action) {
    // An empty function is dropped here, because calling it in Drain would throw.
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void DoOnMainThread::Drain() {
    while (true) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            // Moved out under the lock but called after its release, so an action may itself queue
            // work without deadlocking on the non-recursive mutex.
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        action();
    }
}

std::size_t DoOnMainThread::Pending() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void DoOnMainThread::Start() { zen::GameObject::DontDestroyOnLoad(&gameObject()); }

void DoOnMainThread::Update() { Drain(); }
