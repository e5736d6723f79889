/*
 * Compares a run with how it stood at a mark, to tell whether it stood still or went on and
 * whether the heard music kept to the climb. Mark takes a snapshot and starts a fresh sync probe,
 * Observe feeds that probe, and Expect and ExpectSync judge the run since then. Without a mark
 * Observe does nothing and both checks return an error text; an empty string means success.
 */
#include "app/drive/run_watch.hpp"

#include <cmath>
#include <cstdio>

#include "game/game_controller.hpp"
#include "game/game_sound.hpp"
#include "game/player_manager.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace zen::app {

namespace {
bool MusicPlaying() {
    SoundManager* sm = SoundManager::Instance();
    return sm && sm->musicChannel && sm->musicChannel->isPlaying();
}
std::string Figures(double y, double music, int score) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "climb %.4f, music %.6f s, score %d", y, music, score);
    return buf;
}
}  // namespace

std::optional<RunWatch::State> RunWatch::Now() {
    GameController* gc = WorldManager::Controller();
    // A controller without its player counts as no run.
    if (!gc || !gc->playermanager) return std::nullopt;
    return State{gc->playermanager->transform().position().y, GameSound::Current().AudibleMusicTime(), gc->scoreCurrent,
                 Time::timeAsDouble()};
}

std::string RunWatch::Mark() {
    // With no run shown this also drops the earlier mark.
    mark_ = Now();
    sync_ = SyncProbe{};
    return mark_ ? std::string() : "no run is shown";
}

void RunWatch::Observe() {
    if (!mark_) return;
    GameController* gc = WorldManager::Controller();
    if (!gc || !gc->playermanager) return;
    sync_.Observe(*gc, *gc->playermanager, GameSound::Current().AudibleMusicTime(), MusicPlaying());
}

std::string RunWatch::Expect(const std::string& how) const {
    if (!mark_) return "run-mark has not been given";
    const auto now = Now();
    if (!now) return "no run is shown";
    const std::string was = Figures(mark_->y, mark_->music, mark_->score);
    const std::string is = Figures(now->y, now->music, now->score);
    // Position, score and game time must match exactly; the music time may differ by a millionth
    // of a second.
    if (how == "held") {
        // Exactly where it stopped: not a unit, not a sample, not a point.
        if (now->y != mark_->y || std::fabs(now->music - mark_->music) > 1e-6 || now->score != mark_->score ||
            now->gameTime != mark_->gameTime)
            return "the run moved while held: " + was + " then " + is;
        return {};
    }
    // Any word but held ends up here. Climb and music must both have grown, while the score may
    // stand still.
    if (!(now->y > mark_->y) || !(now->music > mark_->music) || now->score < mark_->score)
        return "the run did not go on: " + was + " then " + is;
    return {};
}

std::string RunWatch::ExpectSync(double ms) const {
    if (!mark_) return "run-mark has not been given";
    char buf[160];
    // Fewer than three beats fail whatever their error, so a run with next to nothing heard does
    // not pass.
    if (sync_.beatsMeasured() < 3) {
        std::snprintf(buf, sizeof buf, "only %d beats were heard since the mark", sync_.beatsMeasured());
        return buf;
    }
    if (sync_.maxErrorMs() > ms) {
        std::snprintf(buf, sizeof buf, "heard beats were up to %.3f ms off the climb (allowed %.3f)", sync_.maxErrorMs(), ms);
        return buf;
    }
    return {};
}

}  // namespace zen::app
