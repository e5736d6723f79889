// `zentrova calibrate`: the latency calibration screen in a window, on the player's data: a click
// track to tap along with, the offset it finds stored for every later run, and a check page.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_registry.hpp"
#include "app/runtime.hpp"
#include "app/scene_registry.hpp"
#include "app/screenshot_schedule.hpp"
#include "app/startup/long_lived_objects.hpp"
#include "app/window_run_loop.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"

namespace zen::app {
namespace {

struct CalibrateOptions {
    int width = 540;
    int height = 960;
    double quitAfter = 0;
    std::vector<std::string> screenshots;
};

int RunCalibrate(const CalibrateOptions& o, const GlobalOptions& global) {
    ScreenshotSchedule shots;
    if (std::string why; !shots.Parse(o.screenshots, &why)) {
        std::fprintf(stderr, "zentrova: %s\n", why.c_str());
        return 2;
    }
    Runtime rt(RuntimeOptions::Window(o.width, o.height), global);
    if (!rt.StartOrReport("zentrova")) return rt.exitCodeOnFailure();
    SceneRegistry::RegisterAll();
    LongLivedObjects::Create(false);
    SceneManager::LoadSceneImmediate(SceneRegistry::kCalibration);
    int code = 0;
    if (o.quitAfter <= 0 && shots.empty()) {
        code = rt.RunWindowLoop();
    } else {
        // A watched session (screenshots, a time limit): the same loop, watching the clock.
        WindowRunLoop loop(rt);
        const double t0 = Time::timeAsDouble();
        loop.afterFrame = [&] {
            const double t = Time::timeAsDouble() - t0;
            shots.CaptureDue(t);
            return !(o.quitAfter > 0 && t >= o.quitAfter);
        };
        code = loop.Run();
    }
    if (const std::string saveError = rt.SaveFailure(); !saveError.empty()) {
        std::fprintf(stderr, "zentrova: %s\n", saveError.c_str());
        return 1;
    }
    return code;
}

CommandRegistration reg("calibrate", "Latency calibration: tap along with a click track; the offset is kept for every run",
                        [](CLI::App& cmd, GlobalOptions& global) {
                            auto o = std::make_shared<CalibrateOptions>();
                            cmd.add_option("--width", o->width, "Window width in pixels");
                            cmd.add_option("--height", o->height, "Window height in pixels");
                            cmd.add_option("--quit-after", o->quitAfter, "Close after this many seconds of game time");
                            cmd.add_option("--screenshot-at", o->screenshots, "SECONDS:FILE.png (repeatable)");
                            return [o, &global] { return RunCalibrate(*o, global); };
                        });

}  // namespace
}  // namespace zen::app
