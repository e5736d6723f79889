/*
 * Builds a clip from interleaved samples, refusing a rate or channel count that is not positive.
 */
#include "platform/audio/audio_clip.hpp"

#include <cassert>

namespace zen {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples) {
    assert(frequency > 0 && channels > 0);
    if (frequency <= 0 || channels <= 0) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->frames_ = std::int64_t(samples.size() / std::size_t(channels));
    // Drops a trailing partial frame: 7 stereo samples make 3 frames, so 6 are kept.
    samples.resize(std::size_t(clip->frames_ * channels));
    clip->data_ = std::move(samples);
    return clip;
}

}  // namespace zen
