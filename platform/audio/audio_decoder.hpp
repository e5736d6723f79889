#pragma once
// Turns an encoded sound file (WAV, FLAC, Ogg Vorbis, MP3 where libsndfile has it) into a clip.
// Damaged input never crashes: the decoder answers no clip and logs why.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace zen {

class AudioDecoder {
public:
    /// Decodes a whole file; nullptr (with an error line) when it is missing, unreadable,
    /// truncated or not a sound file. The clip is called `name`, or after the path when empty.
    /// headSeconds > 0 decodes only the first that many seconds (a quick start for previews).
    static std::shared_ptr<AudioClip> DecodeFile(const std::filesystem::path& path, const std::string& name = {},
                                                 double headSeconds = 0);
    /// Same for bytes already in memory; `name` is used for the clip and in log lines.
    static std::shared_ptr<AudioClip> DecodeMemory(std::span<const std::uint8_t> bytes,
                                                   const std::string& name, double headSeconds = 0);
};

}  // namespace zen
