#include "services/song_import/chart_composer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/enumerations.hpp"

namespace zen {
namespace {

constexpr int kNormal = static_cast<int>(TypeTile::normal);
constexpr int kCrazy = static_cast<int>(TypeTile::crazy);
constexpr int kBoss = static_cast<int>(TypeTile::boss);
constexpr int kChangeColor = static_cast<int>(TypeKeyBeat::changeColor);
constexpr int kChangeColorFever = static_cast<int>(TypeKeyBeat::changeColorFever);
const int kPhraseOpeners[] = {static_cast<int>(TypeTile::opposite), static_cast<int>(TypeTile::center),
                              static_cast<int>(TypeTile::flyIn)};

float StrengthAt(const OnsetEnvelope& env, double seconds) {
    const long f = std::lround((seconds - env.offsetSeconds) * OnsetEnvelope::kFrameRate);
    float best = 0;
    for (long i = f - 2; i <= f + 2; ++i)
        if (i >= 0 && i < static_cast<long>(env.strength.size())) best = std::max(best, env.strength[i]);
    return best;
}

}  // namespace

std::vector<ComposedBeat> ChartComposer::Compose(const MusicAnalysis& a, ImportDifficulty difficulty) {
    std::vector<ComposedBeat> out;
    const auto& beats = a.beats;
    const int n = static_cast<int>(beats.size());
    if (n < 2) return out;
    const auto& form = a.form;
    // Beat index -> bar and phrase facts.
    std::vector<int> barOf(n, -1);
    for (std::size_t b = 0; b < form.barStarts.size(); ++b)
        for (int k = 0; k < SectionFinder::kBeatsPerBar && form.barStarts[b] + k < n; ++k)
            barOf[form.barStarts[b] + k] = static_cast<int>(b);
    std::vector<bool> phraseStart(n, false);
    for (int bar : form.phraseStarts)
        if (bar >= 0 && bar < static_cast<int>(form.barStarts.size())) phraseStart[form.barStarts[bar]] = true;
    auto inBars = [&](int i, int first, int count) { return barOf[i] >= first && barOf[i] < first + count; };
    const bool fever = form.peakFirstBar > 0 && form.peakBars >= 8;
    // The boss takes the first three bars of the loudest phrase that is not the fever, in the
    // second half of a long song.
    int bossFirstBar = -1;
    if (a.seconds > kBossMinSeconds) {
        double loudest = -1;
        for (int bar : form.phraseStarts) {
            if (bar + 3 >= static_cast<int>(form.barStarts.size())) continue;
            if (beats[form.barStarts[bar]] < a.seconds / 2) continue;
            if (fever && bar + 3 > form.peakFirstBar && bar < form.peakFirstBar + form.peakBars + 1) continue;
            double e = 0;
            for (int k = bar; k < bar + 3; ++k) e += form.barEnergy[k];
            if (e > loudest) {
                loudest = e;
                bossFirstBar = bar;
            }
        }
    }

    // Median onset strength on the beats, the yardstick for strong off-beats.
    std::vector<float> onBeat;
    for (double t : beats) onBeat.push_back(StrengthAt(a.envelope, t));
    std::vector<float> sorted = onBeat;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float median = sorted[sorted.size() / 2];

    int opener = 0;
    for (int i = 0; i < n; ++i) {
        const bool isFever = fever && inBars(i, form.peakFirstBar, form.peakBars);
        const bool isBoss = bossFirstBar >= 0 && inBars(i, bossFirstBar, 3);
        // Easy keeps every other beat of a bar (the first and the third); fever and boss keep all.
        if (difficulty == ImportDifficulty::easy && !isFever && !isBoss && barOf[i] >= 0 &&
            (i - form.barStarts[barOf[i]]) % 2 == 1)
            continue;
        ComposedBeat beat{beats[i], kNormal, 0};
        if (isFever) {
            beat.type = kCrazy;
            if (out.empty() || out.back().type != kCrazy) beat.key = kChangeColorFever;
        } else if (isBoss) {
            beat.type = kBoss;
        } else if (phraseStart[i] && i > 0) {
            beat.key = kChangeColor;
            beat.type = kPhraseOpeners[opener++ % 3];
        } else if (!out.empty() && out.back().type == kCrazy) {
            beat.key = kChangeColor;  // out of the fever: back to an ordinary set
        }
        out.push_back(beat);
        // Hard adds the off-beat half-way to the next beat where the music has a strong onset.
        if (difficulty == ImportDifficulty::hard && !isFever && !isBoss && i + 1 < n) {
            const double mid = (beats[i] + beats[i + 1]) / 2;
            if (StrengthAt(a.envelope, mid) >= kStrongOffBeat * median && median > 0) out.push_back({mid, kNormal, 0});
        }
    }
    // Never two walls closer than the minimum spacing: a later beat too close to the one kept is
    // dropped (a fever or boss beat wins over an ordinary one by keeping its type on the survivor).
    std::vector<ComposedBeat> spaced;
    for (const auto& b : out) {
        if (!spaced.empty() && b.time - spaced.back().time < kMinSpacing - 1e-9) continue;
        spaced.push_back(b);
    }
    // The chart rules: the first beat is not crazy, and a fever section never reaches the last beat.
    if (!spaced.empty() && spaced.front().type == kCrazy) spaced.front().type = kNormal;
    if (spaced.size() >= 2 && spaced.back().type == kCrazy) {
        spaced.back().type = kNormal;
        spaced.back().key = kChangeColor;
    }
    return spaced;
}

std::string ChartComposer::Format(const std::vector<ComposedBeat>& beats) {
    std::string text = "index\ttype\tkey\ttime";
    char line[96];
    for (std::size_t i = 0; i < beats.size(); ++i) {
        std::snprintf(line, sizeof line, "\n%zu\t%d\t%d\t%.3f", i, beats[i].type, beats[i].key, beats[i].time);
        text += line;
    }
    return text;
}

}  // namespace zen
