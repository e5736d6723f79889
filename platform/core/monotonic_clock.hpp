#pragma once
// The one monotonic clock of the program, in seconds: window frame pacing, input event stamps and
// latency figures all read it, so their instants compare directly. Never goes back; the origin is
// arbitrary (only differences mean anything).

namespace zen {

class MonotonicClock {
public:
    static double Now();
};

}  // namespace zen
