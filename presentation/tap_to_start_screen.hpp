#pragma once
// The screen before the first tap of a run: it names the song and plays a soft loop of the song's
// opening seconds, faded in and out at the loop's ends, until the run starts (then it fades out in
// a fraction of a second and stops, before the run's own music comes in).
#include "platform/core/component.hpp"

namespace zen {

class AudioSource;
class Label;

class TapToStartScreen : public Component {
public:
    Label* songNameTxt = nullptr;
    /// The voice of the loop (on this object when left empty).
    AudioSource* introSource = nullptr;
    /// Seconds of the song's start that loop (shorter songs loop whole).
    float loopSeconds = 8.f;
    /// 0..1 of the loop's loudest point at full music volume: beneath the effect sounds, a hint of
    /// the song. The player's music volume setting scales it like the run's music.
    float introVolume = 0.35f;
    float fadeInSeconds = 0.8f, fadeOutSeconds = 1.2f;
    /// Seconds the screen waits before the loop begins, so an immediate tap hears nothing.
    float startDelay = 0.4f;
    float stopFadeSeconds = 0.25f;

    /// The loop's volume `t` seconds into a loop of `length` seconds.
    static float LoopVolume(float t, float length, float peak, float fadeIn, float fadeOut);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool playing() const;

private:
    float waited_ = 0;       // seconds on the screen before the loop began, unscaled
    float stopping_ = -1;    // seconds into the closing fade; negative while not stopping
    float stopFrom_ = 0;     // volume the closing fade starts from
    float level_ = 1;        // the music volume setting, 0..1
    bool started_ = false;
    bool done_ = false;
};

}  // namespace zen
