#pragma once
// Delayed and repeating calls owned by components, run after the frame's routines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Component;

class InvokeScheduler {
public:
    void Add(Component* owner, std::string name, double delay, double interval, std::function<void()> fn);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAllOf(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    void Run();
    std::size_t Count() const;

private:
    struct Call {
        Component* owner;
        std::string name;
        double target;    // scaled seconds
        double interval;  // 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    int running_ = 0;
};

}  // namespace zen
