/*
 * Plays a score offline through FluidSynth and returns the audio as two float buffers. The
 * constructor prepares the settings and keeps the SoundFont path. Render builds a synthesizer from
 * both, sets up the channels, turns notes into on and off events on the sample grid, then
 * alternates between rendering up to an event and applying it. The settings must outlive the
 * synthesizer, which Render deletes before it returns.
 */
#include "tools/songgen/fluid_renderer.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace zen::tools {

namespace {

struct MidiEvent {
    std::size_t frame;
    int order;  // note-offs before note-ons on the same frame
    int channel, key, velocity;
};

void QuietLog(int, const char*, void*) {}

}  // namespace

struct FluidRenderer::Impl {
    fluid_settings_t* settings = nullptr;
    std::string soundFont;
};

FluidRenderer::FluidRenderer(const std::string& soundFontPath) : impl_(std::make_unique<Impl>()) {
    static std::once_flag logOnce;
    std::call_once(logOnce, [] {
        // FluidSynth reports every missing sample variation; keep errors, drop the chatter.
        fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
        fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
        fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);
    });
    // The path is just stored; the file is opened in Render, where a load failure throws.
    impl_->soundFont = soundFontPath;
    impl_->settings = new_fluid_settings();
    if (!impl_->settings) throw std::runtime_error("fluidsynth: cannot create settings");
    // Must equal the rate Render uses to turn seconds into frames, or notes would land at the
    // wrong times.
    fluid_settings_setnum(impl_->settings, "synth.sample-rate", 44100.0);
    fluid_settings_setint(impl_->settings, "synth.polyphony", 512);
    fluid_settings_setint(impl_->settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(impl_->settings, "synth.gain", 0.3);
    fluid_settings_setint(impl_->settings, "synth.reverb.active", 1);
    fluid_settings_setint(impl_->settings, "synth.chorus.active", 1);
    fluid_settings_setnum(impl_->settings, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(impl_->settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(impl_->settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(impl_->settings, "synth.reverb.level", 0.7);
}

FluidRenderer::~FluidRenderer() {
    if (impl_->settings) delete_fluid_settings(impl_->settings);
}

StereoBuffer FluidRenderer::Render(const Score& score) {
    // A fresh synthesizer per song, so no voice or reverb state leaks from one song into the next.
    fluid_synth_t* synth = new_fluid_synth(impl_->settings);
    if (!synth) throw std::runtime_error("fluidsynth: cannot create synthesizer");
    // Deletes the synthesizer on return and also when the SoundFont load below throws.
    struct Guard {
        fluid_synth_t* s;
        ~Guard() { delete_fluid_synth(s); }
    } guard{synth};
    if (fluid_synth_sfload(synth, impl_->soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("fluidsynth: cannot load SoundFont " + impl_->soundFont);

    for (const auto& c : score.channels) {
        // Bank 128 holds the percussion kits. It is selected before the program change, which
        // looks the kit number up in the current bank.
        if (c.channel == 9) {
            fluid_synth_bank_select(synth, 9, 128);
        }
        fluid_synth_program_change(synth, c.channel, c.program);
        fluid_synth_cc(synth, c.channel, 7, c.volume);
        fluid_synth_cc(synth, c.channel, 10, c.pan);
        fluid_synth_cc(synth, c.channel, 91, c.reverb);
        fluid_synth_cc(synth, c.channel, 93, c.chorus);
    }

    const double rate = 44100.0;
    std::vector<MidiEvent> events;
    events.reserve(score.notes.size() * 2);
    for (const auto& n : score.notes) {
        auto on = static_cast<std::size_t>(std::llround(n.time * rate));
        auto off = static_cast<std::size_t>(std::llround((n.time + n.duration) * rate));
        events.push_back({on, 1, n.channel, n.key, n.velocity});
        // The off event stays at least one frame behind its on event. If a tiny duration rounded
        // both to one frame, the sort would put the off first and the note would ring on.
        events.push_back({std::max(off, on + 1), 0, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });

    StereoBuffer out;
    const auto total = static_cast<std::size_t>(std::ceil(score.lengthSeconds * rate));
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);
    std::size_t pos = 0;
    // Advances the output in blocks of at most 4096 frames: going from 0 to 10000 writes 4096,
    // 4096 and 1808. Targets past the end are clamped, so late events add no samples.
    auto renderTo = [&](std::size_t frame) {
        frame = std::min(frame, total);
        while (pos < frame) {
            int chunk = static_cast<int>(std::min<std::size_t>(frame - pos, 4096));
            fluid_synth_write_float(synth, chunk, out.left.data() + pos, 0, 1, out.right.data() + pos, 0, 1);
            pos += static_cast<std::size_t>(chunk);
        }
    };
    for (const auto& e : events) {
        renderTo(e.frame);
        if (e.order == 0) fluid_synth_noteoff(synth, e.channel, e.key);
        else fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
    }
    // Lets release and reverb tails sound until the score's length is filled.
    renderTo(total);
    return out;
}

}  // namespace zen::tools
