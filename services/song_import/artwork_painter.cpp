/*
 * Draws a square RGBA image of a disc with a hole, coloured from a music analysis. Paint first
 * cuts the song into time spans, then reduces each span to a hue and a mean loudness, and last
 * walks the pixels, choosing the span by distance from the centre. The span, colour and loudness
 * lists run in parallel, so one ring index serves them all.
 */
#include "services/song_import/artwork_painter.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Hsv(double h, double s, double v) {
    h = std::fmod(std::fmod(h, 1.0) + 1.0, 1.0) * 6;
    const int i = static_cast<int>(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace

RgbaImage ArtworkPainter::Paint(const MusicAnalysis& a) {
    // One colour per stretch: phrases when known, else eight equal parts of the song.
    const auto& env = a.envelope;
    std::vector<std::pair<long, long>> spans;
    const auto frameOf = [&](double t) { return std::lround((t - env.offsetSeconds) * OnsetEnvelope::kFrameRate); };
    const auto& f = a.form;
    if (f.phraseStarts.size() >= 2) {
        for (std::size_t p = 0; p < f.phraseStarts.size(); ++p) {
            const long s0 = frameOf(a.beats[f.barStarts[f.phraseStarts[p]]]);
            const long s1 = p + 1 < f.phraseStarts.size() ? frameOf(a.beats[f.barStarts[f.phraseStarts[p + 1]]])
                                                          : static_cast<long>(env.Frames());
            spans.emplace_back(s0, s1);
        }
    } else {
        const long n = static_cast<long>(env.Frames());
        // Neighbouring parts share a bound, so rounding leaves no gap: with 100 frames, part 3 is
        // 37 to 50 and part 4 starts at 50.
        for (int p = 0; p < 8; ++p) spans.emplace_back(n * p / 8, n * (p + 1) / 8);
    }
    std::vector<Rgb> colours;
    // Starts just above zero so that a silent song does not divide by zero below.
    double loudest = 1e-9;
    std::vector<double> loud;
    for (auto [s0, s1] : spans) {
        double centroid = 0, weight = 0, e = 0;
        int count = 0;
        for (long fr = std::max(0L, s0); fr < std::min<long>(s1, static_cast<long>(env.Frames())); ++fr, ++count) {
            for (int b = 0; b < OnsetEnvelope::kTimbreBands; ++b) {
                const double w = env.timbre[fr * OnsetEnvelope::kTimbreBands + b];
                centroid += w * b;
                weight += w;
            }
            e += env.rms[fr];
        }
        // Mean band index scaled to 0 to 1; a span without energy takes the middle. The hue below
        // runs from 0.62 (blue) at 0 through 0.27 (green) at 0.5 to -0.08 (wrapped, a pinkish red)
        // at 1.
        const double c = weight > 0 ? centroid / weight / (OnsetEnvelope::kTimbreBands - 1) : 0.5;
        loud.push_back(count ? e / count : 0);
        loudest = std::max(loudest, loud.back());
        colours.push_back(Hsv(0.62 - 0.7 * c, 0.75, 1.0));
    }
    RgbaImage img{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 0)};
    const double cx = kSize / 2.0, outer = kSize * 0.48, inner = kSize * 0.12;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cx, r = std::sqrt(dx * dx + dy * dy);
            // Anti-aliased edges, one pixel wide.
            const double alpha = std::clamp(outer - r + 0.5, 0.0, 1.0) * std::clamp(r - inner + 0.5, 0.0, 1.0);
            if (alpha <= 0) continue;
            // The cap at 0.999 keeps the outer edge inside the last ring: with 8 rings, 7.992
            // gives index 7, where 1.0 would give 8, past the end.
            const double u = std::clamp((r - inner) / (outer - inner), 0.0, 0.999);
            const std::size_t ring = static_cast<std::size_t>(u * colours.size());
            const double shade = 0.35 + 0.65 * loud[ring] / loudest;
            const double groove = 0.85 + 0.15 * std::cos(r * 1.3);  // fine record grooves
            const double angle = std::atan2(dy, dx);
            // Doubling the angle gives two highlights on opposite sides, and the eighth power
            // narrows them. The product can pass 1, hence the clamps before the byte casts.
            const double sheen = 1.0 + 0.25 * std::pow(std::max(0.0, std::cos(angle * 2 - 0.8)), 8);
            const Rgb c = colours[ring];
            auto* px = &img.rgba[(y * kSize + x) * 4];
            px[0] = static_cast<std::uint8_t>(std::clamp(c.r * shade * groove * sheen, 0.0, 1.0) * 255);
            px[1] = static_cast<std::uint8_t>(std::clamp(c.g * shade * groove * sheen, 0.0, 1.0) * 255);
            px[2] = static_cast<std::uint8_t>(std::clamp(c.b * shade * groove * sheen, 0.0, 1.0) * 255);
            px[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    return img;
}

}  // namespace zen
