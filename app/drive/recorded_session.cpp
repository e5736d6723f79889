/*
 * Plays the game in real time with a fixed frame length, then writes what the recorder saw as a
 * script. In each frame the automatic player acts first, the game steps next, and the recorder
 * looks at the outcome last.
 */
#include "app/drive/recorded_session.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/drive/scene_auto_player.hpp"
#include "app/drive/session_recorder.hpp"
#include "app/runtime.hpp"
#include "app/app_launch.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/render_host.hpp"
#include "platform/ui/external_links.hpp"

namespace zen::app {

int RecordedSession::Run(Runtime& rt, const std::string& file, const AutoPlayer& player) {
    // Rounding turns the frame length back into whole frames per second, such as 1/60 s into 60.
    SessionRecorder recorder(static_cast<int>(std::lround(1.0 / rt.frameTime())));
    recorder.Begin();
    SceneAutoPlayer autoPlayer;
    autoPlayer.Set(player);
    ExternalLinks::SetDesktopAvailable(true);
    std::string error;
    if (!AppLaunch::Start(rt.dataDir(), &error)) {
        std::fprintf(stderr, "zentrova play: %s\n", error.c_str());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(rt.frameTime());
    while (!rt.engine().quitRequested()) {
        const auto start = clock::now();
        if (rt.renderHost() && !rt.renderHost()->PumpEvents()) break;
        autoPlayer.BeforeFrame(rt.frameTime());
        rt.StepFrame();
        recorder.AfterFrame();
        const auto spent = clock::now() - start;
        // A frame that ran over is not made up for, so the game slows down while its step stays
        // the same.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    rt.engine().SendApplicationPause(true);
    rt.engine().SendApplicationQuit();
    if (!recorder.Write(file, &error)) {
        std::fprintf(stderr, "zentrova play: %s\n", error.c_str());
        return 1;
    }
    LogInfo("Session recorded to " + file);
    return 0;
}

}  // namespace zen::app
