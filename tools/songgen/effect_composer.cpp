#include "tools/songgen/effect_composer.hpp"

namespace zen::tools {

namespace {

EffectClip Clip(std::string name, double length, std::vector<ChannelSetup> channels, std::vector<NoteEvent> notes,
                double peak) {
    EffectClip c;
    c.name = std::move(name);
    c.score.channels = std::move(channels);
    c.score.notes = std::move(notes);
    c.score.lengthSeconds = length;
    c.peak = peak;
    return c;
}

}  // namespace

std::vector<EffectClip> EffectComposer::All() {
    const ChannelSetup drums{9, 24, 120, 64, 20, 0};
    std::vector<EffectClip> clips;
    // 0 btn_tap: a dry wooden click with a bright marimba tick
    clips.push_back(Clip("btn_tap", 0.25, {{0, 12, 110, 64, 10, 0}, drums},
                         {{0.0, 0.08, 9, 76, 110}, {0.0, 0.1, 0, 96, 90}}, 0.6));
    // 1 count_down: a short glockenspiel tick for each step of the count-up
    clips.push_back(Clip("count_down", 0.2, {{0, 9, 110, 64, 10, 0}}, {{0.0, 0.06, 0, 100, 100}}, 0.5));
    // 2 high_score: rising celesta arpeggio
    clips.push_back(Clip("high_score", 0.9, {{0, 8, 120, 64, 50, 0}, {1, 98, 90, 64, 60, 0}},
                         {{0.00, 0.3, 0, 84, 110},
                          {0.08, 0.3, 0, 88, 110},
                          {0.16, 0.3, 0, 91, 112},
                          {0.24, 0.5, 0, 96, 120},
                          {0.24, 0.5, 1, 84, 90}},
                         0.7));
    // 3 player_dead: a falling synth-brass line over a low tom and a splash
    clips.push_back(Clip("player_dead", 1.0, {{0, 62, 120, 64, 30, 0}, drums},
                         {{0.00, 0.12, 0, 67, 120},
                          {0.10, 0.12, 0, 63, 115},
                          {0.20, 0.4, 0, 55, 110},
                          {0.00, 0.3, 9, 41, 120},
                          {0.00, 0.6, 9, 55, 90}},
                         0.75));
    // 4 popup_show: a quick rising two-note kalimba blip
    clips.push_back(Clip("popup_show", 0.45, {{0, 108, 120, 64, 40, 0}},
                         {{0.0, 0.12, 0, 79, 105}, {0.07, 0.25, 0, 86, 115}}, 0.6));
    // 5 claps: applause with a few hand claps on top
    clips.push_back(Clip("claps", 1.8, {{0, 126, 110, 64, 40, 0}, drums},
                         {{0.0, 1.5, 0, 60, 110},
                          {0.0, 0.1, 9, 39, 115},
                          {0.25, 0.1, 9, 39, 110},
                          {0.5, 0.1, 9, 39, 115},
                          {0.62, 0.1, 9, 39, 100},
                          {0.75, 0.1, 9, 39, 115}},
                         0.7));
    // 6 get_gem: a sparkling music-box arpeggio
    clips.push_back(Clip("get_gem", 0.8, {{0, 10, 120, 64, 60, 0}, {1, 8, 100, 70, 60, 0}},
                         {{0.00, 0.25, 0, 88, 115},
                          {0.05, 0.25, 0, 92, 115},
                          {0.10, 0.25, 0, 95, 118},
                          {0.15, 0.4, 0, 100, 122},
                          {0.15, 0.4, 1, 88, 90}},
                         0.7));
    // 7 success: a short brass fanfare ending on a major chord
    clips.push_back(Clip("success", 1.3, {{0, 61, 120, 64, 50, 0}, drums},
                         {{0.00, 0.12, 0, 67, 110},
                          {0.14, 0.12, 0, 67, 110},
                          {0.28, 0.8, 0, 72, 120},
                          {0.28, 0.8, 0, 76, 115},
                          {0.28, 0.8, 0, 79, 115},
                          {0.28, 0.8, 9, 49, 90}},
                         0.75));
    return clips;
}

}  // namespace zen::tools
