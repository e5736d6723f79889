#include "platform/audio/speaker_clock.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {
// Loop bandwidths (Hz): locking, then following.
constexpr double kLockBandwidth = 2.0;
constexpr double kFollowBandwidth = 0.3;
constexpr double kLockSeconds = 2.0;
// Above this, omega = 2 pi B T makes the loop ring: long buffers get a narrower loop.
constexpr double kMaxOmega = 0.5;
// A request further than this many periods from where it was expected restarts the loop.
constexpr double kRestartPeriods = 4.0;
}  // namespace

SpeakerClock::SpeakerClock(int bufferFrames, double sampleRate)
    : frames_(std::max(1, bufferFrames)), nominal_(double(std::max(1, bufferFrames)) / std::max(1.0, sampleRate)) {
    period_ = nominal_;
}

void SpeakerClock::Restart(double seconds, std::int64_t firstFrame) {
    if (started_) ++restarts_;
    started_ = true;
    startedAt_ = seconds;
    t0_ = seconds;
    // The period learnt so far survives a stall: the device's clock did not change with it.
    t1_ = seconds + period_;
    first_ = firstFrame;
    inTime_ = 0;
}

void SpeakerClock::OnRequest(double seconds, std::int64_t firstFrame) {
    const double error = seconds - t1_;
    if (!started_ || firstFrame - first_ != frames_ || std::fabs(error) > kRestartPeriods * period_) {
        Restart(seconds, firstFrame);
        return;
    }
    const double bandwidth = seconds - startedAt_ < kLockSeconds ? kLockBandwidth : kFollowBandwidth;
    const double omega = std::min(kMaxOmega, 2.0 * M_PI * bandwidth * nominal_);
    const double b = std::sqrt(2.0) * omega;
    const double c = omega * omega;
    ++inTime_;
    t0_ = t1_;
    t1_ += b * error + period_;
    period_ = std::clamp(period_ + c * error, 0.5 * nominal_, 2.0 * nominal_);
    first_ = firstFrame;
}

std::optional<double> SpeakerClock::FrameAt(double seconds) const {
    if (!started_) return std::nullopt;
    const double span = std::max(1e-9, t1_ - t0_);
    return double(first_ - frames_) + (seconds - t0_) / span * double(frames_);
}

}  // namespace zen
