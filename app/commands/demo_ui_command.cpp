// `zentrova demo ui [--headless] [--screenshot FILE] [--frames N]`: the rendering and UI showcase in a
// window (or headless, drawn in memory). A tap on "Play" is injected after a few frames so the
// picture shows a handled click; the screenshot is taken after the last frame.
#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_demo_scene.hpp"

namespace {

struct DemoOptions {
    std::string screenshot;
    int frames = -1;  // -1: headless 45, window until closed
    int width = 540;
    int height = 960;
    float renderScale = 1.f;
    bool fixedStep = false;  // window runs step 1/60 s per frame too (repeatable pictures)
};

int RunDemoUi(const DemoOptions& o, bool headless) {
    zen::Engine engine;
    zen::RenderHostOptions ho;
    ho.headless = headless;
    ho.width = o.width;
    ho.height = o.height;
    ho.renderScale = o.renderScale;
    ho.title = "Zentrova - UI demo";
    std::string error;
    auto host = zen::RenderHost::Create(engine, ho, &error);
    if (!host) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return zen::Window::kNoDisplayExitCode;
    }
    const auto scene = zen::UiDemoScene::Build();
    const int frames = o.frames >= 0 ? o.frames : (headless ? 45 : -1);
    // Headless runs step a fixed 1/60 s; a window follows the clock at about 60 frames a second.
    const float dt = 1.f / 60.f;
    auto last = std::chrono::steady_clock::now();
    for (long f = 0; frames < 0 || f < frames; ++f) {
        if (!host->PumpEvents() || engine.quitRequested()) break;
        if (f == 10) {
            // Tap the "Play" button through the normal input path.
            if (auto* play = zen::GameObject::Find("Play")) {
                const auto* rt = play->GetComponent<zen::RectTransform>();
                const zen::Vec2 c = rt->CanvasRect().center();
                zen::Input::InjectTap(rt->canvas()->CanvasToScreen(c));
            }
        }
        if (headless || o.fixedStep) {
            engine.Step(dt);
            continue;
        }
        const auto next = last + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        const auto now = std::chrono::steady_clock::now();
        engine.Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    int rc = 0;
    if (!o.screenshot.empty()) {
        if (zen::Screenshot::Capture(o.screenshot)) {
            zen::LogInfo("Screenshot written to " + o.screenshot + " (" + host->backend().name() + " backend)");
        } else {
            rc = 1;
        }
    }
    (void)scene;
    engine.DestroyAll();
    return rc;
}

zen::app::CommandRegistration reg(
    "demo ui", "Show sprites, text in three scripts, particles, a trail, buttons and a 100-row list",
    [](CLI::App& cmd, zen::app::GlobalOptions& global) {
        auto o = std::make_shared<DemoOptions>();
        cmd.add_option("--screenshot", o->screenshot, "Write the last frame to this PNG file");
        cmd.add_option("--frames", o->frames, "Frames to run (headless default 45; window: until closed)");
        cmd.add_option("--width", o->width, "Window or frame width in pixels")->check(CLI::Range(16, 8192));
        cmd.add_option("--height", o->height, "Window or frame height in pixels")->check(CLI::Range(16, 8192));
        cmd.add_option("--render-scale", o->renderScale, "Fraction of the window size drawn (0.3..1)")
            ->check(CLI::Range(0.3, 1.0));
        cmd.add_flag("--fixed-step", o->fixedStep, "Step 1/60 s per frame in a window too (same picture as headless)");
        return [o, &global] { return RunDemoUi(*o, global.headless); };
    });

}  // namespace
