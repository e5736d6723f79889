/*
 * Resamples an RGB frame into a black output picture in two passes. Compose clips the view to the
 * output, gets the source pixels and weights of each column and row from Taps, then blends rows
 * into one float line and columns out of that line. Taps chooses between shrinking and enlarging,
 * separately for each axis, so Compose has a single path.
 */
#include "platform/render/frame_compositor.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `dst` output pixels, the source pixels it is made of and their weights (summing to 1).
std::vector<std::vector<Tap>> Taps(int src, int dst) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dst));
    const double ratio = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        auto& t = taps[static_cast<std::size_t>(i)];
        if (ratio > 1.0) {
            // The output pixel covers [a, b) of the source: every source pixel by its overlap.
            const double a = i * ratio, b = (i + 1) * ratio;
            for (int s = static_cast<int>(std::floor(a)); s < static_cast<int>(std::ceil(b)) && s < src; ++s) {
                const double w = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
                // Dividing by ratio makes the weights sum to 1: 3 pixels into 2 gives ratio 1.5,
                // and output 0 takes pixel 0 at 1 / 1.5 = 0.667 and pixel 1 at 0.5 / 1.5 = 0.333.
                if (w > 0) t.push_back({s, static_cast<float>(w / ratio)});
            }
        } else {
            // Pixel centres are matched, hence the halves. With 2 pixels into 4, output 1 has c =
            // 0.25, so pixel 0 weighs 0.75 and pixel 1 0.25; output 0 has c = -0.25 and both taps
            // clamp to pixel 0.
            const double c = (i + 0.5) * ratio - 0.5;
            const int s0 = static_cast<int>(std::floor(c));
            const float f = static_cast<float>(c - s0);
            t.push_back({std::clamp(s0, 0, src - 1), 1.f - f});
            if (f > 0) t.push_back({std::clamp(s0 + 1, 0, src - 1), f});
        }
    }
    return taps;
}

}  // namespace

void FrameCompositor::Compose(const std::vector<std::uint8_t>& rgb, int fw, int fh, ClipRect view, int ow, int oh,
                              FrameCapture& out) {
    ow = std::max(1, ow);
    oh = std::max(1, oh);
    out.width = ow;
    out.height = oh;
    out.rgb.assign(static_cast<std::size_t>(ow) * oh * 3, 0);
    const int x0 = std::clamp(view.x, 0, ow), y0 = std::clamp(view.y, 0, oh);
    const int x1 = std::clamp(view.x + view.width, 0, ow), y1 = std::clamp(view.y + view.height, 0, oh);
    // The output is already sized and black here, so an empty view or a short frame still yields a
    // complete picture.
    if (fw <= 0 || fh <= 0 || x1 <= x0 || y1 <= y0 || rgb.size() < static_cast<std::size_t>(fw) * fh * 3) return;
    const int vw = x1 - x0, vh = y1 - y0;
    const auto cols = Taps(fw, vw), rows = Taps(fh, vh);
    std::vector<float> line(static_cast<std::size_t>(fw) * 3);
    for (int y = 0; y < vh; ++y) {
        std::fill(line.begin(), line.end(), 0.f);
        for (const Tap& r : rows[static_cast<std::size_t>(y)]) {
            const std::uint8_t* src = &rgb[static_cast<std::size_t>(r.index) * fw * 3];
            for (int i = 0; i < fw * 3; ++i) line[static_cast<std::size_t>(i)] += r.weight * src[i];
        }
        std::uint8_t* dst = &out.rgb[(static_cast<std::size_t>(y0 + y) * ow + x0) * 3];
        for (int x = 0; x < vw; ++x) {
            float c[3] = {0, 0, 0};
            for (const Tap& t : cols[static_cast<std::size_t>(x)])
                for (int k = 0; k < 3; ++k) c[k] += t.weight * line[static_cast<std::size_t>(t.index) * 3 + k];
            for (int k = 0; k < 3; ++k) dst[x * 3 + k] = static_cast<std::uint8_t>(std::clamp(std::lround(c[k]), 0L, 255L));
        }
    }
}

}  // namespace zen
