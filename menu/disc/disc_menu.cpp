/*
 * Pulses the menu disc in time with the current song's chart. FeelBeatDisc loads the beat times
 * and resets the clock, then Update advances the clock each frame and fires FeelBeat as each time
 * is reached, until the beats run out.
 */
#include "menu/disc/disc_menu.hpp"

#include "data/handle_text_file.hpp"
#include "data/song_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"

namespace zen {
namespace {
void Pulse(GameObject* o, float peak) {
    if (!o) return;
    Transform& t = o->transform();
    // Ends a pulse still running and resets the scale, so close beats do not build on each other.
    Tweens::Kill(&t);
    t.SetLocalScale({1, 1, 1});
    Tweens::Scale(t, peak, 0.2f).SetLink(o);
    Tweens::Scale(t, 0.95f, 0.1f).SetDelay(0.1f).SetLink(o);
}
}  // namespace

void DiscMenu::FeelBeatDisc() {
    // Cleared before any early exit, so beats of the previous song cannot go on pulsing.
    beatsArray.clear();
    isPlaying = false;
    const SongRecord* song = SongManager::Instance()->songDataCurrent;
    if (!song) return;
    std::string reason;
    if (auto beats = HandleTextFile::ReadFileBeat(song->nameSongGetFile, &reason)) {
        beatsArray = std::move(*beats);
    } else {
        LogWarning("The disc stays still: " + (reason.empty() ? "chart Beats/" + song->nameSongGetFile + " does not read" : reason));
    }
    // With an offset of 0.1, a beat at 2.0 seconds fires 1.9 seconds after the start.
    time = offsetTime;
    currentIndexBeat = 0;
    isPlaying = !beatsArray.empty();
}

void DiscMenu::Update() {
    if (!isPlaying) return;
    time += Time::deltaTime();
    // Fires at most one beat a frame; if a slow frame passes two beats, the second pulses on the
    // next frame.
    if (currentIndexBeat < static_cast<int>(beatsArray.size()) &&
        time >= beatsArray[static_cast<std::size_t>(currentIndexBeat)]) {
        FeelBeat();
        ++currentIndexBeat;
    }
    if (currentIndexBeat >= static_cast<int>(beatsArray.size())) isPlaying = false;
}

void DiscMenu::FeelBeat() {
    ++pulses;
    Pulse(discObj, 1.1f);
    Pulse(playObj, 1.3f);
}

}  // namespace zen
