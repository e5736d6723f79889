#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

// Clock loop. The device's own clock error is measured from how far the speaker moves against
// unscaled game time (kRateWindow seconds, each frame's share limited to kMaxNudge so a skip is
// not taken for a rate) and followed by the rate at once. What is left is closed by a PI loop:
// nudge = -(kP * error + kI * integral of error), error in seconds of game time, the proportional
// part never faster than kMaxCatchUp so the correction stays inaudible. The integral survives
// pauses, seeks and restarts: the device clock does not change with them.
constexpr double kRateWindow = 4.0;
constexpr double kP = 4.0;
constexpr double kI = 4.0;
constexpr double kMaxCatchUp = 0.005;
// Beyond this error (seconds) the voice is realigned, with a crossfade, instead of nudged: a
// stalled or skipping device leaves more than the catch-up closes in two seconds. Below it the
// rate alone follows, so steady drift never makes the music jump.
constexpr double kRealignError = 0.010;

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices) : rate_(sampleRate) {
    slots_.resize(std::size_t(std::max(1, maxVoices)));
    for (auto& s : slots_) s.voice = std::make_unique<MixerVoice>(rate_);
    ring_.assign(std::size_t(kOutputRing), 0.f);
}

AudioMixer::~AudioMixer() = default;

AudioMixer::Slot* AudioMixer::Find(VoiceId id) {
    if (!id || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return (s.used && s.generation == id.generation) ? &s : nullptr;
}

double AudioMixer::SkewNudge(const Sync& sync) const {
    double device = 0;
    if (rateSeconds_ > 0.05) device = double(rate_) * rateSeconds_ / rateFrames_ - 1.0;
    return std::clamp(device - kI * sync.integral, -kMaxNudge, kMaxNudge);
}

void AudioMixer::MeasureDeviceRate(double speakerFrame, double unscaledDt) {
    // Only once the speaker has started: before that it stands still whatever the clock does.
    if (lastSpeakerFrame_ > 0 && unscaledDt > 0) {
        const double nominal = unscaledDt * double(rate_);
        const double moved = std::clamp(speakerFrame - lastSpeakerFrame_, nominal * (1 - kMaxNudge),
                                        nominal * (1 + kMaxNudge));
        const double keep = std::exp(-unscaledDt / kRateWindow);
        rateFrames_ = rateFrames_ * keep + moved;
        rateSeconds_ = rateSeconds_ * keep + unscaledDt;
    }
    lastSpeakerFrame_ = speakerFrame;
}

const AudioMixer::Slot* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.used) {
            s.used = true;
            s.voice->Reset();
            s.sync = Sync{};
            return VoiceId{i, s.generation};
        }
    }
    return VoiceId{};
}

void AudioMixer::DestroyVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) {
        s->voice->Reset();
        s->used = false;
        // A new generation makes every copy of the old id stale.
        if (++s->generation == 0) s->generation = 1;
    }
}

void AudioMixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) {
        s->voice->SetClip(std::move(clip));
        s->sync.expected = 0;
        s->sync.waitingForStart = false;
    }
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) s->voice->volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

float AudioMixer::volume(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s ? s->voice->volume : 0.f;
}

void AudioMixer::SetPitch(VoiceId id, float pitch, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s) return;
    // The expectation runs at the old rate up to now and at the new one from here on.
    Advance(*s, now);
    s->voice->pitch = std::isnan(pitch) ? 1.f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioMixer::pitch(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s ? s->voice->pitch : 1.f;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) s->voice->loop = loop;
}

bool AudioMixer::loop(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s && s->voice->loop;
}

void AudioMixer::SetClockLocked(VoiceId id, bool locked) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) {
        s->voice->clockLocked = locked;
        s->voice->nudge = 0;
        s->sync.integral = 0;
        s->voice->timeScale = 1.f;
    }
}

void AudioMixer::Advance(Slot& s, const MixerClock& now) {
    MixerVoice& v = *s.voice;
    Sync& y = s.sync;
    if (y.waitingForStart) {
        y.expected = (now.gameTime - y.startGameTime) * double(v.pitch);
        if (v.state != VoiceState::Scheduled) y.waitingForStart = false;
    } else if (v.state == VoiceState::Playing || v.state == VoiceState::Scheduled) {
        y.expected += (now.gameTime - y.lastGameTime) * double(v.pitch);
    }
    y.lastGameTime = now.gameTime;
}

VoiceAnchor AudioMixer::AnchorFor(const Slot& s, const MixerClock& now) const {
    const MixerVoice& v = *s.voice;
    double clipRate = v.clip() ? double(v.clip()->frequency()) : double(rate_);
    double scale = std::max(0.0, now.timeScale);
    // The voice plays on at its skew correction after the anchor, so the line does too.
    return VoiceAnchor{now.speakerFrame, s.sync.expected * clipRate,
                       double(v.pitch) * scale * clipRate / double(rate_) *
                           (v.clockLocked ? 1.0 + SkewNudge(s.sync) : 1.0)};
}

void AudioMixer::Play(VoiceId id, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s || !s->voice->clip()) return;
    MixerVoice& v = *s->voice;
    double from = v.state == VoiceState::Stopped ? v.position : 0.0;
    double clipRate = double(v.clip()->frequency());
    Advance(*s, now);
    s->sync.waitingForStart = false;
    s->sync.expected = from / clipRate;
    s->sync.wasFrozen = false;
    v.nudge = v.clockLocked ? SkewNudge(s->sync) : 0.0;
    v.Seek(from);
    if (v.clockLocked) {
        v.timeScale = float(now.timeScale);
        v.StartAt(AnchorFor(*s, now));
    } else {
        v.StartNow();
    }
}

void AudioMixer::PlayScheduled(VoiceId id, double gameTime, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s || !s->voice->clip()) return;
    MixerVoice& v = *s->voice;
    v.Seek(0);
    v.nudge = v.clockLocked ? SkewNudge(s->sync) : 0.0;
    v.timeScale = float(now.timeScale);
    s->sync.wasFrozen = false;
    s->sync.startGameTime = gameTime;
    s->sync.waitingForStart = true;
    v.state = VoiceState::Scheduled;  // so Advance computes the pre-start expectation
    Advance(*s, now);
    s->sync.waitingForStart = true;
    v.StartAt(AnchorFor(*s, now));
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(id)) {
        s->voice->Stop();
        s->sync.waitingForStart = false;
        s->sync.expected = 0;
    }
}

void AudioMixer::Pause(VoiceId id, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s || !s->voice->isPlayingState()) return;
    Advance(*s, now);
    s->sync.waitingForStart = false;
    MixerVoice& v = *s->voice;
    v.Pause();
    // The render head runs ahead of the speaker; the paused position is where the game clock is.
    if (v.clockLocked && v.clip()) v.position = std::max(0.0, s->sync.expected * v.clip()->frequency());
}

void AudioMixer::UnPause(VoiceId id, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s || s->voice->state != VoiceState::Paused) return;
    Advance(*s, now);
    MixerVoice& v = *s->voice;
    v.nudge = v.clockLocked ? SkewNudge(s->sync) : 0.0;
    if (v.clockLocked) {
        v.timeScale = float(now.timeScale);
        v.StartAt(AnchorFor(*s, now), true);
    } else {
        v.Resume();
    }
}

void AudioMixer::SetTime(VoiceId id, double seconds, const MixerClock& now) {
    std::lock_guard lock(mutex_);
    Slot* s = Find(id);
    if (!s || !s->voice->clip()) return;
    MixerVoice& v = *s->voice;
    double len = v.clip()->length();
    seconds = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, len);
    Advance(*s, now);
    s->sync.waitingForStart = false;
    s->sync.expected = seconds;
    v.nudge = v.clockLocked ? SkewNudge(s->sync) : 0.0;
    v.Seek(seconds * v.clip()->frequency());
    if (v.clockLocked && v.isPlayingState()) v.Realign(AnchorFor(*s, now));
}

double AudioMixer::time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    if (!s || !s->voice->clip()) return 0;
    const MixerVoice& v = *s->voice;
    double clipRate = double(v.clip()->frequency());
    if (v.clockLocked && v.isPlayingState()) {
        return v.WrappedFrame(std::max(0.0, s->sync.expected) * clipRate) / clipRate;
    }
    return v.WrappedFrame(v.position) / clipRate;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s && s->voice->isPlayingState();
}

VoiceState AudioMixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s ? s->voice->state : VoiceState::Stopped;
}

bool AudioMixer::audibleTimeUnwrapped(VoiceId id, double speakerFrame, double& seconds) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    if (!s || !s->voice->clip()) return false;
    auto p = s->voice->PositionAt(speakerFrame);
    if (!p) return false;
    seconds = p->clipFrame / double(s->voice->clip()->frequency());
    return p->audible;
}

double AudioMixer::audibleTime(VoiceId id, double speakerFrame) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    if (!s || !s->voice->clip()) return 0;
    auto p = s->voice->PositionAt(speakerFrame);
    if (!p) return 0;
    return s->voice->WrappedFrame(p->clipFrame) / double(s->voice->clip()->frequency());
}

double AudioMixer::expectedTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(id);
    return s ? s->sync.expected : 0.0;
}

void AudioMixer::Tick(const MixerClock& now, double unscaledDt) {
    std::lock_guard lock(mutex_);
    const bool frozen = now.timeScale <= 0;
    MeasureDeviceRate(now.speakerFrame, unscaledDt);
    for (Slot& s : slots_) {
        if (!s.used) continue;
        MixerVoice& v = *s.voice;
        Advance(s, now);
        if (!v.clip()) continue;
        if (v.state == VoiceState::Scheduled) {
            // Re-evaluated every frame so a changed time scale or a frozen clock moves the start.
            if (v.clockLocked) v.timeScale = float(now.timeScale);
            v.StartAt(AnchorFor(s, now));
            continue;
        }
        if (!v.clockLocked || v.state != VoiceState::Playing) continue;
        v.timeScale = float(now.timeScale);
        if (frozen) {
            s.sync.wasFrozen = true;
            continue;
        }
        if (s.sync.wasFrozen) {
            // The clock ran again: pick the music up where the game clock stands.
            s.sync.wasFrozen = false;
            v.nudge = SkewNudge(s.sync);
            v.Realign(AnchorFor(s, now));
            continue;
        }
        auto p = v.PositionAt(now.speakerFrame);
        if (!p || !p->audible || now.speakerFrame < double(v.lastAlignFrame())) continue;
        double clipRate = double(v.clip()->frequency());
        double pitchRate = double(v.pitch) * now.timeScale;
        double error = (p->clipFrame / clipRate - s.sync.expected) / pitchRate;  // > 0: audio ahead
        if (std::fabs(error) > kRealignError) {
            ++clockRealigns_;
            v.nudge = SkewNudge(s.sync);
            v.Realign(AnchorFor(s, now));
            continue;
        }
        // No wind-up: the integral stops growing at the largest correction it can make.
        s.sync.integral = std::clamp(s.sync.integral + error * unscaledDt, -kMaxNudge / kI, kMaxNudge / kI);
        double catchUp = std::clamp(kP * error, -kMaxCatchUp, kMaxCatchUp);
        v.nudge = std::clamp(SkewNudge(s.sync) - catchUp, -kMaxNudge, kMaxNudge);
    }
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    mix_.assign(std::size_t(frames) * kChannels, 0.f);
    for (Slot& s : slots_) {
        if (s.used) s.voice->RenderAdd(mix_.data(), frames, rendered_);
    }
    float g0 = appliedMaster_;
    float dg = (master_ - g0) / float(frames);
    for (int i = 0; i < frames; ++i) {
        float g = g0 + dg * float(i + 1);
        float l = std::clamp(mix_[2 * std::size_t(i)] * g, -1.f, 1.f);
        float r = std::clamp(mix_[2 * std::size_t(i) + 1] * g, -1.f, 1.f);
        out[2 * i] = l;
        out[2 * i + 1] = r;
        ring_[std::size_t((rendered_ + i) & (kOutputRing - 1))] = l;
    }
    appliedMaster_ = master_;
    rendered_ += frames;
}

std::int64_t AudioMixer::clockRealigns() const {
    std::lock_guard lock(mutex_);
    return clockRealigns_;
}

std::int64_t AudioMixer::renderedFrames() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::CopyOutput(std::int64_t endFrame, std::span<float> out) const {
    std::lock_guard lock(mutex_);
    const auto n = std::int64_t(out.size());
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t f = endFrame - n + i;
        bool kept = f >= 0 && f < rendered_ && rendered_ - f <= kOutputRing;
        out[std::size_t(i)] = kept ? ring_[std::size_t(f & (kOutputRing - 1))] : 0.f;
    }
}

void AudioMixer::SetFastResampling(bool fast) {
    for (auto& s : slots_) s.voice->fastResampling = fast;
}

}  // namespace zen
