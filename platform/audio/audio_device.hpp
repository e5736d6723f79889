#pragma once
// An output the mixer plays through. The engine samples the speaker position once per frame, so
// game code sees one consistent pair of game time and audible position for the whole frame.
#include <limits>
#include <string>

namespace zen {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts playing `mixer`'s output; false (with a log line) when the output cannot be had.
    virtual bool Open(AudioMixer& mixer) = 0;
    virtual void Close() = 0;
    /// Start of a frame that lasted `unscaledDt` seconds: updates the speaker position.
    virtual void BeginFrame(double unscaledDt) = 0;
    /// After the game has run for the frame: a pulled device renders its samples now.
    virtual void Pump() {}
    /// Device frames the speaker has played, fractional, as of the last BeginFrame.
    virtual double speakerFrame() const = 0;
    /// Frames rendered but not yet heard, as of the last BeginFrame.
    virtual double latencyFrames() const = 0;
    /// The share of latencyFrames() that lies in the device itself, past the mixer's buffer (its
    /// driver's and the hardware's queue), as the device reports it; NaN when it cannot tell, and
    /// then latencyFrames() covers the buffer alone.
    virtual double deviceLatencyFrames() const { return std::numeric_limits<double>::quiet_NaN(); }
    virtual std::string name() const = 0;
};

}  // namespace zen
