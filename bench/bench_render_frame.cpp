// One frame at 540 x 960 with 400 sprites, 40 labels and two particle systems of 200 particles each
// (engine step with update and drawing), on the software renderer and, when a display is there
// (e.g. under xvfb-run -a), on the SDL renderer. Reports the median over repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/render/window.hpp"
#include "platform/render/software_backend.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"

namespace {

// Builds a crowded scene and times whole engine steps over it, on the software renderer with
// several thread counts and on the SDL renderer. Scene owns the backend through its render system,
// which it registers with the engine before creating any objects. Its constructor also runs the
// warm-up frames, so the benchmarks time a scene that is already filled.
struct Scene {
    zen::Engine engine;
    std::unique_ptr<zen::RenderSystem> render;

    explicit Scene(std::unique_ptr<zen::RenderBackend> backend) {
        render = std::make_unique<zen::RenderSystem>(std::move(backend));
        engine.AddSubsystem(render.get());
        auto* cam = zen::GameObject::Create("Camera")->AddComponent<zen::Camera>();
        cam->SetOrthographicSize(5);
        const zen::SpritePtr sprite = zen::Sprites::Circle();
        for (int i = 0; i < 400; ++i) {
            auto* o = zen::GameObject::Create("Sprite");
            // A grid of 20 by 20: sprite 45 is in column 5, row 2, at about (-1.15, -3.64). The
            // centres stay inside the view, which reaches 5 units up and down and about 2.8 to
            // each side at 540 x 960.
            o->transform().SetPosition({-2.5f + (i % 20) * 0.27f, -4.6f + (i / 20) * 0.48f, 0});
            o->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 90)});
            auto* sr = o->AddComponent<zen::SpriteRenderer>();
            sr->SetSprite(sprite);
            sr->SetSize({0.6f, 0.6f});
            sr->SetColor(zen::Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.9f, 0.8f));
        }
        for (int k = 0; k < 2; ++k) {
            auto* o = zen::GameObject::Create("Particles");
            o->transform().SetPosition({k ? 1.2f : -1.2f, 0, 0});
            auto* ps = o->AddComponent<zen::ParticleSystem>();
            ps->SetMaxParticles(200);
            // At 400 a second the cap of 200 is reached in half a second, within the 60 warm-up
            // steps. The long lifetime then holds the count there.
            ps->SetEmissionRate(400);
            ps->SetStartLifetime(100);
            ps->SetStartSpeed(0.05f, 0.4f);
            ps->SetStartSize(0.1f, 0.3f);
            ps->SetStartColor(zen::Color(1, 0.5f, 0.2f), zen::Color(1, 1, 0.4f));
        }
        auto* canvas = zen::UiBuilder::CreateCanvas();
        // Two columns of twenty: label 5 is placed at x 810, y -240.
        for (int i = 0; i < 40; ++i)
            zen::UiBuilder::CreateLabel("Label", &canvas->gameObject(), "Label " + std::to_string(i) + " score 12345",
                                        36, {0, 1}, {270.f + (i % 2) * 540.f, -60.f - (i / 2) * 90.f}, {500, 60});
        for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);  // particles reach their count, text is cached
    }
};

// Argument: rasteriser threads (0: one per core, at most 8).
void BM_RenderFrame(benchmark::State& state) {
    // Screen keeps static state, so it is reset and given the same size as the backend before the
    // scene is built.
    zen::Screen::Reset();
    zen::Screen::SetOutputSize(540, 960);
    Scene scene(std::make_unique<zen::SoftwareBackend>(540, 960, static_cast<int>(state.range(0))));
    for (auto _ : state) scene.engine.Step(1.f / 60.f);
    state.counters["draw_calls"] = scene.render->lastDrawCalls();
}
// Real time is used because the rasteriser may work on several threads, which the CPU time of the
// main thread would not show.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.3)->UseRealTime();

void BM_RenderFrameGpu(benchmark::State& state) {
    zen::Screen::Reset();
    std::string error;
    zen::WindowOptions wo;
    wo.width = 540;
    wo.height = 960;
    auto window = zen::Window::Open(wo, &error);
    if (!window) {
        // Without a window the benchmark is reported as skipped, and it returns before the timed
        // loop.
        state.SkipWithError("no display");
        return;
    }
    auto backend = std::make_unique<zen::SdlBackend>(window->handle(), false);
    // Copied now, because the backend is moved into the scene before the label is set.
    const std::string name = backend->name();
    {
        // The scene and its backend are destroyed at the end of this block, while the window they
        // draw to is still open.
        Scene scene(std::move(backend));
        for (auto _ : state) {
            // Event handling is part of the measured frame.
            window->PumpEvents();
            scene.engine.Step(1.f / 60.f);
        }
        state.SetLabel(name);
    }
}
BENCHMARK(BM_RenderFrameGpu)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
