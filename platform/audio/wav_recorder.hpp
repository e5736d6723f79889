#pragma once
// Writes float stereo frames to a WAV file as they are played.
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace zen {

class WavRecorder {
public:
    WavRecorder() = default;
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    /// False (with a log line) when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels);
    void Write(const float* interleaved, int frames);
    void Close();
    bool isOpen() const { return file_ != nullptr; }

private:
    SNDFILE* file_ = nullptr;
    std::string path_;
    int channels_ = 0;
    bool failed_ = false;
};

}  // namespace zen
