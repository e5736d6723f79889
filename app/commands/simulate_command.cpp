// `zentrova simulate`: the "Game" scene under the headless driver with an automatic player; prints
// one JSON object with the run's results, its analytics, the store afterwards and the log.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_registry.hpp"
#include "game/game_sound.hpp"
#include "app/physics_box_overlay.hpp"
#include "app/runtime.hpp"
#include "app/screenshot_schedule.hpp"
#include "app/store_json.hpp"
#include "data/enumerations.hpp"
#include "data/song_record.hpp"
#include "game/auto_player.hpp"
#include "game/game_controller.hpp"
#include "game/game_rules.hpp"
#include "game/game_scene_builder.hpp"
#include "app/game_session.hpp"
#include "game/player_manager.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "data/game_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/visible_text.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/storage/player_prefs.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen::app {
namespace {

struct SimOptions {
    std::string song = "0";
    std::string mode = "both";
    std::string player = "perfect";
    int passes = 3;
    double maxSeconds = 7200;
    long long maxFrames = 0;  // 0: as many frames as maxSeconds lasts at the frame rate
    int fps = 60;
    std::string tutorial = "done";
    std::string videoAds = "no";
    int revive = 0;
    double audioSkew = 0;
    std::string audioOut;
    bool json = false;
    bool render = false;
    std::vector<std::string> screenshots;
    bool showBoxes = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "zentrova simulate: %s\n", VisibleText::Escape(message).c_str());
    return 2;
}

/// A run that could not start: the reason and the warnings behind it, on standard error and as the
/// JSON document (so scripts reading the output see why).
int FailRun(const std::string& message, const LogCapture& capture, bool oneLine) {
    nlohmann::json out;
    out["error"] = message;
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : capture.Lines()) {
        if (line.level < LogLevel::Warning) continue;
        log.push_back(line.text);
        std::fprintf(stderr, "zentrova simulate: %s: %s\n", line.level == LogLevel::Error ? "error" : "warning",
                     VisibleText::Escape(line.text).c_str());
    }
    out["log"] = std::move(log);
    std::printf("%s\n", out.dump(oneLine ? -1 : 2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    SetConsoleLogEnabled(true);
    return Fail(message);
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(q * v.size())) - (q > 0 ? 1 : 0));
    return v[i];
}

int RunSimulate(const SimOptions& o, const GlobalOptions& global) {
    const std::optional<ModeGamePlay> mode = GameSession::ParseMode(o.mode);
    if (!mode) return Fail("--mode must be both, normal or middle (got \"" + o.mode + "\")");
    AutoPlayer player;
    if (!player.Parse(o.player))
        return Fail("--player must be perfect, none, offset:SECONDS or taps:T1,T2,... (got \"" + o.player + "\")");
    if (o.fps <= 0 || o.fps > 1000) return Fail("--fps must be between 1 and 1000");
    if (o.passes < 0) return Fail("--passes must not be negative");
    if (!(o.maxSeconds > 0)) return Fail("--max-seconds must be above 0");
    if (o.maxFrames < 0) return Fail("--max-frames must not be negative");
    if (o.tutorial != "done" && o.tutorial != "fresh") return Fail("--tutorial must be done or fresh");
    if (o.videoAds != "yes" && o.videoAds != "no") return Fail("--video-ads must be yes or no");
    ScreenshotSchedule shots;
    if (std::string why; !shots.Parse(o.screenshots, &why)) return Fail(why);

    SetConsoleLogEnabled(false);
    LogCapture capture;
    RuntimeOptions ro;
    ro.headless = true;
    ro.render = o.render || !shots.empty();
    ro.width = 540;
    ro.height = 960;
    ro.fps = o.fps;
    ro.audio.skewPpm = o.audioSkew;
    ro.audio.recordPath = o.audioOut;
    // Nobody hears or sees a plain simulation: cheap resampling and no spectrum keep it fast; the
    // timing of the music is unaffected.
    ro.audio.fastResampling = !ro.render && o.audioOut.empty();
    ro.audio.spectrum = ro.render || !o.audioOut.empty();
    if (ro.audio.fastResampling) ro.audio.sampleRate = 12000;  // still 0.08 ms per sample
    Runtime rt(ro, global);
    std::string error;
    if (!rt.Start(&error)) return FailRun(error, capture, o.json);
    AnalyticsTracker::Client().ClearSent();
    GameSessionOptions so;
    so.song = o.song;
    so.mode = *mode;
    so.tutorialDone = o.tutorial == "done";
    if (!GameSession::Prepare(rt.dataDir().string(), so, error)) return FailRun(error, capture, o.json);
    ShowRewardedVideoScript::SetAvailabilityOverride(o.videoAds == "yes");
    int accepted = 0;
    ShowRewardedVideoScript::autoWatch = o.revive > 0;
    ShowRewardedVideoScript::autoWatchSeconds = 0;

    GameSession::LoadGameScene();
    if (o.showBoxes) PhysicsBoxOverlay::Create();
    GameSceneContext& ctx = GameSceneBuilder::Current();
    GameController* gc = ctx.gameController;
    if (!gc || !gc->playermanager) return FailRun("the game scene could not be built", capture, o.json);
    PlayerManager* pm = gc->playermanager;

    nlohmann::json jumps = nlohmann::json::array();
    const double t0 = Time::timeAsDouble();
    auto jumpToken = GameController::OnJumpJudged.Subscribe([&](Vec3 pos, float yPerfect, bool perfect, bool fever) {
        jumps.push_back({{"t", Time::timeAsDouble() - t0}, {"y", pos.y}, {"yPerfect", yPerfect}, {"perfect", perfect},
                         {"fever", fever}});
    });

    const float dt = rt.frameTime();
    bool started = false;
    bool revivalPanelWasActive = false;
    double deathTime = -1;
    double syncErrorMax = 0;
    std::vector<double> frameMs;
    // Beat crossing bookkeeping for the sync measurement.
    double passStart = -1;
    float prevY = 0;
    double prevAudible = -1;
    std::size_t nextBeat = 0;
    bool prevClimbing = false;

    // Game time stops while the game is frozen (a tutorial pause waiting for its tap), so the
    // frames bound the run as well.
    const long long maxFrames =
        o.maxFrames > 0 ? o.maxFrames : static_cast<long long>(std::ceil(o.maxSeconds * o.fps - 1e-9));
    long long frames = 0;
    std::string ended;
    while (true) {
        const double gameTime = Time::timeAsDouble() - t0;
        if (gameTime >= o.maxSeconds) {
            ended = "maxSeconds";
            break;
        }
        if (frames >= maxFrames) {
            ended = "maxFrames";
            break;
        }
        const StageScreen stage = GameManager::Instance()->stageScreen;
        const int completed = GameController::levelSongNormal + GameController::levelSongMiddle - 1;
        bool tap = false;
        if (!started && stage == StageScreen::tapToStart) {
            tap = true;
            started = true;
        } else if (started && completed < o.passes) {
            tap = player.Decide(*gc, *pm, gameTime, dt);
        }
        if (tap) Input::InjectTap();

        const auto before = std::chrono::steady_clock::now();
        rt.StepFrame();
        ++frames;
        if (ro.render)
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        const double now = Time::timeAsDouble() - t0;
        shots.CaptureDue(now);

        // Sync: when the character crosses a beat's height, the speaker should be at that beat.
        if (gc->passStartTime() != passStart) {
            passStart = gc->passStartTime();
            nextBeat = 0;
            prevClimbing = false;
        }
        const float y = pm->transform().position().y;
        const double audible = GameSound::Current().AudibleMusicTime();
        // Only while the song sounds: a beat past the end of the clip has nothing to be heard with.
        const bool climbing = gc->isPlaying && !pm->isGameOver && Time::timeScale() > 0 && audible >= 0 &&
                              SoundManager::Instance()->musicChannel->isPlaying() && audible > prevAudible;
        if (climbing && prevClimbing && prevAudible >= 0) {
            while (nextBeat < gc->beatsArray.size()) {
                const float t = gc->beatsArray[nextBeat];
                const float by = gc->BeatY(t);
                if (by > y) break;
                if (by > prevY && y > prevY) {
                    const double f = (by - prevY) / (y - prevY);
                    const double heard = prevAudible + f * (audible - prevAudible);
                    if (heard > 0.05) syncErrorMax = std::max(syncErrorMax, std::fabs(heard - t) * 1000.0);
                }
                ++nextBeat;
            }
        } else if (climbing) {
            while (nextBeat < gc->beatsArray.size() && gc->BeatY(gc->beatsArray[nextBeat]) <= y) ++nextBeat;
        }
        prevClimbing = climbing;
        prevY = y;
        prevAudible = audible;

        // Revival offers: accept the first N (the video is watched at once).
        const bool revivalActive = gc->uiRevivalObj && gc->uiRevivalObj->activeInHierarchy();
        if (revivalActive && !revivalPanelWasActive && ShowRewardedVideoScript::autoWatch) ++accepted;
        revivalPanelWasActive = revivalActive;
        ShowRewardedVideoScript::autoWatch = accepted < o.revive;

        if (gc->isGameOver) {
            if (deathTime < 0) deathTime = now;
        } else {
            deathTime = -1;
        }
        const bool resultsOpen = gc->uiGameOverObj && gc->uiGameOverObj->activeInHierarchy();
        const bool reviving = revivalActive || (gc->countdownRevivalObj && gc->countdownRevivalObj->activeInHierarchy());
        // The results panel ends the run (the revival panel may still stand behind it).
        if (gc->isGameOver && (resultsOpen || (!gc->uiGameOverObj && !reviving && now - deathTime > 1.6))) {
            ended = "results";
            break;
        }
        if (!gc->chartError.empty()) {
            ended = "chartError";
            break;
        }
    }

    GameController::OnJumpJudged.Unsubscribe(jumpToken);
    nlohmann::json out;
    out["score"] = gc->scoreCurrent;
    out["countPerfect"] = gc->countPerfect;
    out["maxCombo"] = gc->maxCombo;
    out["starCurrent"] = gc->starCurrent;
    out["levelSongNormal"] = GameController::levelSongNormal;
    out["levelSongMiddle"] = GameController::levelSongMiddle;
    out["passes"] = std::max(0, GameController::levelSongNormal + GameController::levelSongMiddle - 1);
    if (gc->reasonDeadLast == ReasonDead::normal) out["reasonDead"] = "normal";
    else if (gc->reasonDeadLast == ReasonDead::missTile) out["reasonDead"] = "missTile";
    else out["reasonDead"] = nullptr;
    out["nbTileCurrent"] = gc->nbTileCurrent;
    out["gameTime"] = Time::timeAsDouble() - t0;
    out["frames"] = frames;
    out["ended"] = ended;
    out["jumps"] = std::move(jumps);
    out["maxActivePieces"] = GameController::maxCountObjectActive;
    out["revivals"] = accepted;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : AnalyticsTracker::Client().sent()) events.push_back({{"name", e.name}, {"params", e.ParamsJson()}});
    out["analytics"] = std::move(events);
    out["prefs"] = StoreJson::Prefs();
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : capture.Texts(LogLevel::Info)) log.push_back(line);
    out["log"] = std::move(log);
    out["syncErrorMsMax"] = syncErrorMax;
    if (ro.render) {
        out["frameMsMedian"] = Percentile(frameMs, 0.5);
        out["frameMsP99"] = Percentile(frameMs, 0.99);
    }
    // The run's records are saved as it goes; what could not reach the file fails the command.
    const std::string saveError = rt.SaveFailure();
    if (!saveError.empty()) out["saveError"] = saveError;
    std::printf("%s\n", out.dump(o.json ? -1 : 2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    SetConsoleLogEnabled(true);
    if (!saveError.empty()) {
        std::fprintf(stderr, "zentrova simulate: %s\n", saveError.c_str());
        return 1;
    }
    return 0;
}

CommandRegistration reg("simulate", "Run the game scene headless with an automatic player and print the results as JSON",
                        [](CLI::App& cmd, GlobalOptions& global) {
                            auto o = std::make_shared<SimOptions>();
                            cmd.add_option("--song", o->song, "Song file name or id");
                            cmd.add_option("--mode", o->mode, "both, normal or middle");
                            cmd.add_option("--player", o->player, "perfect, none, offset:SECONDS or taps:T1,T2,...");
                            cmd.add_option("--passes", o->passes, "Stop tapping once this many passes are complete");
                            cmd.add_option("--max-seconds", o->maxSeconds,
                                           "Longest run in game seconds (and in frames at the frame rate)");
                            cmd.add_option("--max-frames", o->maxFrames,
                                           "Longest run in frames (default: --max-seconds at --fps)");
                            cmd.add_option("--fps", o->fps, "Frames per second of the headless clock");
                            cmd.add_option("--tutorial", o->tutorial, "done (both tutorials complete) or fresh");
                            cmd.add_option("--video-ads", o->videoAds, "yes or no: a rewarded video is available");
                            cmd.add_option("--revive", o->revive, "Accept the first N revival offers");
                            cmd.add_option("--audio-skew", o->audioSkew, "Audio device clock error in parts per million");
                            cmd.add_option("--audio-out", o->audioOut, "Record what the audio device played to this WAV file");
                            cmd.add_flag("--json", o->json, "One-line JSON");
                            cmd.add_flag("--render", o->render, "Render every frame with the software backend");
                            cmd.add_option("--screenshot-at", o->screenshots, "SECONDS:FILE.png (repeatable)");
                            cmd.add_flag("--show-boxes", o->showBoxes,
                                         "Developer overlay: outline the physics boxes over the rendered picture");
                            return [o, &global] { return RunSimulate(*o, global); };
                        });

}  // namespace
}  // namespace zen::app
