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
#include "app/sync_probe.hpp"
#include "app/store_json.hpp"
#include "data/data_manager.hpp"
#include "data/enumerations.hpp"
#include "data/save_tag.hpp"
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
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_system.hpp"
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

// Runs the game scene frame by frame without a window, lets an automatic player tap, and gathers
// what happened into one JSON document. Control goes from the command's callback to RunSimulate,
// which checks the options, starts the runtime, prepares the session, loads the scene, hands it to
// RunScene for stepping and then to RunJson for the results. Several settings and counters are
// static members of the game's own classes, so they must be set before the scene loads and read
// before anything else changes them. Console logging is off in between, and each way out after
// that point turns it on again.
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
    int width = 540;
    int height = 960;
    int quality = -1;  // -1: as stored (a fresh store: high)
};

// Gives exit code 2 for refused options and, through FailRun, for runs that could not start; a run
// that finished but could not save gives 1 instead.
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
        // Lines below Warning are dropped, so the document holds only what may explain the
        // failure; the JSON keeps the raw text, while standard error gets it escaped.
        if (line.level < LogLevel::Warning) continue;
        log.push_back(line.text);
        std::fprintf(stderr, "zentrova simulate: %s: %s\n", line.level == LogLevel::Error ? "error" : "warning",
                     VisibleText::Escape(line.text).c_str());
    }
    out["log"] = std::move(log);
    // An indent of -1 puts the document on one line and 2 spreads it out. The replace handler
    // swaps invalid UTF-8 for a replacement character; the default handler would throw, and a file
    // name with odd bytes could then lose the whole report.
    std::printf("%s\n", out.dump(oneLine ? -1 : 2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    // RunSimulate switched console logging off before it came here and returns straight after, so
    // it has to be restored on this path too.
    SetConsoleLogEnabled(true);
    return Fail(message);
}

// Nearest-rank percentile on a sorted copy, so the caller's order stays as it was. The rank is
// ceil(q * n), less 1 for the index: 4 values at q 0.5 give index 1, and 10 values at q 0.99 give
// index 9, the largest. For q 0 nothing is subtracted, since the unsigned index would wrap around.
// No values give 0.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(q * v.size())) - (q > 0 ? 1 : 0));
    return v[i];
}

/// The options a run cannot start with, as the message for the command line; empty when all hold.
std::string CheckOptions(const SimOptions& o, AutoPlayer& player, ScreenshotSchedule& shots) {
    // Checks run in order and the first failure is the one reported. RunSimulate parses the mode
    // again later and relies on this check having passed.
    if (!GameSession::ParseMode(o.mode)) return "--mode must be both, normal or middle (got \"" + o.mode + "\")";
    // Parsing also fills the caller's player, just as the screenshot check below fills the
    // schedule, so these two calls are needed for more than their verdict.
    if (!player.Parse(o.player))
        return "--player must be perfect, none, offset:SECONDS or taps:T1,T2,... (got \"" + o.player + "\")";
    if (o.fps <= 0 || o.fps > 1000) return "--fps must be between 1 and 1000";
    if (o.passes < 0) return "--passes must not be negative";
    // Written as a negated comparison so that NaN is refused as well; a plain "<= 0" would let it
    // through.
    if (!(o.maxSeconds > 0)) return "--max-seconds must be above 0";
    if (o.maxFrames < 0) return "--max-frames must not be negative";
    if (o.tutorial != "done" && o.tutorial != "fresh") return "--tutorial must be done or fresh";
    if (o.videoAds != "yes" && o.videoAds != "no") return "--video-ads must be yes or no";
    if (std::string why; !shots.Parse(o.screenshots, &why)) return why;
    if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
        return "--width and --height must be between 16 and 8192 pixels";
    // -1 passes because it is the default that leaves the stored quality alone.
    if (o.quality < -1 || o.quality > 2) return "--quality must be 0 (high), 1 (medium) or 2 (low)";
    return {};
}

RuntimeOptions SimulationRuntime(const SimOptions& o, bool screenshots) {
    RuntimeOptions ro;
    ro.headless = true;
    // A screenshot needs a rendered picture, so scheduling one turns rendering on even without
    // --render.
    ro.render = o.render || screenshots;
    ro.width = o.width;
    ro.height = o.height;
    ro.fps = o.fps;
    ro.audio.skewPpm = o.audioSkew;
    ro.audio.recordPath = o.audioOut;
    // Nobody hears or sees a plain simulation: cheap resampling and no spectrum keep it fast; the
    // timing of the music is unaffected.
    ro.audio.fastResampling = !ro.render && o.audioOut.empty();
    // Exact opposite of fastResampling: either rendering or recording to a file turns the spectrum
    // on and the cheap path, with its lower sample rate, off.
    ro.audio.spectrum = ro.render || !o.audioOut.empty();
    if (ro.audio.fastResampling) ro.audio.sampleRate = 12000;  // still 0.08 ms per sample
    return ro;
}

/// What one run gathered for the JSON.
struct RunRecord {
    // Starts as an empty array because a default JSON value is null, and a run without jumps
    // should still print a list.
    nlohmann::json jumps = nlohmann::json::array();
    double t0 = 0;  // game time at the scene's first frame
    long long frames = 0;
    // One of "maxSeconds" or "maxFrames" from RunScene's bounds, or "results" or "chartError" from
    // EndCheck.
    std::string ended;
    int revivals = 0;
    double syncErrorMsMax = 0;
    std::int64_t musicRealigns = 0;  // jumps of the music the clock loop had to make
    std::vector<double> frameMs;  // rendered runs only
};

/// Follows the revival offers (accepting the first N) and tells when the run is over.
class EndCheck {
public:
    explicit EndCheck(int revive) : revive_(revive) {}
    int accepted() const { return accepted_; }
    /// After a frame at game time `now`: the reason the run ends, or empty to go on.
    std::string After(const GameController& gc, double now) {
        // Revival offers: accept the first N (the video is watched at once).
        const bool revivalActive = gc.uiRevivalObj && gc.uiRevivalObj->activeInHierarchy();
        // Counts an offer only on the frame where the panel goes from closed to open, so a panel
        // that stays open for many frames counts once. It must read autoWatch before the line
        // below recalculates it, since the old value is the one that was in force during the
        // frame.
        if (revivalActive && !revivalPanelWasActive_ && ShowRewardedVideoScript::autoWatch) ++accepted_;
        revivalPanelWasActive_ = revivalActive;
        // With revive_ 1, the first counted offer makes accepted_ 1 and this becomes false, so a
        // second offer is neither watched automatically nor counted.
        ShowRewardedVideoScript::autoWatch = accepted_ < revive_;

        // Remembers the game time of the first frame seen dead; later frames keep it, so the wait
        // below is measured from the death and not from the latest frame.
        if (gc.isGameOver) {
            if (deathTime_ < 0) deathTime_ = now;
        } else {
            // A revived player is alive again, so the mark is cleared and a later death starts its
            // own wait.
            deathTime_ = -1;
        }
        // An open results panel ends the run at once. Only when the scene has no such panel does
        // time decide: more than 1.6 game seconds after the death, with neither the revival panel
        // nor its countdown showing.
        const bool resultsOpen = gc.uiGameOverObj && gc.uiGameOverObj->activeInHierarchy();
        const bool reviving = revivalActive || (gc.countdownRevivalObj && gc.countdownRevivalObj->activeInHierarchy());
        // The results panel ends the run (the revival panel may still stand behind it).
        if (gc.isGameOver && (resultsOpen || (!gc.uiGameOverObj && !reviving && now - deathTime_ > 1.6)))
            return "results";
        if (!gc.chartError.empty()) return "chartError";
        return {};
    }

private:
    int revive_;
    int accepted_ = 0;
    bool revivalPanelWasActive_ = false;
    double deathTime_ = -1;
};

/// Steps the scene frame by frame with the automatic player until the run ends or a bound is met.
RunRecord RunScene(Runtime& rt, const SimOptions& o, AutoPlayer& player, ScreenshotSchedule& shots, bool render,
                   GameController& gc, PlayerManager& pm) {
    RunRecord run;
    run.t0 = Time::timeAsDouble();
    const double t0 = run.t0;
    // The handler holds references to the local run and t0, so it must be unsubscribed before this
    // function returns.
    auto jumpToken = GameController::OnJumpJudged.Subscribe([&](Vec3 pos, float yPerfect, bool perfect, bool fever) {
        run.jumps.push_back({{"t", Time::timeAsDouble() - t0}, {"y", pos.y}, {"yPerfect", yPerfect},
                             {"perfect", perfect}, {"fever", fever}});
    });
    const float dt = rt.frameTime();
    bool started = false;
    SyncProbe sync;
    EndCheck end(o.revive);
    // Game time stops while the game is frozen (a tutorial pause waiting for its tap), so the
    // frames bound the run as well.
    const long long maxFrames =
        o.maxFrames > 0 ? o.maxFrames : static_cast<long long>(std::ceil(o.maxSeconds * o.fps - 1e-9));
    while (true) {
        const double gameTime = Time::timeAsDouble() - t0;
        // Both bounds are tested before a frame is stepped, so a run that has reached one does not
        // take another frame.
        if (gameTime >= o.maxSeconds) {
            run.ended = "maxSeconds";
            break;
        }
        // Without --max-frames the bound is maxSeconds * fps rounded up: the defaults give 7200 *
        // 60 = 432000 frames. The 1e-9 taken off first keeps a product that lands a hair above a
        // whole number from adding a frame.
        if (run.frames >= maxFrames) {
            run.ended = "maxFrames";
            break;
        }
        const StageScreen stage = GameManager::Instance()->stageScreen;
        // Levels 2 and 1 make 2 completed passes. With --passes 3 the player stops tapping once
        // the two levels add up to 4; the run itself goes on until EndCheck or a bound ends it.
        const int completed = GameController::levelSongNormal + GameController::levelSongMiddle - 1;
        bool tap = false;
        // Held in game time, while the injected tap needs the unscaled clock, hence the division
        // by the time scale: 0.008 s ahead at scale 0.5 becomes 0.016 s. At scale 0 the tap is
        // injected without an instant, which avoids dividing by zero.
        double tapAt = gameTime;
        // The first tap only leaves the start screen and does not ask the player; started keeps it
        // from being sent twice.
        if (!started && stage == StageScreen::tapToStart) {
            tap = true;
            started = true;
        } else if (started && completed < o.passes) {
            tap = player.Decide(gc, pm, gameTime, dt, &tapAt);
        }
        // The player's taps carry their instant within the next frame (game time runs with the
        // frame clock while a run plays), so they are judged there and not at the frame's end.
        if (tap && Time::timeScale() > 0) Input::InjectTapAt(Time::unscaledTimeAsDouble() + (tapAt - gameTime) / Time::timeScale());
        else if (tap) Input::InjectTap();

        // Only the step itself is timed, so screenshots and the checks after it do not count in
        // the frame figures.
        const auto before = std::chrono::steady_clock::now();
        rt.StepFrame();
        ++run.frames;
        if (render)
            run.frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        const double now = Time::timeAsDouble() - t0;
        shots.CaptureDue(now);

        sync.Observe(gc, pm, GameSound::Current().AudibleMusicTime(), SoundManager::Instance()->musicChannel->isPlaying());
        // Call this once per stepped frame: besides giving the verdict, it follows the revival
        // panel and sets autoWatch for the next frame.
        if (std::string why = end.After(gc, now); !why.empty()) {
            run.ended = std::move(why);
            break;
        }
    }
    GameController::OnJumpJudged.Unsubscribe(jumpToken);
    run.revivals = end.accepted();
    run.syncErrorMsMax = sync.maxErrorMs();
    // Without an audio system the count stays 0.
    if (AudioSystem* audio = rt.audio()) run.musicRealigns = audio->mixer().clockRealigns();
    return run;
}

// Takes the record by non-const reference because the jump list is moved out of it, so the
// record's jumps should not be read afterwards.
nlohmann::json RunJson(const GameController& gc, RunRecord& run, const LogCapture& capture, bool render) {
    nlohmann::json out;
    out["score"] = gc.scoreCurrent;
    out["countPerfect"] = gc.countPerfect;
    out["maxCombo"] = gc.maxCombo;
    out["starCurrent"] = gc.starCurrent;
    out["levelSongNormal"] = GameController::levelSongNormal;
    out["levelSongMiddle"] = GameController::levelSongMiddle;
    // The same count RunScene uses, held at 0 because two levels of 0 would give -1.
    out["passes"] = std::max(0, GameController::levelSongNormal + GameController::levelSongMiddle - 1);
    if (gc.reasonDeadLast == ReasonDead::normal) out["reasonDead"] = "normal";
    else if (gc.reasonDeadLast == ReasonDead::missTile) out["reasonDead"] = "missTile";
    else out["reasonDead"] = nullptr;
    out["nbTileCurrent"] = gc.nbTileCurrent;
    out["gameTime"] = Time::timeAsDouble() - run.t0;
    out["frames"] = run.frames;
    out["ended"] = run.ended;
    out["jumps"] = std::move(run.jumps);
    out["maxActivePieces"] = GameController::maxCountObjectActive;
    out["revivals"] = run.revivals;
    nlohmann::json events = nlohmann::json::array();
    // Holds only events sent since RunSimulate cleared the list after start-up.
    for (const auto& e : AnalyticsTracker::Client().sent()) events.push_back({{"name", e.name}, {"params", e.ParamsJson()}});
    out["analytics"] = std::move(events);
    out["prefs"] = StoreJson::Prefs();
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : capture.Texts(LogLevel::Info)) log.push_back(line);
    out["log"] = std::move(log);
    out["syncErrorMsMax"] = run.syncErrorMsMax;
    out["musicRealigns"] = run.musicRealigns;
    // Frame times are collected only when rendering, so these keys are absent from other runs
    // instead of showing 0.
    if (render) {
        out["frameMsMedian"] = Percentile(run.frameMs, 0.5);
        out["frameMsP99"] = Percentile(run.frameMs, 0.99);
    }
    return out;
}

int RunSimulate(const SimOptions& o, const GlobalOptions& global) {
    AutoPlayer player;
    ScreenshotSchedule shots;
    if (std::string why = CheckOptions(o, player, shots); !why.empty()) return Fail(why);

    SetConsoleLogEnabled(false);
    // Created before the runtime so that warnings from start-up are captured and FailRun can
    // report them.
    LogCapture capture;
    const RuntimeOptions ro = SimulationRuntime(o, !shots.empty());
    Runtime rt(ro, global);
    std::string error;
    if (!rt.Start(&error)) return FailRun(error, capture, o.json);
    AnalyticsTracker::Client().ClearSent();
    GameSessionOptions so;
    so.song = o.song;
    // Dereferenced without a test because CheckOptions has already refused a mode that does not
    // parse.
    so.mode = *GameSession::ParseMode(o.mode);
    so.tutorialDone = o.tutorial == "done";
    if (!GameSession::Prepare(rt.dataDir().string(), so, error)) return FailRun(error, capture, o.json);
    // Written to the store after the session is prepared and before the scene is loaded, so the
    // scene starts with the chosen value already stored.
    if (o.quality >= 0) DataManager::SetInt(SaveTag::QuanlityGamePlay, o.quality);
    ShowRewardedVideoScript::SetAvailabilityOverride(o.videoAds == "yes");
    // Allows the first offer to be accepted; from the first frame on, EndCheck takes over this
    // flag.
    ShowRewardedVideoScript::autoWatch = o.revive > 0;
    ShowRewardedVideoScript::autoWatchSeconds = 0;

    GameSession::LoadGameScene();
    if (o.showBoxes) PhysicsBoxOverlay::Create();
    GameController* gc = GameSceneBuilder::Current().gameController;
    if (!gc || !gc->playermanager) return FailRun("the game scene could not be built", capture, o.json);

    RunRecord run = RunScene(rt, o, player, shots, ro.render, *gc, *gc->playermanager);
    nlohmann::json out = RunJson(*gc, run, capture, ro.render);
    // The run's records are saved as it goes; what could not reach the file fails the command.
    const std::string saveError = rt.SaveFailure();
    // The key appears only when saving failed. The results are still printed in full, and the exit
    // code of 1 tells a script about the failure.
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
                            // Shared because the options are bound by reference and filled in
                            // after this setup function has returned; the callback below keeps its
                            // own share, so they live until the command runs.
                            auto o = std::make_shared<SimOptions>();
                            cmd.add_option("--song", o->song, "Song id, file name or name (zentrova songs lists them)");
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
                            cmd.add_option("--width", o->width, "Frame width in pixels when rendering (default 540)");
                            cmd.add_option("--height", o->height, "Frame height in pixels when rendering (default 960)");
                            cmd.add_option("--quality", o->quality,
                                           "Graphics quality for the run: 0 high, 1 medium, 2 low (default: as stored)");
                            cmd.add_flag("--show-boxes", o->showBoxes,
                                         "Developer overlay: outline the physics boxes over the rendered picture");
                            return [o, &global] { return RunSimulate(*o, global); };
                        });

}  // namespace
}  // namespace zen::app
