#include "platform/audio/mixer_voice.hpp"

#include <samplerate.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.hpp"

namespace zen {
namespace {
constexpr int kInputChunk = 1024;
// Clip frames per device frame the resampler takes at most (its own limit is 256).
constexpr double kMaxResamplerStep = 128;
// Frames over which gain changes, fade-outs after a pause or stop and fade-ins after a resume
// are spread: 5 ms, short enough not to blur a beat, long enough not to click.
constexpr int kRampFrames = 240;
}

MixerVoice::MixerVoice(int deviceRate) : deviceRate_(deviceRate) {
    input_.resize(std::size_t(kInputChunk) * 2);
}

MixerVoice::~MixerVoice() {
    if (src_) src_delete(src_);
}

void MixerVoice::Reset() {
    clip_.reset();
    state = VoiceState::Stopped;
    volume = 1.f;
    pitch = 1.f;
    loop = false;
    clockLocked = false;
    timeScale = 1.f;
    nudge = 0;
    position = 0;
    pendingStart_.reset();
    pendingSeek_ = false;
    resamplerPrimed_ = false;
    appliedGain_ = -1.f;
    wasSounding_ = false;
    fadeIn_ = false;
    historyCount_ = 0;
}

void MixerVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    wasSounding_ = false;  // the old clip's tail cannot be played from the new one
    state = VoiceState::Stopped;
    pendingStart_.reset();
    position = 0;
    resamplerPrimed_ = false;
}

void MixerVoice::StartNow() {
    if (!clip_) return;
    pendingStart_.reset();
    fadeIn_ = false;
    state = VoiceState::Playing;
    pendingSeek_ = true;
}

void MixerVoice::StartAt(const VoiceAnchor& anchor, bool fadeIn) {
    if (!clip_) return;
    // Refreshing a pending start keeps its fade-in.
    fadeIn_ = fadeIn || (state == VoiceState::Scheduled && fadeIn_);
    pendingStart_ = anchor;
    state = VoiceState::Scheduled;
}

void MixerVoice::Realign(const VoiceAnchor& anchor) {
    if (state == VoiceState::Playing || state == VoiceState::Scheduled) StartAt(anchor, true);
}

void MixerVoice::Stop() {
    state = VoiceState::Stopped;
    pendingStart_.reset();
    position = 0;
    nudge = 0;
}

void MixerVoice::Pause() {
    if (state == VoiceState::Playing || state == VoiceState::Scheduled) {
        state = VoiceState::Paused;
        pendingStart_.reset();
    }
}

void MixerVoice::Resume() {
    if (state == VoiceState::Paused) {
        StartNow();
        fadeIn_ = true;
    }
}

void MixerVoice::Seek(double clipFrame) {
    position = std::max(0.0, clipFrame);
    pendingSeek_ = true;
}

double MixerVoice::Step() const {
    if (!clip_) return 0;
    double rate = double(pitch) * (clockLocked ? double(timeScale) : 1.0);
    return double(clip_->frequency()) * rate * (1.0 + nudge) / double(deviceRate_);
}

double MixerVoice::WrappedFrame(double unwrapped) const {
    if (!clip_ || clip_->samples() <= 0) return 0;
    double n = double(clip_->samples());
    if (loop) {
        double w = std::fmod(unwrapped, n);
        return w < 0 ? w + n : w;
    }
    return std::clamp(unwrapped, 0.0, n);
}

void MixerVoice::RenderAdd(float* mix, int frames, std::int64_t deviceFrame) {
    const bool frozen = clockLocked && timeScale <= 0.f;
    if (!clip_ || clip_->samples() <= 0 || state == VoiceState::Stopped || state == VoiceState::Paused ||
        (frozen && state == VoiceState::Playing)) {
        RenderFadeOut(mix, frames, deviceFrame);
        return;
    }
    int offset = 0;
    if (state == VoiceState::Scheduled) {
        const VoiceAnchor a = *pendingStart_;
        double c = a.clipFrame + (double(deviceFrame) - a.deviceFrame) * a.step;
        if (c < 0) {
            // The anchor's clip frame 0 lies ahead: start on the first device frame at or after it.
            double wait = a.step > 0 ? std::ceil(-c / a.step - 1e-9) : double(frames);
            if (wait >= frames) {
                RenderFadeOut(mix, frames, deviceFrame);  // a voice moved into the future goes quiet
                return;
            }
            offset = int(wait);
            c += offset * a.step;
        }
        // A jump of a sounding voice crossfades: the old signal plays on, fading out, under the
        // new one fading in.
        if (wasSounding_) RenderTail(mix, frames);
        Record(deviceFrame, offset, position, 0, false);
        position = std::max(0.0, c);
        pendingStart_.reset();
        state = VoiceState::Playing;
        pendingSeek_ = true;
        lastAlignFrame_ = deviceFrame + offset;
    }
    std::int64_t start = deviceFrame + offset;
    int want = frames - offset;
    if (frozen) {
        // The game clock is frozen: so is the music, silent at its current position.
        Record(start, want, position, 0, false);
        return;
    }
    if (!loop && position >= double(clip_->samples())) {
        state = VoiceState::Stopped;
        position = 0;
        Record(start, want, 0, 0, false);
        return;
    }
    if (pendingSeek_) {
        // The resampler restarts from a whole clip frame; the fraction dropped is under 1/rate.
        position = std::floor(position);
        resamplerPrimed_ = false;
        pendingSeek_ = false;
    }
    if (scratch_.size() < std::size_t(want) * 2) scratch_.resize(std::size_t(want) * 2);
    double step = Step();
    double before = position;
    int made = Produce(scratch_.data(), want);

    if (fadeIn_) appliedGain_ = 0.f;
    fadeIn_ = false;
    MixScaled(mix + std::size_t(offset) * 2, made, std::clamp(volume, 0.f, 1.f));
    Record(start, made, before, step, true);
    wasSounding_ = made == want;
    soundingPosition_ = position;
    if (made < want) {
        // A one-shot clip ran out inside this block.
        state = VoiceState::Stopped;
        position = 0;
        Record(start + made, want - made, 0, 0, false);
    }
}

void MixerVoice::MixScaled(float* out, int frames, float target) {
    // Gain moves linearly to the target over kRampFrames frames, then holds.
    const float g0 = appliedGain_ < 0 ? target : appliedGain_;
    const float dg = (target - g0) / float(kRampFrames);
    for (int i = 0; i < frames; ++i) {
        float g = i < kRampFrames ? g0 + dg * float(i + 1) : target;
        out[2 * i] += scratch_[2 * std::size_t(i)] * g;
        out[2 * i + 1] += scratch_[2 * std::size_t(i) + 1] * g;
    }
    appliedGain_ = frames >= kRampFrames ? target : g0 + dg * float(frames);
}

void MixerVoice::RenderFadeOut(float* mix, int frames, std::int64_t deviceFrame) {
    if (wasSounding_) RenderTail(mix, frames);
    Record(deviceFrame, frames, position, 0, false);
}

void MixerVoice::RenderTail(float* mix, int frames) {
    wasSounding_ = false;
    if (!clip_ || clip_->samples() <= 0) return;
    // Play on from where the sound stopped, fading out; the playhead itself stays put. The
    // resampler still stands where the last sounding block left it, so the tail continues it.
    int tail = std::min(frames, kRampFrames);
    if (scratch_.size() < std::size_t(tail) * 2) scratch_.resize(std::size_t(tail) * 2);
    const double keep = position;
    const float keepScale = timeScale;
    position = soundingPosition_;
    timeScale = keepScale > 0.f ? keepScale : 1.f;
    tail = Produce(scratch_.data(), tail);
    float g0 = appliedGain_ < 0 ? std::clamp(volume, 0.f, 1.f) : appliedGain_;
    for (int i = 0; i < tail; ++i) {
        float g = g0 * float(tail - i) / float(tail + 1);
        mix[2 * i] += scratch_[2 * std::size_t(i)] * g;
        mix[2 * i + 1] += scratch_[2 * std::size_t(i) + 1] * g;
    }
    position = keep;
    timeScale = keepScale;
    resamplerPrimed_ = false;  // the resampler ran past the playhead; restart it there
    pendingSeek_ = true;
    appliedGain_ = -1.f;  // a fresh start begins at full gain; a resume or a jump fades in by itself
}

int MixerVoice::Produce(float* out, int frames) {
    bool direct = !clockLocked && pitch == 1.f && nudge == 0 && clip_->frequency() == deviceRate_ &&
                  position == std::floor(position);
    if (direct) {
        resamplerPrimed_ = false;
        return ProduceDirect(out, frames);
    }
    return ProduceResampled(out, frames, Step());
}

int MixerVoice::ProduceDirect(float* out, int frames) {
    const std::int64_t n = clip_->samples();
    auto pos = std::int64_t(position);
    int made = 0;
    while (made < frames) {
        std::int64_t at = loop ? pos % n : pos;
        if (at >= n) break;
        int run = int(std::min<std::int64_t>(frames - made, n - at));
        FillInput(at, run, out + std::size_t(made) * 2);
        made += run;
        pos += run;
    }
    position = double(pos);
    return made;
}

void MixerVoice::EnsureResampler(bool sinc) {
    if (src_ && srcSinc_ == sinc) return;
    if (src_) src_delete(src_);
    int err = 0;
    // The band-limited converter for music; effects take the cheap linear one.
    src_ = src_new(sinc ? SRC_SINC_FASTEST : SRC_LINEAR, 2, &err);
    srcSinc_ = sinc;
    resamplerPrimed_ = false;
    if (!src_) LogError(std::string("Resampler could not be created: ") + src_strerror(err));
}

void MixerVoice::ResetResampler() {
    if (src_) src_reset(src_);
    feed_ = std::int64_t(position);
    inputEnded_ = false;
    resamplerPrimed_ = true;
}

int MixerVoice::ProduceResampled(float* out, int frames, double step) {
    EnsureResampler(clockLocked && !fastResampling);
    if (!src_ || step <= 0) return 0;
    // The resampler converts at most kMaxResamplerStep clip frames into one device frame; faster
    // than that it is fed every stride-th clip frame (nobody listens to the finer detail of a
    // song played a hundred times too fast, but its place in time must stay right).
    const int stride = std::max(1, int(std::ceil(step / kMaxResamplerStep)));
    if (stride != stride_) {
        stride_ = stride;
        resamplerPrimed_ = false;
    }
    if (!resamplerPrimed_) ResetResampler();
    const double ratio = double(stride) / step;
    src_set_ratio(src_, ratio);
    const std::int64_t n = clip_->samples();
    int made = 0;
    int idle = 0;
    while (made < frames) {
        // Input frames (each `stride` clip frames apart) up to the clip's end or its loop point.
        const std::int64_t left = loop ? n - feed_ % n : n - feed_;
        const int avail = int(std::clamp<std::int64_t>((left + stride - 1) / stride, 0, kInputChunk));
        FillInput(feed_, avail, input_.data(), stride);
        SRC_DATA d{};
        d.data_in = input_.data();
        d.input_frames = avail;
        d.data_out = out + std::size_t(made) * 2;
        d.output_frames = frames - made;
        d.src_ratio = ratio;
        d.end_of_input = (!loop && feed_ + std::int64_t(avail) * stride >= n) ? 1 : 0;
        if (int err = src_process(src_, &d); err != 0) {
            LogError(std::string("Resampling failed: ") + src_strerror(err));
            break;
        }
        feed_ += d.input_frames_used * stride;
        made += int(d.output_frames_gen);
        if (d.output_frames_gen == 0 && d.input_frames_used == 0) {
            if (d.end_of_input) break;  // the tail after the last input frame is out
            if (++idle > 4) break;
        }
    }
    position += made * step;
    return made;
}

void MixerVoice::FillInput(std::int64_t from, int frames, float* stereo, int stride) const {
    const std::int64_t n = clip_->samples();
    const int ch = clip_->channels();
    const float* data = clip_->data();
    std::int64_t at = loop ? from % n : from;
    for (int i = 0; i < frames; ++i, at += stride) {
        if (at >= n) at = loop ? at % n : n - 1;
        const float* f = data + at * ch;
        stereo[2 * i] = f[0];
        stereo[2 * i + 1] = ch > 1 ? f[1] : f[0];
    }
}

void MixerVoice::Record(std::int64_t deviceFrame, std::int64_t frames, double clipFrame, double step,
                        bool audible) {
    if (frames <= 0) return;
    if (historyCount_ > 0) {
        VoiceSegment& last = history_[std::size_t((historyHead_ + kHistory - 1) % kHistory)];
        double lastEnd = last.clipFrame + double(last.frames) * last.step;
        if (last.audible == audible && last.deviceFrame + last.frames == deviceFrame && last.step == step &&
            std::fabs(lastEnd - clipFrame) < 1e-6) {
            last.frames += frames;
            return;
        }
    }
    history_[std::size_t(historyHead_)] = VoiceSegment{deviceFrame, frames, clipFrame, step, audible};
    historyHead_ = (historyHead_ + 1) % kHistory;
    historyCount_ = std::min(historyCount_ + 1, kHistory);
}

std::optional<MixerVoice::HistoryPoint> MixerVoice::PositionAt(double deviceFrame) const {
    if (historyCount_ == 0) return std::nullopt;
    for (int i = 0; i < historyCount_; ++i) {
        const VoiceSegment& s = history_[std::size_t((historyHead_ + kHistory - 1 - i) % kHistory)];
        double from = double(s.deviceFrame);
        if (deviceFrame >= from) {
            double into = deviceFrame - from;
            if (i == 0 && into > double(s.frames)) into = double(s.frames);  // not rendered yet
            if (into <= double(s.frames)) return HistoryPoint{s.clipFrame + into * s.step, s.audible};
            return std::nullopt;  // falls in a gap, which Record never leaves
        }
    }
    return std::nullopt;
}

}  // namespace zen
