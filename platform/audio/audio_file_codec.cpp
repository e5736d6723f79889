#include "platform/audio/audio_file_codec.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    facts.oggVorbis = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG &&
                      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
    sf_close(snd);
    if (facts.sampleRate <= 0 || facts.channels <= 0) {
        if (reason) *reason = "the file names no sample rate or channels";
        return std::nullopt;
    }
    return facts;
}

bool AudioFileCodec::WriteOggVorbis(const std::filesystem::path& file, std::span<const float> interleaved,
                                    int channels, int sampleRate, double quality, std::string* reason,
                                    const std::function<void(double)>& progress) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* snd = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!snd) {
        if (reason) *reason = std::string("cannot write ") + file.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    double q = std::clamp(quality, 0.0, 1.0);
    sf_command(snd, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
    std::vector<float> block;
    const sf_count_t chunk = 1024;
    bool ok = true;
    for (sf_count_t at = 0; at < frames && ok; at += chunk) {
        const sf_count_t n = std::min(chunk, frames - at);
        block.assign(interleaved.begin() + at * channels, interleaved.begin() + (at + n) * channels);
        for (auto& s : block) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        ok = sf_writef_float(snd, block.data(), n) == n;
        if (progress && (at / chunk) % 64 == 0) progress(double(at + n) / frames);
    }
    if (!ok && reason) *reason = std::string("writing ") + file.string() + " failed: " + sf_strerror(snd);
    ok = sf_close(snd) == 0 && ok;
    return ok;
}

}  // namespace zen
