#pragma once
// Facts about a sound file without decoding it (writing one: OggVorbisWriter).
#include <cstdint>
#include <filesystem>
#include <optional>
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
};

}  // namespace zen
