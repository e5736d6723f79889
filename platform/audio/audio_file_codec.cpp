#include "platform/audio/audio_file_codec.hpp"

#include <sndfile.h>


namespace zen {

std::optional<AudioFileFacts> AudioFileCodec::Probe(const std::filesystem::path& file, std::string* reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (reason) *reason = "not a regular file";
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
    if (!snd) {
        if (reason) *reason = std::string("not a sound file this game can read (") + sf_strerror(nullptr) + ")";
        return std::nullopt;
    }
    AudioFileFacts facts;
    facts.frames = info.frames;
    facts.sampleRate = info.samplerate;
    facts.channels = info.channels;
    const int type = info.format & SF_FORMAT_TYPEMASK, sub = info.format & SF_FORMAT_SUBMASK;
    facts.oggVorbis = type == SF_FORMAT_OGG && sub == SF_FORMAT_VORBIS;
    // FLAC reports its sample width as an integer subtype, but it is compressed all the same.
    facts.uncompressed = type != SF_FORMAT_FLAC && type != SF_FORMAT_OGG && type != SF_FORMAT_MPEG &&
                         (sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16 ||
                          sub == SF_FORMAT_PCM_24 || sub == SF_FORMAT_PCM_32 || sub == SF_FORMAT_FLOAT ||
                          sub == SF_FORMAT_DOUBLE);
    sf_close(snd);
    if (facts.sampleRate <= 0 || facts.channels <= 0) {
        if (reason) *reason = "the file names no sample rate or channels";
        return std::nullopt;
    }
    return facts;
}

}  // namespace zen
