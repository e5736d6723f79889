/*
 * Computes the level of a stretch of clip samples and converts it to decibels and to a meter fill.
 */
#include "presentation/developer_tools/channel_level.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.hpp"

namespace zen {

float ChannelLevel::Rms(const AudioClip& clip, double seconds, int frames) {
    const std::int64_t total = clip.samples();
    const int ch = clip.channels();
    std::int64_t start = std::int64_t(std::floor(seconds * clip.frequency()));
    if (start < 0 || start >= total || frames <= 0) return 0;
    // The window shortens at the clip's end, and the mean below divides by the samples actually
    // read, so the level doesn't sink there.
    const std::int64_t end = std::min<std::int64_t>(total, start + frames);
    const float* d = clip.data();
    double sum = 0;
    for (std::int64_t f = start; f < end; ++f)
        for (int c = 0; c < ch; ++c) {
            const double s = d[f * ch + c];
            sum += s * s;
        }
    const double n = double(end - start) * ch;
    return n > 0 ? float(std::sqrt(sum / n)) : 0.f;
}

float ChannelLevel::Dbfs(float rms) {
    return rms > 0 ? 20.f * std::log10(rms) : -std::numeric_limits<float>::infinity();
}

float ChannelLevel::MeterFill(float rms) {
    const float db = Dbfs(rms);
    // Also catches the minus infinity of silence. Above it the scale is linear in dB: -30 dB fills
    // half.
    if (!(db > -60.f)) return 0.f;
    return std::clamp((db + 60.f) / 60.f, 0.f, 1.f);
}

}  // namespace zen
