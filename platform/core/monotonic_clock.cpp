/*
 * Turns the steady clock's time since its epoch into fractional seconds.
 */
#include "platform/core/monotonic_clock.hpp"

#include <chrono>

namespace zen {

double MonotonicClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace zen
