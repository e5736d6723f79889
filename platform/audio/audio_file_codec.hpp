#pragma once
// Facts about a sound file without decoding it, and writing samples as an Ogg Vorbis file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace zen {

struct AudioFileFacts {
    std::int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
    bool oggVorbis = false;  // already in the game's music format
    double Seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

class AudioFileCodec {
public:
    /// The file's length, rate and channels; none (and the reason) when it is not a sound file.
    static std::optional<AudioFileFacts> Probe(const std::filesystem::path& file, std::string* reason = nullptr);
    /// Writes interleaved samples as Ogg Vorbis at `quality` 0..1, reading them in place: samples
    /// beyond -1..1 are clipped, samples that are not finite become silence. `progress` (optional)
    /// gets the share of the samples written, 0..1. False, with the reason, when the file cannot be
    /// written or the encoder does not take the channel count and rate.
    static bool WriteOggVorbis(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                               int sampleRate, double quality, std::string* reason = nullptr,
                               const std::function<void(double)>& progress = {});
};

}  // namespace zen
