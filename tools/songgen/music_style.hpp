// The sound of one style: instruments, drum grooves, bass and chord rhythms, progressions and feel.
// Grooves are 16-step strings per bar ('x' accent, 'o' soft hit, '.' rest).
#pragma once

#include <string>
#include <vector>

namespace zen::tools {

struct MusicStyle {
    std::string name;
    int kit = 0;          // drum kit program on the drum channel
    int bass = 38;        // GM programs; -1 leaves the part out
    int pad = 89;
    int chords = 4;
    int lead = 80;
    int arp = 81;
    std::string kick, snare, hat, openHat, perc;
    int snareKey = 38;    // GM drum key used for the back beat (snare or clap)
    int percKey = 54;     // key of the extra percussion line
    int accentKey = 39;   // hit added under a chart beat that has no drum of its own
    std::string bassRhythm;   // 'r' root, 'o' octave, 'f' fifth, '.' rest
    std::string chordRhythm;  // stabs; empty = one sustained chord per bar
    int leadNotesPerBar = 4;  // melody density in full sections
    int arpStep = 2;          // arpeggio step length in 16ths, 0 = no arpeggio
    double swing = 0;         // delay of odd 16ths, in 16ths
    int bassOctave = 36;      // MIDI note of the bass register's C
    int leadOctave = 72;
    bool halfTime = false;    // back beat on 3 only: charts lean on kicks
    std::vector<std::vector<int>> progressions;  // scale degrees, one chord per bar
};



}  // namespace zen::tools
