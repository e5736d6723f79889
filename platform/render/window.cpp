#include "platform/render/window.hpp"

#include "platform/core/engine.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/monotonic_clock.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

namespace zen {
namespace {

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    return KeyCode::None;
}

void FullScreenHook(bool on, void* user) { static_cast<Window*>(user)->SetFullScreen(on); }

}  // namespace

std::string Window::NoDisplayMessage(const std::string& reason) {
    return "No display was found (" + reason +
           "). Run with --headless to play without a window, or start a virtual display first, "
           "for example: xvfb-run -a zentrova ...";
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = NoDisplayMessage(SDL_GetError());
        return nullptr;
    }
    // The dummy and offscreen drivers open "windows" nobody can see: that is no display either.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen") {
        if (error) *error = NoDisplayMessage(std::string("video driver ") + (driver ? driver : "none"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) Screen::SetNativeSize(mode.w, mode.h);
    // No high-DPI drawable: pointer events and the frame then share one pixel grid.
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
        if (error) *error = NoDisplayMessage(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window(w));
    // Where SDL's millisecond tick clock stands on the monotonic clock: read at the edge of a tick.
    const Uint32 tick0 = SDL_GetTicks();
    Uint32 tick = tick0;
    while ((tick = SDL_GetTicks()) == tick0) {
    }
    win->ticksOffset_ = MonotonicClock::Now() - static_cast<double>(tick) / 1000.0;
    if (o.fullScreen) win->SetFullScreen(true);
    Screen::SetOutputSize(win->width(), win->height());
    Screen::SetFullScreenHook(&FullScreenHook, win.get());
    return win;
}

Window::~Window() {
    Screen::SetFullScreenHook(nullptr, nullptr);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        // Without a window manager nobody answers the full-screen request: the window would keep
        // its size while the renderer draws for the whole display, showing one corner of the
        // picture. So the window itself is first made borderless and as large as its display; a
        // window manager then takes over with its own full screen.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("Cannot change full screen: ") + SDL_GetError());
        if (!on) return;
    }
    if (!on && windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = on;
    Screen::SetFullScreenState(on);
    Screen::SetOutputSize(width(), height());
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
}

bool Window::PumpEventsUntil(double deadline) {
    // Waiting on the event queue rather than sleeping: each event is taken (and stamped by SDL)
    // as it arrives, so its time is the moment it came in, not the moment the frame looked.
    SDL_Event e;
    while (!quit_) {
        const double left = deadline - MonotonicClock::Now();
        if (left <= 0) break;
        if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left * 1000.0)))) Handle(e);
    }
    return PumpEvents();
}

double Window::EventTime(std::uint32_t ticksMs) const {
    // SDL stamps whole milliseconds of its tick clock: the event came within that millisecond.
    const double t = static_cast<double>(ticksMs) / 1000.0 + 0.0005 + ticksOffset_;
    return std::min(t, MonotonicClock::Now());
}

void Window::Handle(const SDL_Event& e) {
    // Window coordinates are y down from the window's corner; the game's screen space is y up from
    // the corner of its view.
    auto screen = [](float x, float y) { return Screen::OutputToView(x, y); };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (Engine::Exists()) Engine::Get().SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Engine::Exists()) Engine::Get().SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                Screen::SetOutputSize(width(), height());
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // A minimised window is the desktop's "app in the background".
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && Engine::Exists()) Engine::Get().SendApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && Engine::Exists()) Engine::Get().SendApplicationPause(false);
            // Another window took the keyboard: a run in progress should not go on unwatched.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Engine::Exists()) Engine::Get().SendApplicationFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && Engine::Exists()) Engine::Get().SendApplicationFocus(true);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
            if (!e.key.repeat) Input::QueueKey(MapKey(e.key.keysym.sym), true, EventTime(e.common.timestamp));
            break;
        case SDL_KEYUP: Input::QueueKey(MapKey(e.key.keysym.sym), false, EventTime(e.common.timestamp)); break;
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                Input::QueueDroppedFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
            Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                    screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                    EventTime(e.common.timestamp));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueueMouseMove(screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: Input::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vec2 p = screen(e.tfinger.x * static_cast<float>(width()), e.tfinger.y * static_cast<float>(height()));
            const TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                  : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), p, ph, EventTime(e.common.timestamp));
            break;
        }
        default: break;
    }
}

}  // namespace zen
