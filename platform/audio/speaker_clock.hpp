#pragma once
// Turns the instants at which a pulled audio device asks for its buffers into a steady clock.
// The requests jitter, and on some drivers they come at a rate a few per cent off the nominal one
// (a driver that sleeps whole milliseconds between buffers, say), so a second-order delay-locked
// loop learns the device's own period and smooths the jitter: wide for the first seconds to lock
// quickly, then narrow. A request far from where the loop expects it (a stall, a resumed device)
// or a buffer of another size restarts the loop at that request.
#include <cstdint>
#include <optional>

namespace zen {

class SpeakerClock {
public:
    SpeakerClock(int bufferFrames, double sampleRate);

    /// A request at `seconds` for the buffer that begins at device frame `firstFrame`: the buffer
    /// before it starts to play now.
    void OnRequest(double seconds, std::int64_t firstFrame);
    /// Device frame playing at `seconds`, fractional; nothing before the first request.
    std::optional<double> FrameAt(double seconds) const;
    /// The device's period as learnt so far (seconds per buffer).
    double periodSeconds() const { return period_; }
    /// Restarts of the loop since the first request.
    int restarts() const { return restarts_; }
    /// The latest requests came on time, one buffer apart: the device is running, not just primed
    /// (some sound systems ask for one buffer at once and then nothing until the stream is up).
    bool steady() const { return started_ && inTime_ >= kSteadyRequests; }

    static constexpr int kSteadyRequests = 4;

private:
    void Restart(double seconds, std::int64_t firstFrame);

    int frames_;
    double nominal_;
    bool started_ = false;
    double startedAt_ = 0;
    double t0_ = 0;      // filtered instant of the latest request
    double t1_ = 0;      // expected instant of the next one
    double period_ = 0;  // filtered period
    std::int64_t first_ = 0;
    int restarts_ = 0;
    int inTime_ = 0;  // requests since the last (re)start
};

}  // namespace zen
