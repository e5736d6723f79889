#include "platform/render/screen.hpp"

#include <algorithm>

namespace zen {
namespace {
struct State {
    int width = 540, height = 960;
    int nativeWidth = 1080, nativeHeight = 1920;
    bool fullScreen = false;
    bool fullScreenRequested = false;
    float renderScale = 1.f;
    Screen::FullScreenHook hook = nullptr;
    void* user = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
int Screen::nativeWidth() { return S().nativeWidth; }
int Screen::nativeHeight() { return S().nativeHeight; }
bool Screen::fullScreen() { return S().fullScreen; }
float Screen::renderScale() { return S().renderScale; }
bool Screen::fullScreenRequested() { return S().fullScreenRequested; }

void Screen::SetFullScreen(bool on) {
    if (S().hook) S().hook(on, S().user);
    else S().fullScreen = on;
}

void Screen::SetRenderScale(float scale) { S().renderScale = std::clamp(scale, 0.3f, 1.f); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    const int nw = std::max(1, S().nativeWidth);
    SetRenderScale(static_cast<float>(width) / static_cast<float>(nw));
    S().fullScreenRequested = fullScreen;
}

void Screen::SetOutputSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
void Screen::SetNativeSize(int width, int height) {
    S().nativeWidth = std::max(1, width);
    S().nativeHeight = std::max(1, height);
}
void Screen::SetFullScreenState(bool on) { S().fullScreen = on; }
void Screen::SetFullScreenHook(FullScreenHook hook, void* user) {
    S().hook = hook;
    S().user = user;
}
void Screen::Reset() { S() = State{}; }

}  // namespace zen
