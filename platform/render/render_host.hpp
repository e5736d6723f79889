#pragma once
// What a program needs to show the game: the window and its GPU backend (or, headless, the software
// frame in memory), the render system and the input system attached to the engine, and the event
// pump. The run loop is: while (host->PumpEvents() && !engine.quitRequested()) engine.Step(dt);
#include <memory>
#include <string>

#include "platform/render/screen.hpp"
#include "platform/render/window.hpp"

namespace zen {

class Engine;
class RenderSystem;
class InputSystem;
class RenderBackend;

struct RenderHostOptions {
    bool headless = false;
    /// Window or headless frame size.
    int width = 540;
    int height = 960;
    /// 0.3..1 of the view's size.
    float renderScale = 1.f;
    /// Aspect ratio (width / height) of the game's view inside the window, letterboxed; 0 fills
    /// the window.
    float viewAspect = Screen::kPortraitAspect;
    bool vsync = true;
    bool fullScreen = false;
    std::string title = "Zentrova";
    /// Software rasteriser threads (0: one per core, at most 8).
    int threads = 0;
};

class RenderHost {
public:
    /// Null when the window cannot open; *error then holds the message to print (see
    /// Window::NoDisplayMessage) and the program should exit with Window::kNoDisplayExitCode.
    static std::unique_ptr<RenderHost> Create(Engine& engine, const RenderHostOptions& options,
                                              std::string* error);
    ~RenderHost();

    /// Window runs: handles SDL events (quit, resize, F11, input). Headless: always true.
    bool PumpEvents();
    /// Window runs: takes events as they arrive until the monotonic instant `deadline`, then the
    /// rest (see Window::PumpEventsUntil). Headless: sleeps until then.
    bool PumpEventsUntil(double deadline);
    bool headless() const { return window_ == nullptr; }
    Window* window() { return window_.get(); }
    RenderSystem& renderSystem() { return *render_; }
    InputSystem& inputSystem() { return *input_; }
    RenderBackend& backend();

private:
    RenderHost() = default;
    Engine* engine_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<InputSystem> input_;
};

}  // namespace zen
