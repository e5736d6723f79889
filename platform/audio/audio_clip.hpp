#pragma once
// Decoded sound shared by every source that plays it: interleaved float samples at the clip's
// own rate and channel count, immutable once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zen {

class AudioClip {
public:
    /// `samples` is interleaved, frames × channels long. Channels and rate must be positive.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples);

    const std::string& name() const { return name_; }
    /// Sample frames per second of the clip's own data.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Number of sample frames.
    std::int64_t samples() const { return frames_; }
    /// Seconds of clip time.
    double length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }

    const float* data() const { return data_.data(); }
    /// Sample of `channel` at frame `frame`; a mono clip answers its only channel for both sides.
    float Sample(std::int64_t frame, int channel) const {
        return data_[std::size_t(frame * channels_ + (channel < channels_ ? channel : 0))];
    }

private:
    friend class AudioDecoder;
    AudioClip() = default;
    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> data_;
};

}  // namespace zen
