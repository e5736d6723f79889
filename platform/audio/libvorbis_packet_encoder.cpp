// The encoder on libvorbis. This file is compiled twice: here against the system's library, and by
// third_party/vorbis against the copy built for AVX2 and FMA, whose names all carry a prefix (there
// ZEN_VORBIS_FACTORY names the factory and ZEN_VORBIS_BUILD the build). Each compilation keeps its
// own encoder state, laid out by its own headers; only libogg's packet crosses between them.
#include "platform/audio/vorbis_packet_encoder.hpp"

#include <vorbis/vorbisenc.h>

#ifndef ZEN_VORBIS_FACTORY
#define ZEN_VORBIS_FACTORY MakePortableVorbisEncoder
#define ZEN_VORBIS_BUILD "portable"
#endif

namespace zen {
namespace {

class LibVorbisEncoder final : public VorbisPacketEncoder {
public:
    LibVorbisEncoder() { vorbis_info_init(&vi_); }
    ~LibVorbisEncoder() override {
        if (started_) {
            vorbis_block_clear(&vb_);
            vorbis_dsp_clear(&vd_);
            vorbis_comment_clear(&vc_);
        }
        vorbis_info_clear(&vi_);
    }

    bool Start(int channels, int sampleRate, float quality, const std::string& encoderTag,
               const PacketSink& sink) override {
        if (started_ || vorbis_encode_init_vbr(&vi_, channels, sampleRate, quality) != 0) return false;
        started_ = true;
        vorbis_comment_init(&vc_);
        vorbis_comment_add_tag(&vc_, "ENCODER", encoderTag.c_str());
        vorbis_analysis_init(&vd_, &vi_);
        vorbis_block_init(&vd_, &vb_);
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd_, &vc_, &header, &comments, &codebooks);
        sink(header);
        sink(comments);
        sink(codebooks);
        return true;
    }

    float** Buffer(int frames) override { return vorbis_analysis_buffer(&vd_, frames); }

    void Wrote(int frames, const PacketSink& sink) override {
        vorbis_analysis_wrote(&vd_, frames);
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd_, &vb_) == 1) {
            vorbis_analysis(&vb_, nullptr);
            vorbis_bitrate_addblock(&vb_);
            while (vorbis_bitrate_flushpacket(&vd_, &op)) sink(op);
        }
    }

    const char* Build() const override { return ZEN_VORBIS_BUILD; }

private:
    bool started_ = false;
    vorbis_info vi_;
    vorbis_comment vc_;
    vorbis_dsp_state vd_;
    vorbis_block vb_;
};

}  // namespace

std::unique_ptr<VorbisPacketEncoder> ZEN_VORBIS_FACTORY() { return std::make_unique<LibVorbisEncoder>(); }

}  // namespace zen
