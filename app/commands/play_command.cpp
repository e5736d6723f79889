// `zentrova play`: the "Game" scene in a window with the chosen song (with --record: the whole game,
// written down as a drive script). Space, Enter, a click or a
// touch is a tap. A chart that does not read opens the scene with a notice and starts no run.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "app/drive/recorded_session.hpp"
#include "app/runtime.hpp"
#include "app/screenshot_schedule.hpp"
#include "app/sync_probe.hpp"
#include "app/window_run_loop.hpp"
#include "data/game_manager.hpp"
#include "game/auto_player.hpp"
#include "game/game_controller.hpp"
#include "game/game_scene_builder.hpp"
#include "game/game_sound.hpp"
#include "game/input_touch.hpp"
#include "app/game_session.hpp"
#include "game/player_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/core/log.hpp"
#include "presentation/sound_manager.hpp"
#include "platform/core/visible_text.hpp"

namespace zen::app {
namespace {

struct PlayOptions {
    std::string song = "0";
    std::string mode = "both";
    int width = 540;
    int height = 960;
    std::string player = "none";  // a person plays; "perfect" etc. for demos
    int passes = 3;
    std::vector<std::string> screenshots;
    bool quitAtEnd = false;
    std::string record;
    bool songOrModeGiven = false;
    int fps = 60;
    std::string vsync = "on";
};

/// The window loop of a run: the demo helpers (an automatic player, screenshots, quitting after the
/// run) when asked for, and the time from each tap to the first picture showing its dash (logged
/// with the frame figures when the run is watched, and shown in the frame-time overlay).
int RunGame(Runtime& rt, AutoPlayer& player, ScreenshotSchedule& shots, const PlayOptions& o) {
    GameController* gc = GameSceneBuilder::Current().gameController;
    PlayerManager* pm = gc ? gc->playermanager : nullptr;
    const double t0 = Time::timeAsDouble();
    bool started = false;
    WindowRunLoop loop(rt);
    // A tap whose dash has not been on screen yet: its monotonic instant and where it was.
    double tapAt = std::numeric_limits<double>::quiet_NaN();
    float tapX = 0;
    const EventToken token = InputTouch::OnTouchScreen.Subscribe([&] {
        if (!pm || !pm->isJumping) return;  // the tap started no dash
        double at = Input::TapDownRealTime();
        if (std::isnan(at) && !std::isnan(Input::TapDownTime()))  // injected: map its frame-clock instant
            at = Time::frameRealInstant() - (Time::unscaledTimeAsDouble() - Input::TapDownTime());
        if (std::isnan(at)) at = Time::frameRealInstant();
        tapAt = at;
        tapX = pm->transform().position().x;
    });
    loop.beforeFrame = [&](float dt) {
        if (!gc || !pm || player.kind == AutoPlayer::Kind::None) return;
        const double gameTime = Time::timeAsDouble() - t0;
        const int completed = GameController::levelSongNormal + GameController::levelSongMiddle - 1;
        double at = gameTime;
        if (!started && GameManager::Instance()->stageScreen == StageScreen::tapToStart) {
            Input::InjectTap();
            started = true;
        } else if (started && completed < o.passes && player.Decide(*gc, *pm, gameTime, dt, &at)) {
            // Stamped with its instant within the frame about to run (the frame clock starts it now).
            Input::InjectTapAt(Time::unscaledTimeAsDouble() + (at - gameTime) * (Time::timeScale() > 0 ? 1.0 : 0.0));
        }
    };
    SyncProbe sync;
    loop.afterFrame = [&] {
        if (gc && pm)
            sync.Observe(*gc, *pm, GameSound::Current().AudibleMusicTime(),
                         SoundManager::Instance() && SoundManager::Instance()->musicChannel &&
                             SoundManager::Instance()->musicChannel->isPlaying());
        if (!std::isnan(tapAt) && pm && std::fabs(pm->transform().position().x - tapX) > 1e-3f) {
            loop.TapShown(tapAt);
            tapAt = std::numeric_limits<double>::quiet_NaN();
        }
        shots.CaptureDue(Time::timeAsDouble() - t0);
        return !(o.quitAtEnd && gc && gc->uiGameOverObj && gc->uiGameOverObj->activeInHierarchy());
    };
    const int code = loop.Run();
    InputTouch::OnTouchScreen.Unsubscribe(token);
    if (player.kind != AutoPlayer::Kind::None || !shots.empty() || o.quitAtEnd) {
        loop.LogReport();
        char line[96];
        std::snprintf(line, sizeof line, "Sync: heard beat against the climb within %.2f ms at most", sync.maxErrorMs());
        LogInfo(line);
    }
    return code;
}

int RunPlay(const PlayOptions& o, const GlobalOptions& global) {
    AutoPlayer player;
    if (!player.Parse(o.player)) {
        std::fprintf(stderr, "zentrova play: --player must be none, perfect, offset:SECONDS or taps:T1,...\n");
        return 2;
    }
    if (!o.record.empty()) {
        if (o.songOrModeGiven || !o.screenshots.empty() || o.quitAtEnd) {
            std::fprintf(stderr, "zentrova play: --record records the whole game from its start; leave out --song, "
                                 "--mode, --screenshot-at and --quit-at-end\n");
            return 2;
        }
        Runtime rt(RuntimeOptions::Window(o.width, o.height), global);
        if (!rt.StartOrReport("zentrova play")) return rt.exitCodeOnFailure();
        return RecordedSession::Run(rt, o.record, player);
    }
    ScreenshotSchedule shots;
    if (std::string why; !shots.Parse(o.screenshots, &why)) {
        std::fprintf(stderr, "zentrova play: %s\n", why.c_str());
        return 2;
    }
    const std::optional<ModeGamePlay> mode = GameSession::ParseMode(o.mode);
    if (!mode) {
        std::fprintf(stderr, "zentrova play: --mode must be both, normal or middle (got \"%s\")\n", o.mode.c_str());
        return 2;
    }
    if (o.vsync != "on" && o.vsync != "off") {
        std::fprintf(stderr, "zentrova play: --vsync must be on or off (got \"%s\")\n", o.vsync.c_str());
        return 2;
    }
    if (o.fps < 10 || o.fps > 1000) {
        std::fprintf(stderr, "zentrova play: --fps must be between 10 and 1000\n");
        return 2;
    }
    RuntimeOptions ro = RuntimeOptions::Window(o.width, o.height);
    ro.fps = o.fps;
    ro.vsync = o.vsync == "on";
    Runtime rt(ro, global);
    if (!rt.StartOrReport("zentrova play")) return rt.exitCodeOnFailure();
    GameSessionOptions so;
    so.song = o.song;
    so.mode = *mode;
    so.tutorialDone = player.kind != AutoPlayer::Kind::None;
    so.requireChart = false;
    std::string error;
    const bool ready = GameSession::Prepare(rt.dataDir().string(), so, error);
    if (!ready) {
        std::fprintf(stderr, "zentrova play: %s\n", VisibleText::Escape(error).c_str());
        // An unknown song has no scene to show; a bad chart is shown in the window as a notice.
        if (error.rfind("Unknown song", 0) == 0) return 2;
    }
    GameSession::LoadGameScene();
    const int code = RunGame(rt, player, shots, o);
    if (const std::string saveError = rt.SaveFailure(); !saveError.empty()) {
        std::fprintf(stderr, "zentrova play: %s\n", saveError.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

CommandRegistration reg("play", "Play a song in a window (Space, Enter, click or touch to tap)",
                        [](CLI::App& cmd, GlobalOptions& global) {
                            auto o = std::make_shared<PlayOptions>();
                            cmd.add_option("--song", o->song, "Song id, file name or name (zentrova songs lists them)");
                            cmd.add_option("--mode", o->mode, "both, normal or middle");
                            cmd.add_option("--width", o->width, "Window width in pixels");
                            cmd.add_option("--height", o->height, "Window height in pixels");
                            cmd.add_option("--player", o->player, "none (you play), perfect, offset:SECONDS or taps:...");
                            cmd.add_option("--passes", o->passes, "The automatic player stops after this many passes");
                            cmd.add_option("--screenshot-at", o->screenshots, "SECONDS:FILE.png (repeatable)");
                            cmd.add_flag("--quit-at-end", o->quitAtEnd,
                                         "Close when the results panel opens (and log frame, latency and sync figures)");
                            cmd.add_option("--fps", o->fps, "Frames per second the window aims at (default 60)");
                            cmd.add_option("--vsync", o->vsync, "on (default) or off: present in step with the display");
                            cmd.add_option("--record", o->record,
                                           "Write the whole session (from the game's start) as a drive script");
                            auto* song = cmd.get_option("--song");
                            auto* mode = cmd.get_option("--mode");
                            return [o, &global, song, mode] {
                                o->songOrModeGiven = song->count() > 0 || mode->count() > 0;
                                return RunPlay(*o, global);
                            };
                        });

}  // namespace
}  // namespace zen::app
