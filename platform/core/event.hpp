#pragma once
// A typed event: handlers run in subscription order; (un)subscribing during a raise is safe.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zen {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++nextToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    /// Unknown or already removed tokens are ignored. During a raise the slot is only blanked, so
    /// indices of the running loop stay valid; blanks are swept after the outermost raise.
    void Unsubscribe(EventToken token) {
        for (auto& h : handlers_)
            if (h.token == token) {
                h.token = 0;
                h.fn = nullptr;
            }
        if (raising_ == 0) Sweep();
    }

    /// Handlers added during a raise are not called by that raise.
    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (handlers_[i].token == 0) continue;
            Handler fn = handlers_[i].fn;  // copy: the handler may unsubscribe itself
            fn(args...);
        }
        if (--raising_ == 0) Sweep();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& h : handlers_) n += h.token != 0;
        return n;
    }
    void Clear() {
        for (auto& h : handlers_) h = {0, nullptr};
        if (raising_ == 0) handlers_.clear();
    }

private:
    struct Slot {
        EventToken token;
        Handler fn;
    };
    void Sweep() {
        std::erase_if(handlers_, [](const Slot& s) { return s.token == 0; });
    }
    std::vector<Slot> handlers_;
    EventToken nextToken_ = 0;
    int raising_ = 0;
};

}  // namespace zen
