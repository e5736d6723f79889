#pragma once
// How the audio output is set up: the real device or the headless one pulled by the frame
// clock, and the headless device's simulated clock faults and recording.
#include <cstdint>
#include <string>

namespace zen {

/// The rate the game mixes and plays at, unless a run asks for another.
inline constexpr int kMixRate = 48000;

struct AudioOptions {
    int sampleRate = kMixRate;
    /// No sound card: the frame clock pulls the samples (tests, simulations, recordings).
    bool headless = false;
    /// Headless only: the device clock runs this many parts per million fast (negative: slow).
    double skewPpm = 0;
    /// Headless only: extra samples, up to this many milliseconds, taken at random per frame.
    double jitterMs = 0;
    /// Samples between the pull and the speaker. Headless: the queue it simulates. Real device:
    /// what the sound system adds beyond SDL's own buffer, which SDL cannot report (a per-machine
    /// calibration; 0 trusts the buffer alone).
    double latencyMs = 0;
    /// Headless only: seed of the jitter, so runs repeat.
    std::uint32_t jitterSeed = 1;
    /// Headless only: when set, every sample the device plays is written to this WAV file.
    std::string recordPath;
    /// Real device only: frames per device buffer. 480 is 10 ms at 48 kHz, the period most sound
    /// systems run at, and a whole number of milliseconds: a driver that sleeps whole milliseconds
    /// between buffers (SDL's dummy and disk outputs) then keeps within 1.5 % of the true rate
    /// instead of running 5 % fast, which the music's rate follower could not absorb.
    int deviceBufferFrames = 480;
    /// Headless only: resample music linearly too. For runs nobody hears (simulations without a
    /// recording); the audible position and the sync are unchanged, only the sound is rougher.
    bool fastResampling = false;
    /// Refresh the spectrum every frame. Runs that draw nothing may turn it off (it then reads 0).
    bool spectrum = true;
    /// Mixer voices available to sources.
    int maxVoices = 64;
};

}  // namespace zen
