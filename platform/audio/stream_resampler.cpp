/*
 * Converts interleaved audio between sample rates with libsamplerate, as a stream. Write cleans
 * the input and passes it in blocks to Run, which calls the converter until the block is used up
 * and hands each piece of output to the sink. Finish drains the converter's tail through the same
 * Run, then trims or pads so that the total matches the input length. The frame counts in State
 * span these calls and decide that final length, so Open comes first and Finish last.
 */
#include "platform/audio/stream_resampler.hpp"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zen {
namespace {

constexpr long kBlockFrames = 4096;  // input frames per conversion step

}  // namespace

struct StreamResampler::State {
    SRC_STATE* src = nullptr;
    int channels = 0;
    int fromRate = 0, toRate = 0;
    double ratio = 1;
    std::int64_t in = 0, out = 0;
    std::vector<float> input, output;
    long outputFrames = 0;

    ~State() {
        if (src) src_delete(src);
    }
};

StreamResampler::StreamResampler() = default;
StreamResampler::~StreamResampler() = default;

std::int64_t StreamResampler::framesIn() const { return s_ ? s_->in : 0; }
std::int64_t StreamResampler::framesOut() const { return s_ ? s_->out : 0; }

bool StreamResampler::Open(int channels, int fromRate, int toRate, std::string* reason) {
    // The previous conversion and its counts are dropped even if the new format is then refused.
    s_.reset();
    // A source rate of zero or less gives ratio 0, which src_is_valid_ratio rejects, so there is
    // no division by zero.
    const double ratio = fromRate > 0 ? double(toRate) / fromRate : 0;
    if (channels <= 0 || toRate <= 0 || !src_is_valid_ratio(ratio)) {
        if (reason) *reason = "cannot convert " + std::to_string(fromRate) + " Hz to " + std::to_string(toRate) + " Hz";
        return false;
    }
    auto s = std::make_unique<State>();
    int err = 0;
    // The fastest band-limited converter passes 80 % of the new half rate (19.2 kHz at 48 kHz), above
    // what the stored music's encoder keeps anyway.
    s->src = src_new(SRC_SINC_FASTEST, channels, &err);
    if (!s->src) {
        if (reason) *reason = std::string("cannot set up the sample rate converter: ") + src_strerror(err);
        return false;
    }
    s->channels = channels;
    s->fromRate = fromRate;
    s->toRate = toRate;
    s->ratio = ratio;
    s->input.resize(std::size_t(kBlockFrames) * channels);
    // Sized so that one block's output normally fits in one pass: 44100 to 48000 Hz gives
    // ceil(4458.23) + 64 = 4523 frames. Run copes if more is waiting.
    s->outputFrames = long(std::ceil(kBlockFrames * ratio)) + 64;
    s->output.resize(std::size_t(s->outputFrames) * channels);
    s_ = std::move(s);
    return true;
}

bool StreamResampler::Write(std::span<const float> interleaved, const Sink& sink, std::string* reason) {
    if (!s_) {
        if (reason) *reason = "the sample rate converter is not open";
        return false;
    }
    const std::size_t ch = std::size_t(s_->channels);
    const std::size_t frames = interleaved.size() / ch;
    for (std::size_t at = 0; at < frames; at += kBlockFrames) {
        const std::size_t n = std::min<std::size_t>(kBlockFrames, frames - at);
        const float* from = interleaved.data() + at * ch;
        // The converter's filter mixes neighbouring samples, so one NaN would spread over many
        // output frames.
        std::transform(from, from + n * ch, s_->input.begin(), [](float v) { return std::isfinite(v) ? v : 0.0f; });
        s_->in += std::int64_t(n);
        if (!Run(s_->input.data(), long(n), false, sink, reason)) return false;
    }
    return true;
}

bool StreamResampler::Finish(const Sink& sink, std::string* reason) {
    if (!s_) {
        if (reason) *reason = "the sample rate converter is not open";
        return false;
    }
    // No new frames go in; the pointer is just a valid address for the call that signals the end
    // of input.
    if (!Run(s_->input.data(), 0, true, sink, reason)) return false;
    // The converter's tail can end a frame or two short of the exact length: silence makes it up.
    const std::int64_t target = std::llround(double(s_->in) * s_->toRate / s_->fromRate);
    // For 1000 frames from 44100 to 48000 Hz the target is round(1088.44) = 1088; if the converter
    // gave 1086, two silent frames follow. Each piece is limited to what the output buffer holds.
    while (s_->out < target) {
        const long n = long(std::min<std::int64_t>(s_->outputFrames, target - s_->out));
        std::fill_n(s_->output.begin(), std::size_t(n) * s_->channels, 0.0f);
        s_->out += n;
        if (!sink(std::span<const float>(s_->output.data(), std::size_t(n) * s_->channels))) return false;
    }
    return true;
}

bool StreamResampler::Run(const float* in, long frames, bool last, const Sink& sink, std::string* reason) {
    // The exact length is known only once all the input is counted, so earlier calls run without a
    // limit.
    const std::int64_t target = last ? std::llround(double(s_->in) * s_->toRate / s_->fromRate) : INT64_MAX;
    for (;;) {
        SRC_DATA d{};
        d.data_in = in;
        d.input_frames = frames;
        d.data_out = s_->output.data();
        d.output_frames = s_->outputFrames;
        d.src_ratio = s_->ratio;
        d.end_of_input = last ? 1 : 0;
        if (const int err = src_process(s_->src, &d); err != 0) {
            if (reason) *reason = std::string("sample rate conversion failed: ") + src_strerror(err);
            return false;
        }
        in += std::size_t(d.input_frames_used) * s_->channels;
        frames -= d.input_frames_used;
        // Output past the target is discarded: with a target of 1088, 1085 frames out and 5
        // generated, 3 are handed on. Generation still continues until the converter is empty.
        const long made = long(std::min<std::int64_t>(d.output_frames_gen, std::max<std::int64_t>(0, target - s_->out)));
        if (made > 0) {
            // Counted before the sink runs, so framesOut includes a piece the sink refuses. A
            // refusal returns false without setting reason.
            s_->out += made;
            if (!sink(std::span<const float>(s_->output.data(), std::size_t(made) * s_->channels))) return false;
        }
        // Until the input is used up; a full output buffer may leave more to collect, and at the
        // end the converter gives its tail until it has nothing more.
        const bool full = d.output_frames_gen == d.output_frames;
        // Before the end, a full output buffer forces another pass even with no input left; that
        // pass yields nothing and returns here.
        if (last ? d.output_frames_gen == 0 && frames == 0 : frames == 0 && !full) return true;
        // Without this check, a call that neither takes input nor gives output would repeat
        // forever.
        if (d.output_frames_gen == 0 && d.input_frames_used == 0 && !last) {
            if (reason) *reason = "the sample rate converter stopped taking input";
            return false;
        }
    }
}

}  // namespace zen
