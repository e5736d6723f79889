#pragma once
// Turns planar samples into Vorbis packets (the Ogg pages around them are the caller's). Two builds of
// the same encoder sit behind this: the system's library, and a copy built for processors with AVX2
// and FMA, which encodes the same stream about a quarter faster; `Create` picks the fastest one this
// processor runs.
#include <ogg/ogg.h>

#include <functional>
#include <memory>
#include <string>

namespace zen {

class VorbisPacketEncoder {
public:
    using PacketSink = std::function<void(ogg_packet&)>;

    virtual ~VorbisPacketEncoder() = default;

    /// The fastest encoder this processor can run.
    static std::unique_ptr<VorbisPacketEncoder> Create();
    /// The system's library.
    static std::unique_ptr<VorbisPacketEncoder> CreatePortable();
    /// The copy built for AVX2 and FMA; null when it was not built or this processor lacks either.
    static std::unique_ptr<VorbisPacketEncoder> CreateFast();

    /// Sets up variable bit rate at `quality` 0..1 and hands the three header packets to `sink`;
    /// false when the encoder does not take the format.
    virtual bool Start(int channels, int sampleRate, float quality, const std::string& encoderTag,
                       const PacketSink& sink) = 0;
    /// Room for `frames` frames, one plane per channel; `Wrote` says how many were filled.
    virtual float** Buffer(int frames) = 0;
    /// Encodes what the last `Buffer` was filled with (0 frames: the end of the stream) and hands every
    /// packet that is ready to `sink`.
    virtual void Wrote(int frames, const PacketSink& sink) = 0;
    /// Which build this is, for logs and benches: "portable" or "avx2".
    virtual const char* Build() const = 0;
};

// The two builds' factories; each is defined by one compilation of libvorbis_packet_encoder.cpp.
std::unique_ptr<VorbisPacketEncoder> MakePortableVorbisEncoder();
std::unique_ptr<VorbisPacketEncoder> MakeFastVorbisEncoder();

}  // namespace zen
