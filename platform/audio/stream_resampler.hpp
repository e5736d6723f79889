#pragma once
// Converts sound to another sample rate as it comes, piece by piece, with a band-limited converter:
// nothing above the new rate's half folds back into the audible range, and the output keeps the
// input's timing (its first frame is the input's first instant). All the output together is exactly
// round(input frames × to / from) frames long. Samples that are not finite go in as silence.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace zen {

class StreamResampler {
public:
    /// Takes each piece of converted, interleaved output; false stops the conversion.
    using Sink = std::function<bool(std::span<const float> interleaved)>;

    StreamResampler();
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    /// Sets up `channels` from `fromRate` to `toRate`; false, with the reason, when the converter does
    /// not take them.
    bool Open(int channels, int fromRate, int toRate, std::string* reason = nullptr);
    /// Converts interleaved samples (whole frames) and hands what is ready to `sink`.
    bool Write(std::span<const float> interleaved, const Sink& sink, std::string* reason = nullptr);
    /// Hands the rest to `sink` once all the input is in.
    bool Finish(const Sink& sink, std::string* reason = nullptr);

    std::int64_t framesIn() const;
    std::int64_t framesOut() const;

private:
    struct State;
    bool Run(const float* in, long frames, bool last, const Sink& sink, std::string* reason);
    std::unique_ptr<State> s_;
};

}  // namespace zen
