/*
 * Streams interleaved float samples into a WAV file through libsndfile. The handle file_ doubles
 * as the open flag: Open sets it, Write does nothing without it and Close clears it.
 */
#include "platform/audio/wav_recorder.hpp"

#include <sndfile.h>

#include "platform/core/log.hpp"

namespace zen {

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path, int sampleRate, int channels) {
    Close();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    file_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file_) {
        LogError("Cannot record audio to " + path + ": " + sf_strerror(nullptr));
        return false;
    }
    path_ = path;
    channels_ = channels;
    failed_ = false;
    return true;
}

void WavRecorder::Write(const float* interleaved, int frames) {
    if (!file_ || frames <= 0) return;
    // The count is in frames, not samples, so a smaller result means lost audio. failed_ limits
    // this to one log line per opened file; later writes are still attempted.
    if (sf_writef_float(file_, interleaved, frames) != frames && !failed_) {
        failed_ = true;
        LogError("Audio recording to " + path_ + " is incomplete: " + sf_strerror(file_));
    }
}

void WavRecorder::Close() {
    if (file_) {
        sf_close(file_);
        file_ = nullptr;
    }
}

}  // namespace zen
