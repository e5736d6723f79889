// `zentrova start` (and `zentrova` with no command): the whole game in a window, from the start-up
// scene through the menu to the runs and back.
#include <cstdio>
#include <vector>

#include "app/command_registry.hpp"
#include "app/runtime.hpp"
#include "app/screenshot_schedule.hpp"
#include "app/app_launch.hpp"
#include "app/window_run_loop.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/external_links.hpp"

namespace zen::app {
namespace {

struct StartOptions {
    int width = 540;
    int height = 960;
    std::vector<std::string> screenshots;
    double quitAfter = 0;
};

int RunStart(const StartOptions& o, const GlobalOptions& global) {
    ScreenshotSchedule shots;
    if (std::string why; !shots.Parse(o.screenshots, &why)) {
        std::fprintf(stderr, "zentrova: %s\n", why.c_str());
        return 2;
    }
    Runtime rt(RuntimeOptions::Window(o.width, o.height), global);
    if (!rt.StartOrReport("zentrova")) return rt.exitCodeOnFailure();
    ExternalLinks::SetDesktopAvailable(true);
    AppLaunch::Start(rt.dataDir(), nullptr);
    // Progress that never reached the file fails the command, with the reason.
    const auto finish = [&rt](int code) {
        if (const std::string saveError = rt.SaveFailure(); !saveError.empty()) {
            std::fprintf(stderr, "zentrova: %s\n", saveError.c_str());
            return code == 0 ? 1 : code;
        }
        return code;
    };
    if (shots.empty() && o.quitAfter <= 0) return finish(rt.RunWindowLoop());

    // With screenshots or a time limit: the same loop, watching the clock, with its report.
    WindowRunLoop loop(rt);
    const double t0 = Time::timeAsDouble();
    loop.afterFrame = [&] {
        const double t = Time::timeAsDouble() - t0;
        shots.CaptureDue(t);
        return !(o.quitAfter > 0 && t >= o.quitAfter);
    };
    loop.Run();
    loop.LogReport();
    return finish(0);
}

CommandRegistration reg("start", "The whole game in a window: start-up, menu, runs (the default)",
                        [](CLI::App& cmd, GlobalOptions& global) {
                            auto o = std::make_shared<StartOptions>();
                            cmd.add_option("--width", o->width, "Window width in pixels");
                            cmd.add_option("--height", o->height, "Window height in pixels");
                            cmd.add_option("--screenshot-at", o->screenshots, "SECONDS:FILE.png (repeatable)");
                            cmd.add_option("--quit-after", o->quitAfter, "Close after this many seconds of game time");
                            return [o, &global] { return RunStart(*o, global); };
                        });

}  // namespace
}  // namespace zen::app
