#pragma once
// The SDL window: portrait, resizable, F11 toggles full screen. Opening it when there is no display
// fails with a plain message that says how to run headless.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace zen {

struct WindowOptions {
    std::string title = "Zentrova";
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    bool resizable = true;
};

class Window {
public:
    /// Exit code for "no display": the command line returns it when the window cannot open.
    static constexpr int kNoDisplayExitCode = 2;
    /// Text printed when no display was found.
    static std::string NoDisplayMessage(const std::string& reason);

    /// Null on failure, with the reason (already phrased for the player) in *error.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    /// Drawable size in pixels.
    int width() const;
    int height() const;
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }

    /// Handles pending SDL events: quit, resize, F11, and hands input events to Input. False once
    /// the window was asked to close.
    bool PumpEvents();
    /// Takes events as they arrive until the monotonic instant `deadline` (MonotonicClock::Now),
    /// then handles what is left; false once the window was asked to close.
    bool PumpEventsUntil(double deadline);
    bool quitRequested() const { return quit_; }

private:
    explicit Window(SDL_Window* w) : window_(w) {}
    void Handle(const SDL_Event& e);
    /// The monotonic instant of an SDL event stamp (milliseconds of SDL's tick clock).
    double EventTime(std::uint32_t ticksMs) const;
    double ticksOffset_ = 0;  // monotonic seconds minus SDL tick seconds
    SDL_Window* window_;
    bool fullScreen_ = false;
    bool quit_ = false;
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Rect windowed_;  // where the window stood before full screen
};

}  // namespace zen
