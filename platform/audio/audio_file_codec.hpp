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
    /// Writes interleaved samples (clamped to -1..1) as Ogg Vorbis at `quality` 0..1; `progress`
    /// (optional) gets the share of the samples written, 0..1.
    static bool WriteOggVorbis(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                               int sampleRate, double quality, std::string* reason = nullptr,
                               const std::function<void(double)>& progress = {});
};

}  // namespace zen
