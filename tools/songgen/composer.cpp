/*
 * Composes a song from its description: channel setups, timed notes and the beat chart that goes
 * with them. Arranger picks a progression and two motifs, then writes the music bar by bar while
 * collecting candidate chart beats, adds a closing hit, and finally thins the candidates and gives
 * them types and keys. Music and chart share one timing function, which is what keeps them
 * aligned. All random draws come from one generator seeded by the description, so adding, removing
 * or moving a draw shifts every later one.
 */
#include "tools/songgen/composer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/songgen/seeded_random.hpp"
#include "tools/songgen/style_library.hpp"

namespace zen::tools {

namespace {

// Channels count from zero, so 9 is the General MIDI percussion channel, where the key selects a
// drum instead of a pitch. The constants on the next line are such keys.
constexpr int kBass = 0, kPad = 1, kChords = 2, kLead = 3, kArp = 4, kDrums = 9;
constexpr int kKick = 36, kCrash = 49, kClosedHat = 42, kOpenHat = 46;

int PitchClass(const std::string& key) {
    // Lookup is exact and case-sensitive. Sharps and flats of the same pitch share a number, while
    // spellings missing here, such as Cb or E#, throw.
    static const std::map<std::string, int> names{{"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},  {"D#", 3},
                                                  {"Eb", 3}, {"E", 4},  {"F", 5},   {"F#", 6}, {"Gb", 6},
                                                  {"G", 7},  {"G#", 8}, {"Ab", 8},  {"A", 9},  {"A#", 10},
                                                  {"Bb", 10}, {"B", 11}};
    auto it = names.find(key);
    if (it == names.end()) throw std::runtime_error("unknown key: " + key);
    return it->second;
}

std::vector<int> ScaleSteps(const std::string& scale) {
    // Each scale must have exactly seven steps, because DegreeNote divides by 7 and uses the
    // remainder as an index.
    static const std::map<std::string, std::vector<int>> scales{
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},   {"harmonicminor", {0, 2, 3, 5, 7, 8, 11}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}}};
    auto it = scales.find(scale);
    if (it == scales.end()) throw std::runtime_error("unknown scale: " + scale);
    return it->second;
}

// Chart rhythms per bar on the 16-step grid; the beat gap filter thins them at fast tempos.
const char* const kHalf = "x.......x.......";
const char* const kQuarter = "x...x...x...x...";
const char* const kQuarterPlus = "x...x...x...x.x.";
const char* const kEighthish = "x.x.x...x.x.x...";
const char* const kFull = "x.x.x.x.x.x.x.x.";

// A candidate chart beat. Bar and step are kept beside the time so that BuildChart can look up the
// drums under it, and sectionIndex tells apart two sections of the same kind.
struct PendingBeat {
    double time;
    int bar;
    int step;
    int sectionIndex;
    std::string kind;
};

// Holds the state for composing one song. It keeps a reference to the description, which must
// outlive it, and Run moves the score out, so an object serves for one run.
class Arranger {
public:
    explicit Arranger(const SongDescription& d)
        : d_(d), style_(StyleLibrary::Get(d.style)), rng_(d.seed * 7919 + 17), root_(PitchClass(d.key)),
          scale_(ScaleSteps(d.scale)), beatSeconds_(60.0 / d.bpm) {
        const auto& progs = style_.progressions;
        // The style must offer at least one progression. This draw comes before the two motif
        // draws, and swapping them would change the songs that existing seeds give.
        progression_ = progs[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(progs.size()) - 1))];
        motifA_ = MakeMotif(style_.leadNotesPerBar);
        motifB_ = MakeMotif(style_.leadNotesPerBar + 1);
    }

    Score Run() {
        SetupChannels();
        int bar = 0;
        for (std::size_t s = 0; s < d_.structure.size(); ++s) {
            const auto& sec = d_.structure[s];
            for (int b = 0; b < sec.bars; ++b) ComposeBar(static_cast<int>(s), sec, b, bar + b);
            bar += sec.bars;
        }
        // bar now equals the total number of bars, so the ending falls on the downbeat just after
        // the last section.
        Ending(bar);
        BuildChart();
        // Sorting waits until BuildChart has added its accents. The stable sort keeps simultaneous
        // notes in the order they were written.
        std::stable_sort(score_.notes.begin(), score_.notes.end(),
                         [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
        return std::move(score_);
    }

private:
    // ---- timing and pitch -------------------------------------------------------------------------
    double StepTime(int bar, double step) const {
        // Swing delays only odd whole steps. At 120 BPM a step lasts 0.125 s, so bar 1 step 4 is
        // at 20 * 0.125 = 2.5 s; with a swing of 0.2, step 5 is at 21.2 * 0.125 = 2.65 s.
        double swung = step;
        if (static_cast<int>(step) % 2 == 1 && std::floor(step) == step) swung += style_.swing;
        return (bar * 16 + swung) * beatSeconds_ / 4.0;
    }
    double Steps(double n) const { return n * beatSeconds_ / 4.0; }

    int DegreeNote(int degree, int octaveBase) const {
        // Division rounded down, so negative degrees land in the octave below. Degree -1 gives oct
        // -1 and idx 6, which in C major over base 60 is 60 + 11 - 12 = 59.
        int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        int idx = degree - oct * 7;
        return octaveBase + root_ + scale_[static_cast<std::size_t>(idx)] + 12 * oct;
    }
    int ChordDegree(int bar) const {
        // Indexed by the song's bar number, so the progression runs on across section borders
        // instead of restarting.
        return progression_[static_cast<std::size_t>(bar % static_cast<int>(progression_.size()))];
    }

    void Note(int ch, double time, double dur, int key, int vel) {
        key = std::clamp(key, 0, 127);
        // The lower bound is 1 because MIDI treats a note-on with velocity 0 as a note-off.
        vel = std::clamp(vel, 1, 127);
        score_.notes.push_back({time, std::max(dur, 0.02), ch, key, vel});
    }
    // Drum notes go through here rather than straight to Note, because BuildChart relies on
    // drumHits_ to know what sounds on a step.
    void Hit(int bar, int step, int key, int vel) {
        Note(kDrums, StepTime(bar, step), Steps(1), key, vel);
        drumHits_[bar * 16 + step].insert(key);
    }

    std::vector<std::pair<int, int>> MakeMotif(int notesPerBar) {
        // (step within two bars, degree offset from the chord root)
        std::vector<std::pair<int, int>> motif;
        // Between 2 and 14 distinct steps out of 32. Step 0 is always among them, and the set both
        // rejects repeats and keeps the steps in time order.
        int count = std::clamp(notesPerBar * 2, 2, 14);
        std::set<int> steps{0};
        while (static_cast<int>(steps.size()) < count) {
            int s = rng_.Range(0, 15) * 2;  // prefer eighths
            if (rng_.Chance(0.25)) s = rng_.Range(0, 31);
            steps.insert(s);
        }
        int deg = rng_.Range(0, 4);
        for (int s : steps) {
            // Steps 0, 8, 16 and 24 take degree 0, 2 or 4, the notes of the triad. Other steps
            // move at most two degrees from the previous note, within -2 to 7.
            if (s % 8 == 0) deg = rng_.Range(0, 2) * 2;  // chord tone on strong beats
            else deg = std::clamp(deg + rng_.Range(-2, 2), -2, 7);
            motif.emplace_back(s, deg);
        }
        return motif;
    }

    // ---- arrangement ------------------------------------------------------------------------------
    void SetupChannels() {
        // A negative program means the style lacks that instrument, so it gets no channel;
        // ComposeBar and Ending test the same fields before writing its notes. Drums are written
        // regardless, so their channel is added unconditionally.
        auto add = [&](int ch, int prog, int vol, int pan, int rev, int cho) {
            if (prog >= 0) score_.channels.push_back({ch, prog, vol, pan, rev, cho});
        };
        add(kBass, style_.bass, 104, 64, 10, 0);
        add(kPad, style_.pad, 72, 50, 70, 40);
        add(kChords, style_.chords, 84, 80, 45, 20);
        add(kLead, style_.lead, 92, 60, 50, 10);
        add(kArp, style_.arp, 66, 90, 55, 10);
        score_.channels.push_back({kDrums, style_.kit, 118, 64, 25, 0});
    }

    // A pattern that is not 16 characters long counts as silent, so a style can leave one empty.
    static bool On(const std::string& pattern, int step) { return pattern.size() == 16 && pattern[step] != '.'; }
    static int Vel(const std::string& pattern, int step, int loud, int soft) {
        return pattern[step] == 'x' ? loud : soft;
    }

    // Picks the chart rhythm for one bar from the section kind, the level and the position in the
    // section. A kind not named here is handled like a drop. For a verse at level 0.05, bar 3
    // starts at rank 0, rises to 1 as an odd bar and to 2 as a fill bar, giving kQuarterPlus.
    const char* ChartMask(const std::string& kind, int barInSection, int bars) const {
        const double L = d_.level;
        const bool fillBar = barInSection % 4 == 3;
        if (kind == "intro") return L < 0.5 || barInSection < bars / 2 ? kHalf : kQuarter;
        if (kind == "breakdown") return kHalf;
        if (kind == "outro") return barInSection < bars / 2 ? kQuarter : kHalf;
        if (kind == "build") return (barInSection >= bars - 2 && L > 0.3) ? kEighthish : kQuarter;
        int rank = 0;  // 0 half, 1 quarter, 2 quarter+, 3 eighth-ish, 4 full
        if (kind == "verse") rank = L < 0.1 ? 0 : L < 0.45 ? 1 : L < 0.8 ? 2 : 3;
        else if (kind == "chorus") rank = L < 0.1 ? 1 : L < 0.45 ? 2 : 3;
        else rank = L < 0.15 ? 1 : L < 0.4 ? 2 : L < 0.7 ? 3 : 4;  // drop
        if (kind == "verse" && rank == 0 && barInSection % 2 == 1) rank = 1;
        // Every fourth bar is one rank denser; the check keeps the index inside the table of five.
        if (fillBar && rank < 4) ++rank;
        static const char* const ranks[] = {kHalf, kQuarter, kQuarterPlus, kEighthish, kFull};
        return ranks[rank];
    }

    void ComposeBar(int sectionIndex, const SongSection& sec, int b, int bar) {
        const std::string& k = sec.kind;
        const bool drums = k != "breakdown";
        const bool full = k == "chorus" || k == "drop";
        const int chordDeg = ChordDegree(bar);
        const double barLen = Steps(16);
        // Outro loudness falls in a line toward half: over 8 bars it is 1.0 at bar 0, 0.75 at bar
        // 4 and 0.5625 at bar 7.
        const double fade = k == "outro" ? 1.0 - 0.5 * b / std::max(1, sec.bars) : 1.0;

        // Drums
        if (drums) {
            // Choruses and drops get a crash every eighth bar, a verse only on its first.
            if ((full || (k == "verse" && b == 0)) && b % 8 == 0) Hit(bar, 0, kCrash, 100);
            for (int s = 0; s < 16; ++s) {
                if (k == "intro") {
                    // The kick joins in the second half of the intro, and hats are limited to the
                    // off-beat eighths.
                    if (s == 0 && b >= sec.bars / 2) Hit(bar, s, kKick, 96);
                    if (On(style_.hat, s) && s % 4 == 2) Hit(bar, s, kClosedHat, 48);
                    continue;
                }
                if (k == "build") {
                    if (s % 4 == 0) Hit(bar, s, kKick, 110);
                    const bool last2 = b >= sec.bars - 2;
                    // The snare roll tightens: in an 8-bar build, bars 0 to 3 hit quarters, bars 4
                    // and 5 eighths, and bars 6 and 7 every sixteenth.
                    const int every = last2 ? 1 : (b >= sec.bars / 2 ? 2 : 4);
                    if (s % every == 0) {
                        // Velocity climbs from 60 toward 110 over the section. Halfway through it
                        // is 85, but hits on a quarter are raised to at least 100.
                        int v = 60 + static_cast<int>(50.0 * (b * 16 + s) / (sec.bars * 16));
                        if (s % 4 == 0) v = std::max(v, 100);
                        Hit(bar, s, style_.snareKey, v);
                    }
                    if (On(style_.hat, s)) Hit(bar, s, kClosedHat, 60);
                    continue;
                }
                int vk = static_cast<int>(Vel(style_.kick, s, 118, 82) * fade);
                if (On(style_.kick, s)) Hit(bar, s, kKick, vk);
                if (On(style_.snare, s)) Hit(bar, s, style_.snareKey, static_cast<int>(Vel(style_.snare, s, 112, 70) * fade));
                if (On(style_.hat, s)) Hit(bar, s, kClosedHat, static_cast<int>((s % 4 == 0 ? 78 : 60) * fade));
                if (full && On(style_.openHat, s)) Hit(bar, s, kOpenHat, 72);
                if ((full || k == "verse") && On(style_.perc, s)) Hit(bar, s, style_.percKey, 70);
                // a short fill at the end of each phrase
                if (full && b % 8 == 7 && s >= 12) Hit(bar, s, 45 + (s - 12) % 3 * 2, 96);
            }
        }

        // Chart rhythm of this bar; each chart step gets an audible hit below.
        const char* mask = ChartMask(k, b, sec.bars);
        // Every marked step becomes only a candidate here, since BuildChart may still drop it. Its
        // time comes from StepTime like that of the drums, so swing moves both alike.
        for (int s = 0; s < 16; ++s) {
            if (mask[s] != 'x') continue;
            pending_.push_back({StepTime(bar, s), bar, s, sectionIndex, k});
        }

        // Bass
        if (style_.bass >= 0 && k != "intro") {
            const int rootNote = DegreeNote(chordDeg, style_.bassOctave);
            if (k == "breakdown") {
                Note(kBass, StepTime(bar, 0), barLen * 0.95, rootNote, 70);
            } else if (k == "build") {
                for (int s = 0; s < 16; s += 2) Note(kBass, StepTime(bar, s), Steps(1.6), rootNote, 96);
            } else {
                const auto& r = style_.bassRhythm;
                for (int s = 0; s < 16; ++s) {
                    if (r[s] == '.') continue;
                    // Each bass note lasts 90% of the way to the next mark or the bar line. With
                    // marks on steps 0 and 3, the first note lasts 2.7 steps.
                    int next = s + 1;
                    while (next < 16 && r[next] == '.') ++next;
                    // 'o' plays an octave above the root and 'f' a fifth above it; any other mark
                    // plays the root.
                    int note = rootNote + (r[s] == 'o' ? 12 : r[s] == 'f' ? 7 : 0);
                    Note(kBass, StepTime(bar, s), Steps((next - s) * 0.9), note, static_cast<int>(104 * fade));
                }
            }
        }

        // Pad: sustained chord
        if (style_.pad >= 0 && (k != "verse" || style_.chords < 0 || b % 2 == 0)) {
            int vel = k == "breakdown" || k == "intro" ? 72 : 56;
            // Taking every second scale degree from the chord's root stacks thirds, so the chord
            // is major or minor as the scale dictates.
            for (int t = 0; t < 3; ++t)
                Note(kPad, StepTime(bar, 0), barLen * (k == "verse" ? 1.95 : 0.98), DegreeNote(chordDeg + 2 * t, 60), vel);
        }

        // Chords
        if (style_.chords >= 0 && (k == "verse" || full || k == "outro" || k == "breakdown")) {
            // Plays a triad on the bar's chord. The lofi style adds the seventh, six degrees up
            // and a little softer.
            auto chord = [&](double time, double dur, int vel) {
                for (int t = 0; t < 3; ++t) Note(kChords, time, dur, DegreeNote(chordDeg + 2 * t, 60), vel);
                if (d_.style == "lofi") Note(kChords, time, dur, DegreeNote(chordDeg + 6, 60), vel - 10);
            };
            if (k == "breakdown") {
                // plucked chords on the chart rhythm keep the beat audible while the drums rest
                for (int s = 0; s < 16; ++s)
                    if (mask[s] == 'x') chord(StepTime(bar, s), Steps(3), 92);
            } else if (style_.chordRhythm.empty()) {
                chord(StepTime(bar, 0), barLen * 0.95, 70);
            } else {
                // A chord rhythm that is not empty must cover all 16 steps, as it is indexed
                // without a length check.
                for (int s = 0; s < 16; ++s)
                    if (style_.chordRhythm[s] == 'x') chord(StepTime(bar, s), Steps(1.5), static_cast<int>(84 * fade));
            }
        }

        // Lead melody
        if (style_.lead >= 0) {
            // In a verse the lead answers in the last two bars of every four; in a breakdown it
            // plays only odd bars.
            bool play = full || (k == "verse" && b % 4 >= 2) || (k == "breakdown" && b % 2 == 1);
            if (play) {
                const auto& motif = (k == "drop") ? motifB_ : motifA_;
                // A motif spans two bars: even bars play steps 0 to 15 and odd bars steps 16 to
                // 31.
                int half = (b % 2) * 16;
                for (std::size_t i = 0; i < motif.size(); ++i) {
                    auto [st, deg] = motif[i];
                    if (st < half || st >= half + 16) continue;
                    if (k == "breakdown" && i % 2 == 1) continue;
                    int nextStep = i + 1 < motif.size() ? motif[i + 1].first : 32;
                    // A note is cut at the bar line. In an even bar, step 12 followed by step 18
                    // lasts 4 steps, not 6.
                    int dur = std::min(nextStep, half + 16) - st;
                    // Lifting the motif's last note by two degrees in every eighth bar varies the
                    // repeat.
                    int variation = (b % 8 == 7 && i + 1 == motif.size()) ? 2 : 0;
                    int note = DegreeNote(chordDeg + deg + variation, style_.leadOctave);
                    Note(kLead, StepTime(bar, st - half), Steps(std::max(1, dur) * 0.9), note,
                         k == "breakdown" ? 76 : 100);
                }
            }
        }

        // Arpeggio
        if (style_.arp >= 0 && style_.arpStep > 0 && (k == "build" || k == "drop" || (k == "chorus" && b % 2 == 0))) {
            static const int order[] = {0, 2, 4, 7, 4, 2};
            int i = 0;
            // The pattern climbs the triad to the octave (degree 7) and back, starting over in
            // each bar. The test for arpStep > 0 above is what keeps this loop finite.
            for (int s = 0; s < 16; s += style_.arpStep, ++i) {
                int note = DegreeNote(chordDeg + order[i % 6], style_.leadOctave - 12);
                Note(kArp, StepTime(bar, s), Steps(style_.arpStep * 0.8), note, 64);
            }
        }
    }

    void Ending(int bar) {
        // final hit: kick, crash and the tonic chord, then the tail rings out
        Hit(bar, 0, kKick, 120);
        Hit(bar, 0, kCrash, 110);
        for (int t = 0; t < 3; ++t) {
            if (style_.pad >= 0) Note(kPad, StepTime(bar, 0), 2.5, DegreeNote(2 * t, 60), 70);
            if (style_.chords >= 0) Note(kChords, StepTime(bar, 0), 1.5, DegreeNote(2 * t, 60), 90);
        }
        if (style_.bass >= 0) Note(kBass, StepTime(bar, 0), 1.5, DegreeNote(0, style_.bassOctave), 100);
        // The final beat carries the last section's index although its kind is "outro", so
        // BeatsOfSection counts it with that section.
        pending_.push_back({StepTime(bar, 0), bar, 0, static_cast<int>(d_.structure.size()) - 1, "outro"});
        // Three seconds leave room for the longest closing note, which lasts 2.5 s.
        score_.lengthSeconds = StepTime(bar, 0) + 3.0;
    }

    // ---- chart ------------------------------------------------------------------------------------
    void BuildChart() {
        // 1. keep beats at least kMinBeatGap apart, skipping the count-in of the first bar
        std::vector<PendingBeat> kept;
        for (const auto& p : pending_) {
            if (p.bar == 0) continue;
            // The gap is measured from the last beat kept, not the last candidate, so one dropped
            // beat does not cause the next to be dropped. This needs pending_ in time order, which
            // bar-by-bar composing gives.
            if (!kept.empty() && p.time - kept.back().time < Composer::kMinBeatGap) continue;
            kept.push_back(p);
        }
        // 2. every chart beat sits on a hit: lift the existing drum or add an accent under it
        for (const auto& p : kept) {
            // A step without drums gets an empty set here, and Hit below then fills that same set.
            auto& hits = drumHits_[p.bar * 16 + p.step];
            const bool hasMain = hits.count(kKick) || hits.count(style_.snareKey) || hits.count(style_.accentKey);
            if (hasMain) {
                for (auto& n : score_.notes) {
                    // Channel and time pick out the notes of this step. Velocity is only raised to
                    // 108, so louder hits stay as they are.
                    if (n.channel == kDrums && std::abs(n.time - p.time) < 1e-9 &&
                        (n.key == kKick || n.key == style_.snareKey || n.key == style_.accentKey))
                        n.velocity = std::max(n.velocity, 108);
                }
            } else {
                // Without a main drum, steps 0 and 8 get a kick. Other steps, and all steps in a
                // breakdown, get the style's accent.
                const bool strong = p.step % 8 == 0 && p.kind != "breakdown";
                Hit(p.bar, p.step, strong ? kKick : style_.accentKey, strong ? 112 : 108);
            }
        }
        const int n = static_cast<int>(kept.size());
        // At least 64 beats also keeps the fixed offsets and the n - 8 limits below within range.
        if (n < 64) throw std::runtime_error(d_.file + ": chart too short (" + std::to_string(n) + " beats)");
        std::vector<ChartBeat> beats(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Chart times are rounded to whole milliseconds while the notes keep their exact
            // times, so the two differ by about half a millisecond at most.
            beats[i].time = std::round(kept[i].time * 1000.0) / 1000.0;
            beats[i].section = kept[i].kind;
        }

        // 3. fever runs (type 5) open every drop; a boss run (type 4) fills a later hot section
        std::vector<std::pair<int, int>> runs;  // [first, last] of fever runs
        int lastFeverEnd = -1;
        for (std::size_t s = 0; s < d_.structure.size(); ++s) {
            if (d_.structure[s].kind != "drop") continue;
            auto idx = BeatsOfSection(kept, static_cast<int>(s));
            if (idx.size() < 20) continue;
            // Four ordinary beats lead in and at least eight follow. A drop of 20 beats gets a run
            // of 8, and from 28 beats on the run is the full 16.
            int first = idx[4];
            int len = std::min<int>(16, static_cast<int>(idx.size()) - 12);
            if (len < 8) continue;
            int last = first + len - 1;
            // Runs stay out of the song's last eight beats.
            if (last >= n - 8) continue;
            for (int i = first; i <= last; ++i) beats[i].type = 5;
            runs.emplace_back(first, last);
            lastFeverEnd = last;
        }
        if (runs.empty()) throw std::runtime_error(d_.file + ": no drop long enough for a fever section");
        if (d_.boss) {
            bool placed = false;
            // Searching backward puts the boss run in the latest drop or chorus that has room.
            for (int s = static_cast<int>(d_.structure.size()) - 1; s >= 0 && !placed; --s) {
                const auto& kind = d_.structure[s].kind;
                if (kind != "drop" && kind != "chorus") continue;
                auto idx = BeatsOfSection(kept, s);
                std::vector<int> free;
                // Fever beats and those within six beats of a fever run are left out, so free may
                // have holes in its numbering.
                for (int i : idx)
                    if (beats[i].type != 5 && !NearRun(runs, i, 6)) free.push_back(i);
                // need a contiguous stretch of at least 8 ordinary beats
                for (std::size_t a = 0; a + 8 <= free.size() && !placed; ++a) {
                    std::size_t bEnd = a;
                    while (bEnd + 1 < free.size() && free[bEnd + 1] == free[bEnd] + 1 && bEnd - a < 11) ++bEnd;
                    // The stretch found holds at most 12 consecutive beats. It must have at least
                    // 8, start after beat 8 and end before the last eight.
                    if (bEnd - a + 1 >= 8 && free[bEnd] < n - 8 && free[a] > 8) {
                        for (std::size_t j = a; j <= bEnd; ++j) beats[free[j]].type = 4;
                        placed = true;
                    }
                }
            }
            if (!placed) throw std::runtime_error(d_.file + ": no room for the boss section");
        }
        (void)lastFeverEnd;

        // 4. sliding walls (opposite, centre, fly-in) sprinkled more often as the level rises
        const double p = 0.06 + 0.2 * d_.level;
        // At level 0.5 each eligible beat has a chance of 0.06 + 0.1 = 0.16. The loop bounds also
        // keep the neighbours i - 1 and i + 1 valid.
        for (int i = 4; i < n - 2; ++i) {
            if (beats[i].type != 0 || beats[i].section == "intro" || beats[i].section == "breakdown") continue;
            // Beats touching a fever or boss run stay plain.
            if (beats[i - 1].type >= 4 || beats[i + 1].type >= 4) continue;
            if (rng_.Chance(p)) beats[i].type = rng_.Range(1, 3);
        }
        for (int t = 1; t <= 3; ++t) {
            int count = static_cast<int>(std::count_if(beats.begin(), beats.end(), [t](const auto& b) { return b.type == t; }));
            // Tops each wall type up toward two beats. The searches start at beats 13, 18 and 23
            // and move on by 7, so the types do not all try the same places first.
            for (int i = 8 + t * 5; count < 2 && i < n - 2; i += 7) {
                if (beats[i].type == 0 && beats[i - 1].type < 4 && beats[i + 1].type < 4) {
                    beats[i].type = t;
                    ++count;
                }
            }
        }

        // 5. colour keys: fever entries change with the fever effect (2), the beat after a fever run and
        //    phrase starts with a plain change (1), keeping every gap between 8 and 32 beats
        std::set<int> fixedChange;
        // Fever entries are fixed first, and the plain changes below are then fitted around them.
        for (auto [a, b] : runs) {
            beats[a].key = 2;
            fixedChange.insert(a);
        }
        // lastAny is the latest change of either key and last1 the latest plain one. Starting both
        // at 0 treats the song's opening as a change.
        int lastAny = 0, last1 = 0;
        for (int i = 1; i < n - 1; ++i) {
            if (fixedChange.count(i)) {
                lastAny = i;
                continue;
            }
            if (beats[i].type == 5) continue;
            auto it = fixedChange.upper_bound(i);
            // With no fever run ahead, the next entry is placed far past the end so that it blocks
            // nothing.
            int nextFixed = it == fixedChange.end() ? n + 100 : *it;
            // Becomes the first beat after the coming fever run, the earliest place for a plain
            // change if none is made before it.
            int runEnd = nextFixed;
            for (auto [a, b] : runs)
                if (a == nextFixed) runEnd = b + 1;
            const int gA = i - lastAny, g1 = i - last1;
            const bool afterFever = beats[i - 1].type == 5;
            const bool phrase = kept[i].bar % 4 == 0 && kept[i - 1].bar % 4 != 0;
            // Eight beats before a fever is the last spot for a plain change. With a run on beats
            // 60 to 75 and last1 at 40, beat 52 is urgent because waiting until 76 would leave a
            // gap of 36.
            const bool urgent = nextFixed - i == 8 && runEnd - last1 > 30;
            // The first three tests are hard limits of 8 beats to either side. Within them, a
            // phrase start needs 12 beats since any change, while 20 beats since any change or 24
            // since a plain one is enough by itself.
            bool want = gA >= 8 && g1 >= 8 && nextFixed - i >= 8 &&
                        (afterFever || urgent || (phrase && gA >= 12) || gA >= 20 || g1 >= 24);
            if (afterFever && gA >= 8 && g1 >= 8) want = nextFixed - i >= 8;
            if (want) {
                beats[i].key = 1;
                lastAny = last1 = i;
            }
        }
        score_.beats = std::move(beats);
    }

    // Because kept is in time order and sections do not overlap, the result is a run of
    // consecutive indices; the fever code relies on this when it computes last from first.
    static std::vector<int> BeatsOfSection(const std::vector<PendingBeat>& kept, int section) {
        std::vector<int> idx;
        for (int i = 0; i < static_cast<int>(kept.size()); ++i)
            if (kept[i].sectionIndex == section) idx.push_back(i);
        return idx;
    }
    static bool NearRun(const std::vector<std::pair<int, int>>& runs, int i, int margin) {
        for (auto [a, b] : runs)
            if (i >= a - margin && i <= b + margin) return true;
        return false;
    }

    const SongDescription& d_;
    const MusicStyle& style_;
    SeededRandom rng_;
    int root_;
    std::vector<int> scale_;
    double beatSeconds_;
    std::vector<int> progression_;
    std::vector<std::pair<int, int>> motifA_, motifB_;
    // Drum keys sounding on each step, indexed by bar * 16 + step. Written by Hit and read by
    // BuildChart.
    std::map<int, std::set<int>> drumHits_;
    std::vector<PendingBeat> pending_;
    Score score_;
};

}  // namespace

Score Composer::Compose(const SongDescription& description) { return Arranger(description).Run(); }

}  // namespace zen::tools
