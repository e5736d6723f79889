#pragma once
// Turns an encoded sound file (WAV, FLAC, Ogg Vorbis, MP3 where libsndfile has it) into a clip.
// Damaged input never crashes: the decoder answers no clip and logs why.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace zen {

/// What a streamed decode found: the rate, the channels and the frames it delivered.
struct AudioStreamFacts {
    int frequency = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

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
    /// Interleaved samples, a few thousand frames at a time.
    using ChunkSink = std::function<void(std::span<const float>)>;
    /// Decodes a whole file without holding it or its samples: `sink` gets the samples in order,
    /// read from the file in place (an Ogg file, whose page chain is checked first, is read whole).
    /// The same checks as DecodeFile; none (with an error line) when the file is missing,
    /// unreadable, damaged or cut short, which may only show after some chunks were delivered.
    static std::optional<AudioStreamFacts> StreamFile(const std::filesystem::path& path, const ChunkSink& sink);
};

}  // namespace zen
