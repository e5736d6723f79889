#include "platform/audio/vorbis_packet_encoder.hpp"

namespace zen {

std::unique_ptr<VorbisPacketEncoder> VorbisPacketEncoder::Create() {
    if (auto fast = CreateFast()) return fast;
    return CreatePortable();
}

std::unique_ptr<VorbisPacketEncoder> VorbisPacketEncoder::CreatePortable() { return MakePortableVorbisEncoder(); }

std::unique_ptr<VorbisPacketEncoder> VorbisPacketEncoder::CreateFast() {
#if defined(ZEN_HAS_FAST_VORBIS) && (defined(__x86_64__) || defined(__i386__))
    // The copy is compiled for AVX2 and FMA and runs on nothing less (the check includes the system's
    // support for the wider registers).
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return MakeFastVorbisEncoder();
#endif
    return nullptr;
}

}  // namespace zen
