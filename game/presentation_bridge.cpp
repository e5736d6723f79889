/*
 * Forwards static calls from gameplay to whichever presentation object exists at that moment, with
 * a fallback when there is none. Effects and colours are reached through the current world's
 * pointers, sound through its singleton, panels and notices through static helpers. Object
 * pointers are fetched again on each call; only the mixer voice id used for audio timing is
 * remembered. A request for the audible song time goes from the sound manager to its music
 * channel, then either to the channel's own speaker time or to a search of the mixer's voices.
 */
#include "game/presentation_bridge.hpp"

#include <cmath>

#include "data/game_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "game/world_manager.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/color_crazy_manager.hpp"
#include "presentation/fx_game_manager.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/ads/show_rewarded_video_script.hpp"

namespace zen {

namespace {
// Null both without a world and for a world that has no effects board, so one test at the call
// covers both cases.
FxGameManager* Fx() {
    WorldManager* w = WorldManager::Find();
    return w ? w->fxGameManager : nullptr;
}
ChangeColorManager* Colors() {
    WorldManager* w = WorldManager::Find();
    return w ? w->changeColorManager : nullptr;
}
/// The scene's singleton when one exists; never makes a hidden one.
template <class T>
T* Existing() {
    if (!T::IsNull()) return T::Instance();
    // The engine test comes first so that no scene search runs without an engine; Instance() is
    // then reached only when the search has found an object.
    if (!Engine::Exists() || !FindObjectOfType<T>(true)) return nullptr;
    return T::Instance();
}
// The channel does not name its mixer voice: find the playing voice at the channel's playhead
// (once; the id stays valid while the channel keeps its voice) and ask the mixer what the
// speaker plays of it.
double SpeakerTimeOfChannel(const AudioChannel& c) {
    static VoiceId cached{};
    AudioSystem* sys = AudioSystem::current();
    if (!sys) return c.time();
    const AudioMixer& mixer = sys->mixer();
    const double playhead = c.time();
    // A voice is recognised by its position alone: it must be playing and within a nanosecond of
    // the channel's playhead.
    auto matches = [&](VoiceId id) { return mixer.isPlaying(id) && std::fabs(mixer.time(id) - playhead) < 1e-9; };
    if (!cached || !matches(cached)) {
        // The stale id has to be cleared, because both loops below run only while nothing is
        // cached.
        cached = {};
        // At most 64 x 16 = 1024 ids are tried, and the second number starts at 1. The first match
        // ends both loops, and later calls skip the scan while that id still matches.
        for (std::uint32_t i = 0; i < 64 && !cached; ++i)
            for (std::uint32_t g = 1; g <= 16 && !cached; ++g)
                if (matches(VoiceId{i, g})) cached = VoiceId{i, g};
    }
    if (!cached) return playhead;
    double seconds = 0;
    // Without a speaker position from the mixer, the channel's playhead is the nearest answer, as
    // it is when no voice matches.
    if (!mixer.audibleTimeUnwrapped(cached, sys->clock().speakerFrame, seconds)) return playhead;
    return seconds;
}

// The speaker position when the channel reports it, else the mixer's.
template <class C>
double AudibleOf(const C& c) {
    // Chosen at compile time. This has to stay a template: the branch not taken is dropped only
    // because it depends on C, so a channel type without audibleTime() still compiles.
    if constexpr (requires { c.audibleTime(); }) return c.audibleTime();
    else return SpeakerTimeOfChannel(c);
}
SoundManager* Sound() { return Existing<SoundManager>(); }
}  // namespace

void PresentationBridge::FxLevelPassed() { if (auto* f = Fx()) f->FxLevelPassed(); }
void PresentationBridge::FxEndlessMode() { if (auto* f = Fx()) f->FxEndlessMode(); }
void PresentationBridge::FxPlayerJump(Vec3 p, bool isLeft) { if (auto* f = Fx()) f->FxPlayerJump(p, isLeft); }
void PresentationBridge::FxJumpToWall(Vec3 p) { if (auto* f = Fx()) f->FxJumpToWall(p); }
void PresentationBridge::FxHitWallCrazy(Vec3 p) { if (auto* f = Fx()) f->FxHitWallCrazy(p); }
void PresentationBridge::ChangeColorGame(Vec3 p) { if (auto* f = Fx()) f->ChangeColorGame(p); }
void PresentationBridge::ChangeColorGameFever(Vec3 p) { if (auto* f = Fx()) f->ChangeColorGameFever(p); }
void PresentationBridge::PlayerHitDiamond(Vec3 p) {
    // Exactly one branch counts the diamond, since the board adds it itself; adding it here as
    // well would count it twice.
    if (auto* f = Fx()) f->PlayerHitDiamond(p);
    else if (auto* gm = Existing<GameManager>()) gm->AddDiamond(1);
}
void PresentationBridge::TutorialHand(bool isShow) { if (auto* f = Fx()) f->TutorialHand(isShow); }
void PresentationBridge::ReadyGo(bool isActive) { if (auto* f = Fx()) f->ReadyGo(isActive); }
void PresentationBridge::PerfectTextCombo(Vec3 p, int combo) { if (auto* f = Fx()) f->PerfectTextCombo(p, combo); }
void PresentationBridge::FxPerfectMiddle(Vec3 p, int combo, bool isLeft) {
    if (auto* f = Fx()) f->FxPerfectMiddle(p, combo, isLeft);
}
void PresentationBridge::FxFeverTime(bool active) { if (auto* f = Fx()) f->FxFeverTime(active); }
void PresentationBridge::FxBossJumpHitWall(Vec3 p) { if (auto* f = Fx()) f->FxBossJumpHitWall(p); }

SpritePtr PresentationBridge::GetSpriteWall() {
    if (auto* c = Colors()) return c->GetSpriteWall();
    return nullptr;
}
Color PresentationBridge::GetColorSet() {
    if (auto* c = Colors()) return c->GetColorSet();
    return Color::White();
}
Color PresentationBridge::GetColorSetMode2() {
    if (auto* c = Colors()) return c->GetColorSetMode2();
    return Color::White();
}
int PresentationBridge::CurrentIndexObjectSetColor() {
    if (auto* c = Colors()) return c->currentIndexObjectSetColor;
    return 0;
}
EventToken PresentationBridge::SubscribeChangeSetColor(std::function<void(int)> handler) {
    // The event is static, so a handler can subscribe before a colour manager is in the scene.
    return ChangeColorManager::OnChangeSetColor.Subscribe(std::move(handler));
}
void PresentationBridge::UnsubscribeChangeSetColor(EventToken token) {
    // A zero token means nothing was subscribed, so it is skipped.
    if (token) ChangeColorManager::OnChangeSetColor.Unsubscribe(token);
}
std::vector<Color> PresentationBridge::CrazyTimeColors() {
    // An empty list falls back to the default rainbow just as a missing manager does, which keeps
    // the result usable for callers that index into it.
    if (auto* c = Existing<ColorCrazyManager>(); c && !c->crazyTimeColors.empty()) return c->crazyTimeColors;
    return ColorCrazyManager::DefaultRainbow();
}

void PresentationBridge::PlaySong(float speedSong, bool isLoop) { if (auto* s = Sound()) s->PlaySong(nullptr, speedSong, isLoop); }
void PresentationBridge::SetMusicTime(double seconds) { if (auto* s = Sound()) s->musicChannel->SetTime(seconds); }
void PresentationBridge::SetVolume(float v) { if (auto* s = Sound()) s->SetVolume(v); }
void PresentationBridge::FadeOutVolume(float to, float time) { if (auto* s = Sound()) s->FadeOutVolume(to, time); }
void PresentationBridge::PauseMusicGame() { if (auto* s = Sound()) s->PauseMusicGame(); }
void PresentationBridge::UnPauseMusicGame() { if (auto* s = Sound()) s->UnPauseMusicGame(); }
void PresentationBridge::PlaySoundFxPlayerDead() { if (auto* s = Sound()) s->PlaySoundFx(AUDIOLIST::player_dead); }
void PresentationBridge::PlaySoundFxHighScore() { if (auto* s = Sound()) s->PlaySoundFx(AUDIOLIST::high_score); }
bool PresentationBridge::HasMusicClip() {
    auto* s = Sound();
    return s && s->musicChannel->clip();
}
double PresentationBridge::AudibleMusicTime() {
    auto* s = Sound();
    // Zero is a real position, the start of the clip, so the absence of music is reported as -1.
    if (!s || !s->musicChannel->clip()) return -1;
    return AudibleOf(*s->musicChannel);
}

bool PresentationBridge::IsRewardedVideoAvailable() {
    // The ad service is a long-lived singleton: made on first use like every service.
    auto* ads = Engine::Exists() ? ShowRewardedVideoScript::Instance() : nullptr;
    // Without an engine the pointer is null and the answer is false.
    return ads && ads->isRewardedVideoAvailable();
}

void PresentationBridge::FadeInPanel(GameObject* panel, float time, std::function<void()> done) {
    // A null panel drops the whole request: done is not called either.
    if (!panel) return;
    Utilities::FadeInPanel(panel, time, std::move(done));
}

void PresentationBridge::ShowNotice(const std::string& text, float seconds) { Utilities::ShowNotice(text, seconds); }

}  // namespace zen
