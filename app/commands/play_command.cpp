// `zentrova play`: the "Game" scene in a window with the chosen song (with --record: the whole game,
// written down as a drive script). Space, Enter, a click or a
// touch is a tap. A chart that does not read opens the scene with a notice and starts no run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "app/drive/recorded_session.hpp"
#include "app/runtime.hpp"
#include "app/screenshot_schedule.hpp"
#include "data/game_manager.hpp"
#include "game/auto_player.hpp"
#include "game/game_controller.hpp"
#include "game/game_scene_builder.hpp"
#include "app/game_session.hpp"
#include "game/player_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/core/log.hpp"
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
};

/// The window loop with the demo helpers: an automatic player, screenshots, quitting after the run.
int RunWithHelpers(Runtime& rt, AutoPlayer& player, ScreenshotSchedule& shots, const PlayOptions& o) {
    using clock = std::chrono::steady_clock;
    GameController* gc = GameSceneBuilder::Current().gameController;
    PlayerManager* pm = gc ? gc->playermanager : nullptr;
    const double t0 = Time::timeAsDouble();
    bool started = false;
    auto last = clock::now();
    const auto frame = std::chrono::duration<double>(rt.frameTime());
    std::vector<double> frameMs;
    while (!rt.engine().quitRequested()) {
        if (rt.renderHost() && !rt.renderHost()->PumpEvents()) break;
        const double gameTime = Time::timeAsDouble() - t0;
        if (gc && pm && player.kind != AutoPlayer::Kind::None) {
            const int completed = GameController::levelSongNormal + GameController::levelSongMiddle - 1;
            if (!started && GameManager::Instance()->stageScreen == StageScreen::tapToStart) {
                Input::InjectTap();
                started = true;
            } else if (started && completed < o.passes && player.Decide(*gc, *pm, gameTime, rt.frameTime())) {
                Input::InjectTap();
            }
        }
        const auto now = clock::now();
        const auto stepStart = clock::now();
        // The demo player aims at whole frames: step the fixed frame time, paced to real time.
        rt.engine().Step(player.kind != AutoPlayer::Kind::None ? rt.frameTime()
                                                                : std::chrono::duration<float>(now - last).count());
        last = now;
        frameMs.push_back(std::chrono::duration<double, std::milli>(clock::now() - stepStart).count());
        shots.CaptureDue(Time::timeAsDouble() - t0);
        if (o.quitAtEnd && gc && gc->uiGameOverObj && gc->uiGameOverObj->activeInHierarchy()) break;
        const auto spent = clock::now() - now;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    rt.engine().SendApplicationQuit();
    if (!frameMs.empty()) {
        // Whole frames (update, physics, drawing, present) of the window run, for tuning.
        std::sort(frameMs.begin(), frameMs.end());
        const auto at = [&](double q) { return frameMs[std::min(frameMs.size() - 1, std::size_t(q * double(frameMs.size())))]; };
        char line[160];
        std::snprintf(line, sizeof line, "Frame time: median %.2f ms, p99 %.2f ms over %zu frames", at(0.5), at(0.99),
                      frameMs.size());
        LogInfo(line);
    }
    return 0;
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
        RuntimeOptions ro;
        ro.headless = false;
        ro.width = o.width;
        ro.height = o.height;
        Runtime rt(ro, global);
        std::string error;
        if (!rt.Start(&error)) {
            std::fprintf(stderr, "zentrova play: %s\n", error.c_str());
            return rt.exitCodeOnFailure();
        }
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
    RuntimeOptions ro;
    ro.headless = false;
    ro.width = o.width;
    ro.height = o.height;
    Runtime rt(ro, global);
    std::string error;
    if (!rt.Start(&error)) {
        std::fprintf(stderr, "zentrova play: %s\n", VisibleText::Escape(error).c_str());
        return rt.exitCodeOnFailure();
    }
    GameSessionOptions so;
    so.song = o.song;
    so.mode = *mode;
    so.tutorialDone = player.kind != AutoPlayer::Kind::None;
    so.requireChart = false;
    const bool ready = GameSession::Prepare(rt.dataDir().string(), so, error);
    if (!ready) {
        std::fprintf(stderr, "zentrova play: %s\n", VisibleText::Escape(error).c_str());
        // An unknown song has no scene to show; a bad chart is shown in the window as a notice.
        if (error.rfind("Unknown song", 0) == 0) return 2;
    }
    GameSession::LoadGameScene();
    const int code = player.kind == AutoPlayer::Kind::None && shots.empty() && !o.quitAtEnd
                         ? rt.RunWindowLoop()
                         : RunWithHelpers(rt, player, shots, o);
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
                            cmd.add_flag("--quit-at-end", o->quitAtEnd, "Close when the results panel opens");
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
