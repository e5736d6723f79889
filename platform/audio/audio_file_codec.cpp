/*
 * Reads a sound file's frame count, rate, channels and whether it is Ogg Vorbis by opening it with
 * libsndfile, without decoding samples.
 */
#include "platform/audio/audio_file_codec.hpp"

#include <sndfile.h>


namespace zen {

std::optional<AudioFileFacts> AudioFileCodec::Probe(const std::filesystem::path& file, std::string* reason) {
    std::error_code ec;
    // Turns away directories and FIFOs before the open, which could block on a FIFO; the error
    // code keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (reason) *reason = "not a regular file";
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
    if (!snd) {
        // With no handle after a failed open, sf_strerror takes null.
        if (reason) *reason = std::string("not a sound file this game can read (") + sf_strerror(nullptr) + ")";
        return std::nullopt;
    }
    AudioFileFacts facts;
    facts.frames = info.frames;
    facts.sampleRate = info.samplerate;
    facts.channels = info.channels;
    facts.oggVorbis = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG &&
                      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
    sf_close(snd);
    if (facts.sampleRate <= 0 || facts.channels <= 0) {
        if (reason) *reason = "the file names no sample rate or channels";
        return std::nullopt;
    }
    return facts;
}

}  // namespace zen
