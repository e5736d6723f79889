/*
 * Builds a fixed in-memory table of music styles and answers lookups by name. Each row passes
 * through a positional factory into a map keyed by the style's own name. The map is created on the
 * first lookup or listing, then shared read-only by later calls. Callers therefore get references
 * into one common table, while the list of names is a fresh copy.
 */
#include <map>
#include <stdexcept>

#include "tools/songgen/style_library.hpp"

namespace zen::tools {

namespace {

// Arguments are matched purely by position, and long runs share a type, so two swapped ints or two
// swapped pattern strings still compile and only change the style. For example, the lofi row's
// "38, 54, 37" becomes snareKey, percKey and accentKey, and its later "3, 0, 0.35, 36, 72, false"
// becomes leadNotesPerBar, arpStep, swing, bassOctave, leadOctave and halfTime.
MusicStyle Make(std::string name, int kit, int bass, int pad, int chords, int lead, int arp, std::string kick,
                std::string snare, std::string hat, std::string openHat, std::string perc, int snareKey, int percKey,
                int accentKey, std::string bassRhythm, std::string chordRhythm, int leadNotes, int arpStep,
                double swing, int bassOctave, int leadOctave, bool halfTime,
                std::vector<std::vector<int>> progressions) {
    // Fields are assigned by name, so reordering the members of MusicStyle cannot shift values
    // between them. A new field needs a parameter, an assignment here and a value in every row.
    MusicStyle s;
    // Strings and progressions arrive by value and are moved on, so the text built from a row's
    // literals is not copied a second time.
    s.name = std::move(name);
    s.kit = kit;
    s.bass = bass;
    s.pad = pad;
    s.chords = chords;
    s.lead = lead;
    s.arp = arp;
    s.kick = std::move(kick);
    s.snare = std::move(snare);
    s.hat = std::move(hat);
    s.openHat = std::move(openHat);
    s.perc = std::move(perc);
    s.snareKey = snareKey;
    s.percKey = percKey;
    s.accentKey = accentKey;
    s.bassRhythm = std::move(bassRhythm);
    s.chordRhythm = std::move(chordRhythm);
    s.leadNotesPerBar = leadNotes;
    s.arpStep = arpStep;
    s.swing = swing;
    s.bassOctave = bassOctave;
    s.leadOctave = leadOctave;
    s.halfTime = halfTime;
    s.progressions = std::move(progressions);
    return s;
}

// Rules the rows keep: a non-empty pattern is exactly 16 characters, drum and chord patterns use
// 'x', 'o' and '.', and bass patterns use 'r', 'o', 'f' and '.'. Each style has three progressions
// of four entries, all from 0 to 6. An arp of -1 always comes with an arpStep of 0, and any other
// arp has a positive step.
std::map<std::string, MusicStyle> BuildAll() {
    std::map<std::string, MusicStyle> m;
    // The map key is constructed before the value, so the name is copied out before the style is
    // moved from. A repeated name is dropped silently: emplace keeps the first row and reports
    // nothing here.
    auto add = [&](MusicStyle s) { m.emplace(s.name, std::move(s)); };
    //            name        kit bass pad chords lead arp
    add(Make("lofi", 40, 33, 89, 4, 11, -1,
             "x.....o...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................",
             38, 54, 37, "r.....r...f.....", "x.......x.......", 3, 0, 0.35, 36, 72, false,
             {{1, 4, 2, 5}, {3, 2, 5, 0}, {5, 3, 1, 4}}));
    add(Make("reggae", 8, 33, 16, 27, 56, -1,
             "........x.......", "........x.......", "x.x.x.x.x.x.x.x.", "................", "..o...o...o...o.",
             37, 75, 37, "r..r..f.r...o...", "..x...x...x...x.", 3, 0, 0.2, 36, 72, false,
             {{0, 3, 4, 3}, {0, 5, 3, 4}, {0, 4, 5, 3}}));
    add(Make("synthwave", 24, 38, 90, 90, 81, 81,
             "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................",
             38, 54, 39, "r.r.r.r.r.r.r.r.", "", 4, 2, 0, 36, 72, false,
             {{0, 5, 3, 4}, {0, 3, 5, 6}, {5, 3, 0, 4}}));
    add(Make("funk", 0, 36, -1, 7, 61, -1,
             "x.....x...x.....", "....x..o....x...", "xxxxxxxxxxxxxxxx", "..............x.", "................",
             38, 54, 37, "r..o..r.f.r..o..", "..x..x....x..x..", 4, 0, 0.1, 36, 72, false,
             {{0, 3, 0, 3}, {0, 6, 3, 0}, {1, 4, 0, 0}}));
    add(Make("disco", 8, 33, 48, 27, 48, 4,
             "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", "x.x.x.x.x.x.x.x.",
             39, 54, 39, "r.o.r.o.r.o.r.o.", "..x...x...x...x.", 4, 4, 0, 36, 72, false,
             {{1, 4, 0, 5}, {0, 5, 1, 4}, {5, 4, 3, 4}}));
    add(Make("latin", 8, 33, 89, 24, 12, 108,
             "x..x..x.x..x..x.", "..x..x....x..x..", "x.x.x.x.x.x.x.x.", "................", "...x..x....x..x.",
             37, 62, 75, "r..f..r.r..f..o.", "x..x..x.x..x..x.", 4, 2, 0, 36, 72, false,
             {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 3, 4, 4}}));
    // Counting characters from 0, the kick falls on 0, 4, 8 and 12 and the hat on 2, 6, 10 and 14,
    // so each hat lands midway between two kicks.
    add(Make("house", 24, 39, 89, 0, 80, 81,
             "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.", "x.x.x.x.x.x.x.x.",
             39, 54, 39, "..r...r...r...r.", "x..x..x...x..x..", 4, 2, 0, 36, 72, false,
             {{0, 5, 3, 4}, {5, 3, 0, 6}, {0, 6, 5, 6}}));
    add(Make("synthpop", 24, 38, 90, 62, 80, 81,
             "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................",
             39, 54, 39, "r.r.r.r.o.o.r.r.", "x...x...x...x...", 4, 2, 0, 36, 72, false,
             {{0, 4, 5, 3}, {3, 4, 0, 5}, {5, 4, 3, 4}}));
    add(Make("bigbeat", 16, 39, 95, 30, 55, -1,
             "x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", "x...x...x...x...",
             38, 54, 39, "r.....r.r...f...", "x.........x.....", 2, 0, 0.1, 36, 72, false,
             {{0, 0, 6, 6}, {0, 3, 0, 4}, {0, 6, 5, 6}}));
    add(Make("acid", 24, 87, 95, -1, 81, 38,
             "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.", "x..x..x..x..x..x",
             39, 70, 39, "rrorfrorrroffror", "", 2, 1, 0, 36, 72, false,
             {{0, 0, 0, 0}, {0, 0, 6, 6}, {0, 0, 5, 6}}));
    add(Make("trance", 24, 38, 91, 90, 81, 81,
             "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.", "................",
             39, 54, 39, "..rr..rr..rr..rr", "", 4, 1, 0, 36, 72, false,
             {{5, 3, 0, 4}, {0, 5, 3, 4}, {5, 6, 0, 4}}));
    add(Make("orchestral", 48, 32, 48, 61, 56, 13,
             "x.......x.......", "....x.......x...", "................", "................", "x...x...x...x...",
             38, 47, 45, "r.......r.......", "x.......x...x...", 3, 2, 0, 36, 72, false,
             {{0, 5, 3, 4}, {0, 6, 5, 4}, {5, 3, 4, 0}}));
    // With halfTime set, the snare pattern itself has a single hit at position 8 instead of the
    // usual pair at 4 and 12, so change the flag and the pattern together.
    add(Make("dubstep", 24, 87, 94, 81, 81, -1,
             "x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "......x.......x.", "................",
             38, 54, 39, "r.r.rrr.r..rrrr.", "", 3, 0, 0, 24, 72, true,
             {{0, 0, 5, 6}, {0, 5, 3, 4}, {0, 1, 0, 6}}));
    add(Make("trap", 25, 38, 94, 0, 80, -1,
             "x......x..x.....", "........x.......", "xxxxxxxxxxxxxxxx", "................", "........x.......",
             39, 75, 39, "r......r..r.....", "", 3, 0, 0, 24, 72, true,
             {{0, 5, 3, 4}, {0, 3, 5, 4}, {5, 5, 0, 0}}));
    add(Make("rock", 16, 34, 16, 30, 29, -1,
             "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................",
             38, 51, 38, "r.r.r.r.r.r.r.r.", "x.x.x.x.x.x.x.x.", 4, 0, 0, 36, 72, false,
             {{0, 6, 5, 6}, {0, 3, 4, 3}, {5, 3, 0, 4}}));
    add(Make("chiptune", 24, 80, -1, 80, 80, 80,
             "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................",
             38, 54, 39, "r.o.r.o.r.o.r.o.", "", 6, 1, 0, 36, 84, false,
             {{0, 5, 3, 4}, {0, 4, 5, 3}, {3, 4, 0, 0}}));
    add(Make("dnb", 0, 38, 88, 90, 85, 98,
             "x.........x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "..x.....x.x...x.",
             38, 42, 39, "r.....r...r.....", "", 3, 2, 0, 24, 72, false,
             {{0, 5, 3, 4}, {0, 0, 5, 6}, {5, 3, 4, 0}}));
    add(Make("hardstyle", 16, 38, 91, 81, 81, 81,
             "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.", "................",
             39, 54, 39, "..r...r...r...r.", "", 4, 2, 0, 24, 72, false,
             {{0, 5, 6, 4}, {0, 6, 5, 6}, {5, 3, 0, 6}}));
    // The octave values here, 28 and 64, are not multiples of 12, so code using bassOctave and
    // leadOctave must not assume that they are.
    add(Make("metal", 16, 34, 48, 30, 30, -1,
             "x.x.x.x.x.x.x.x.", "....x.......x...", "x...x...x...x...", "................", "................",
             38, 51, 38, "rrrrrrrrrrrrrrrr", "x.x.x.x.x.x.x.x.", 4, 0, 0, 28, 64, false,
             {{0, 0, 5, 6}, {0, 1, 0, 6}, {0, 5, 3, 6}}));
    add(Make("hardcore", 24, 38, 90, 81, 80, 81,
             "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.", "x.x.x.x.x.x.x.x.",
             39, 54, 39, "..o...o...o...o.", "", 6, 1, 0, 36, 84, false,
             {{0, 4, 5, 3}, {3, 4, 5, 5}, {5, 3, 0, 4}}));
    return m;
}

const std::map<std::string, MusicStyle>& All() {
    // A function-local static is built once, even if several threads arrive together, and avoids
    // depending on initialization order across source files.
    static const auto all = BuildAll();
    return all;
}

}  // namespace

// The reference points into the shared table and stays valid until static objects are destroyed at
// exit, so callers need not copy the style.
const MusicStyle& StyleLibrary::Get(const std::string& name) {
    // Matching is exact and case-sensitive: "lofi" is found, while "Lofi" or a name with a
    // trailing space ends in the exception.
    auto it = All().find(name);
    if (it == All().end()) throw std::runtime_error("unknown style: " + name);
    return it->second;
}

// Names come out in the map's sorted order, not in row order, so "acid" is first and "trap" last.
// The caller owns the returned vector and may change it without touching the table.
std::vector<std::string> StyleLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [n, s] : All()) names.push_back(n);
    return names;
}

}  // namespace zen::tools
