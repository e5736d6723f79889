// Encodes a stereo float buffer as Ogg Vorbis (music) or 16-bit PCM WAV (short effects).
#pragma once

#include <cstdint>
#include <string>

#include "tools/songgen/fluid_renderer.hpp"

namespace zen::tools {

class AudioFileWriter {
public:
    // Vorbis VBR at `quality` (-0.1 .. 1). The stream serial number is fixed by `serial`, so the same
    // samples always give the same bytes. Throws std::runtime_error if the encoder refuses the setup.
    static std::string EncodeOgg(const StereoBuffer& buffer, float quality, std::uint32_t serial);
    static std::string EncodeWav(const StereoBuffer& buffer);
};

}  // namespace zen::tools
