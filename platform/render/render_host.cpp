/*
 * Builds the pieces that put the game on an output, a window with an SDL backend or a software
 * frame in memory, and ties them to the engine. Create sets up the shared Screen state and
 * registers the input and render systems as raw pointers; the host owns both, so its destructor
 * takes them out of the engine before freeing them.
 */
#include "platform/render/render_host.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/core/engine.hpp"
#include "platform/core/monotonic_clock.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/render/software_backend.hpp"

namespace zen {

std::unique_ptr<RenderHost> RenderHost::Create(Engine& engine, const RenderHostOptions& o, std::string* error) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<RenderHost> host(new RenderHost());
    host->engine_ = &engine;
    std::unique_ptr<RenderBackend> backend;
    if (o.headless) {
        Screen::SetNativeSize(1080, 1920);
        Screen::SetOutputSize(o.width, o.height);
        backend = std::make_unique<SoftwareBackend>(o.width, o.height, o.threads);
    } else {
        WindowOptions wo;
        wo.title = o.title;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullScreen = o.fullScreen;
        host->window_ = Window::Open(wo, error);
        if (!host->window_) return nullptr;
        auto sdl = std::make_unique<SdlBackend>(host->window_->handle(), o.vsync);
        if (!sdl->ok()) {
            if (error) *error = Window::NoDisplayMessage(std::string("no renderer: ") + SDL_GetError());
            return nullptr;
        }
        backend = std::move(sdl);
    }
    Screen::SetViewAspect(o.viewAspect);
    Screen::SetRenderScale(o.renderScale);
    Input::Reset();
    host->render_ = std::make_unique<RenderSystem>(std::move(backend));
    host->input_ = std::make_unique<InputSystem>();
    engine.AddSubsystem(host->input_.get());
    engine.AddSubsystem(host->render_.get());
    return host;
}

RenderHost::~RenderHost() {
    // The engine may have ended or been replaced before the host; engine_ is used only if it is
    // still the current one.
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) {
        engine_->RemoveSubsystem(render_.get());
        engine_->RemoveSubsystem(input_.get());
    }
    // The backend inside the render system was built on the window's handle, so it goes before the
    // window.
    render_.reset();
    window_.reset();
}

bool RenderHost::PumpEvents() { return window_ ? window_->PumpEvents() : true; }

bool RenderHost::PumpEventsUntil(double deadline) {
    if (window_) return window_->PumpEventsUntil(deadline);
    // The deadline is in seconds on MonotonicClock's scale; one that has already passed returns at
    // once.
    const double left = deadline - MonotonicClock::Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    return true;
}

RenderBackend& RenderHost::backend() { return render_->backend(); }

}  // namespace zen
