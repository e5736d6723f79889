/*
 * Keeps delayed calls in one list and fires those whose scaled-time target has been reached.
 * Cancelling only marks an entry, and Run erases marked entries once its outermost pass is over,
 * so indices stay valid while callbacks add or cancel calls.
 */
#include "platform/core/invoke_scheduler.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace zen {

void InvokeScheduler::Add(Component* owner, std::string name, double delay, double interval,
                          std::function<void()> fn) {
    calls_.push_back({owner, std::move(name), Time::timeAsDouble() + std::max(0.0, delay),
                      std::max(0.0, interval), std::move(fn)});
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void InvokeScheduler::CancelAllOf(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (c.owner == owner && c.name == name && !c.cancelled) return true;
    return false;
}

void InvokeScheduler::Run() {
    // The small tolerance lets a call fire this frame when rounding leaves its target just above
    // the clock.
    const double now = Time::timeAsDouble() + 1e-9;
    ++running_;
    // Calls added by a callback lie beyond n and wait for the next Run, even with zero delay.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Index access each time: a call may add new calls and reallocate the vector.
        if (calls_[i].cancelled || calls_[i].target > now) continue;
        if (calls_[i].interval <= 0) {
            // Marked before the call, so IsInvoking no longer reports this entry inside fn, and fn
            // may add itself again under the same name.
            calls_[i].cancelled = true;
            auto fn = std::move(calls_[i].fn);
            fn();
            continue;
        }
        // Repeating: every period that elapsed fires once, and the remainder carries over.
        int guard = 0;
        // With target 1.0, interval 0.5 and time 2.1 it fires for 1.0, 1.5 and 2.0, leaving 2.5.
        // The guard caps one pass at 1000 firings; periods still due wait for the next Run.
        while (!calls_[i].cancelled && calls_[i].target <= now && guard++ < 1000) {
            calls_[i].target += calls_[i].interval;
            // A copy, since fn may grow calls_ and move the stored function while it runs.
            auto fn = calls_[i].fn;
            fn();
        }
    }
    --running_;
    if (running_ == 0) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
        return !c.cancelled;
    }));
}

}  // namespace zen
