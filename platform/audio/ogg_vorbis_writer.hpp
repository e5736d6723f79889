#pragma once
// Writes sound to an Ogg Vorbis file as it comes, piece by piece: the samples go straight into the
// encoder's own buffer, so a song is never held whole for it. Samples beyond -1..1 are clipped and
// samples that are not finite become silence. The encoder is the fastest build this processor runs
// (VorbisPacketEncoder::Create) unless the portable one is asked for.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace zen {

class OggVorbisWriter {
public:
    enum class EncoderBuild { Fastest, Portable };
    explicit OggVorbisWriter(EncoderBuild build = EncoderBuild::Fastest);
    /// A file opened and not finished is closed and removed: it would hold no whole stream.
    ~OggVorbisWriter();
    OggVorbisWriter(const OggVorbisWriter&) = delete;
    OggVorbisWriter& operator=(const OggVorbisWriter&) = delete;

    /// Creates `file` for `channels` at `sampleRate`, variable bit rate at `quality` 0..1; false,
    /// with the reason, when the file cannot be created or the encoder does not take the format.
    bool Open(const std::filesystem::path& file, int channels, int sampleRate, double quality,
              std::string* reason = nullptr);
    /// Encodes interleaved samples (whole frames of the channels opened with).
    bool Write(std::span<const float> interleaved, std::string* reason = nullptr);
    /// Ends the stream and closes the file; false, with the reason, when anything failed to write.
    bool Finish(std::string* reason = nullptr);

private:
    struct Encoder;
    void Encode(int frames);
    bool Failed(std::string* reason);
    // Drops the encoder and removes the unfinished file (a regular file only).
    void Abandon();
    bool fast_;
    std::unique_ptr<Encoder> e_;
};

}  // namespace zen
