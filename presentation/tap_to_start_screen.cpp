/*
 * Plays a quiet preview of the music channel's clip through a separate audio source while the game
 * waits for the first tap. Update moves through stages: wait out the start delay, loop under a
 * volume envelope, fade out once the stage leaves tapToStart, and stop. After that done_ stays set
 * and Update does nothing more. Waits and the closing fade use unscaled time, so the game's time
 * scale does not affect them.
 */
#include "presentation/tap_to_start_screen.hpp"

#include <algorithm>

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {

// The smaller of the two ramps wins. For 8 s at peak 0.35 with fades of 0.8 and 1.2 s, t = 0.4 and
// t = 7.4 both give half the peak, 0.175.
float TapToStartScreen::LoopVolume(float t, float length, float peak, float fadeIn, float fadeOut) {
    if (length <= 0 || t < 0 || t >= length) return 0;
    float k = 1;
    if (fadeIn > 0) k = std::min(k, t / fadeIn);
    if (fadeOut > 0) k = std::min(k, (length - t) / fadeOut);
    return peak * std::clamp(k, 0.f, 1.f);
}

void TapToStartScreen::Start() {
    const SongManager* songs = SongManager::Find();
    if (songNameTxt && songs && songs->songDataCurrent) songNameTxt->SetText(songs->songDataCurrent->displaySong);
    if (!introSource) introSource = GetComponent<AudioSource>();
    if (!introSource) introSource = gameObject().AddComponent<AudioSource>();
}

bool TapToStartScreen::playing() const { return introSource && introSource->isPlaying(); }

void TapToStartScreen::Update() {
    if (done_ || !introSource) return;
    const float dt = Time::unscaledDeltaTime();
    const bool waiting = GameManager::Instance()->stageScreen == StageScreen::tapToStart;
    if (!started_) {
        // A tap before the loop began: it never starts.
        if (!waiting && waited_ > 0) {
            done_ = true;
            return;
        }
        if (!waiting) return;  // the chart is still being read
        waited_ += dt;
        if (waited_ < startDelay) return;
        const SoundManager* sound = SoundManager::Find();
        std::shared_ptr<AudioClip> clip = sound && sound->musicChannel ? sound->musicChannel->clip() : nullptr;
        if (!clip || clip->length() <= 0) {
            done_ = true;
            return;
        }
        level_ = static_cast<float>(ComfortSettings::MusicVolumePercent()) / 100.f;  // the listener's music level
        introSource->SetClip(std::move(clip));
        introSource->SetLoop(false);
        // Starts silent because the envelope is first applied on the next Update.
        introSource->SetVolume(0);
        introSource->Play();
        started_ = true;
        return;
    }
    if (!waiting && stopping_ < 0) {
        // Leaving the negative range marks the closing fade as begun, so the start volume is
        // captured once and the fade continues from the current level without a jump.
        stopping_ = 0;
        stopFrom_ = introSource->volume();
    }
    if (stopping_ >= 0) {
        stopping_ += dt;
        // From 0.2 over 0.25 s, the volume 0.1 s in is 0.2 × 0.6 = 0.12.
        const float v = stopFadeSeconds > 0 ? stopFrom_ * (1 - stopping_ / stopFadeSeconds) : 0.f;
        if (v <= 0) {
            introSource->Stop();
            done_ = true;
        } else {
            introSource->SetVolume(v);
        }
        return;
    }
    const float length = std::min(loopSeconds, static_cast<float>(introSource->clip()->length()));
    float t = introSource->time();
    if (t >= length || !introSource->isPlaying()) {
        // Silent at this point (the fade-out has just ended): back to the start.
        introSource->SetTime(0);
        // With looping off, a clip shorter than loopSeconds ends by itself and has to be started
        // again.
        if (!introSource->isPlaying()) introSource->Play();
        t = 0;
    }
    introSource->SetVolume(LoopVolume(t, length, introVolume * level_, fadeInSeconds, fadeOutSeconds));
}

void TapToStartScreen::OnDisable() {
    if (introSource && introSource->isPlaying()) introSource->Stop();
    done_ = true;
}

}  // namespace zen
