// The composed song as plain data: channel set-up, timed note events and the beat chart derived from them.
#pragma once

#include <string>
#include <vector>

namespace zen::tools {

// One MIDI channel of the arrangement and its mix settings (0..127 MIDI values).
struct ChannelSetup {
    int channel = 0;
    int program = 0;  // GM program, or the drum kit number on the drum channel
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

// A note in seconds of song time.
struct NoteEvent {
    double time = 0;
    double duration = 0.1;
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

// One line of the beat chart: time in seconds, wall type and colour key.
struct ChartBeat {
    double time = 0;
    int type = 0;
    int key = 0;
    std::string section;  // section kind the beat belongs to (for reports only)
};

struct Score {
    std::vector<ChannelSetup> channels;
    std::vector<NoteEvent> notes;
    std::vector<ChartBeat> beats;
    double lengthSeconds = 0;  // end of the music including the reverb tail
};

}  // namespace zen::tools
