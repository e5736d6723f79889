/*
 * Holds one shared record of the output, the game's view inside it and the settings for the drawn
 * frame's size. Changes to the output size or the aspect ratio go through FitView, which
 * recomputes the view rectangle at once. The frame size is not stored: frameWidth and frameHeight
 * derive it from the current state on each call.
 */
#include "platform/render/screen.hpp"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {
struct State {
    int outputWidth = 540, outputHeight = 960;
    int viewX = 0, viewY = 0, viewWidth = 540, viewHeight = 960;
    float aspect = 0;
    int nativeWidth = 1080, nativeHeight = 1920;
    bool fullScreen = false;
    bool fullScreenRequested = false;
    float renderScale = 1.f;
    bool ofReference = false;  // renderScale measures the reference picture, not the view
    bool atMostView = false;   // ... but the frame is never larger than the view
    Screen::FullScreenHook hook = nullptr;
    void* user = nullptr;
};
State& S() {
    static State s;
    return s;
}

// An aspect of 0 means the view fills the output. Otherwise, an output of 1000 x 800 with aspect
// 0.5625 gives a view of 450 x 800 at x = 275, leaving equal bars on both sides.
void FitView() {
    State& s = S();
    if (s.aspect <= 0) {
        s.viewX = s.viewY = 0;
        s.viewWidth = s.outputWidth;
        s.viewHeight = s.outputHeight;
        return;
    }
    // The largest rectangle of the kept aspect ratio inside the output, centred.
    const double byHeight = s.outputHeight * static_cast<double>(s.aspect);
    if (byHeight <= s.outputWidth) {
        s.viewHeight = s.outputHeight;
        // The lower bound keeps a very narrow aspect from rounding to a width of zero.
        s.viewWidth = std::clamp(static_cast<int>(std::lround(byHeight)), 1, s.outputWidth);
    } else {
        s.viewWidth = s.outputWidth;
        s.viewHeight = std::clamp(static_cast<int>(std::lround(s.outputWidth / static_cast<double>(s.aspect))), 1,
                                  s.outputHeight);
    }
    s.viewX = (s.outputWidth - s.viewWidth) / 2;
    s.viewY = (s.outputHeight - s.viewHeight) / 2;
}
}  // namespace

int Screen::width() { return S().viewWidth; }
int Screen::height() { return S().viewHeight; }
int Screen::viewX() { return S().viewX; }
int Screen::viewY() { return S().viewY; }
int Screen::outputWidth() { return S().outputWidth; }
int Screen::outputHeight() { return S().outputHeight; }
float Screen::viewAspect() { return S().aspect; }
int Screen::nativeWidth() { return S().nativeWidth; }
int Screen::nativeHeight() { return S().nativeHeight; }
bool Screen::fullScreen() { return S().fullScreen; }
float Screen::renderScale() { return S().renderScale; }
bool Screen::fullScreenRequested() { return S().fullScreenRequested; }

void Screen::SetViewAspect(float widthOverHeight) {
    // Zero, negative, infinite and NaN ratios all become 0, the value for no fixed shape.
    S().aspect = std::isfinite(widthOverHeight) && widthOverHeight > 0 ? widthOverHeight : 0.f;
    FitView();
}

Vec2 Screen::OutputToView(float x, float y) {
    const State& s = S();
    // Moves the origin to the view's bottom-left corner with y up. With the view at (275, 0) and
    // 800 high, output point (300, 100) becomes (25, 700); points on the bars fall outside the
    // view's range.
    return {x - static_cast<float>(s.viewX), static_cast<float>(s.viewHeight) - (y - static_cast<float>(s.viewY))};
}

void Screen::SetFullScreen(bool on) {
    // With a hook set the request is only passed on, and the flag is not changed here.
    if (S().hook) S().hook(on, S().user);
    else S().fullScreen = on;
}

void Screen::SetRenderScale(float scale) {
    S().renderScale = std::clamp(scale, 0.3f, 1.f);
    S().ofReference = false;
    S().atMostView = false;
}

void Screen::SetResolution(int width, int height, bool fullScreen, bool supersample) {
    (void)height;  // the view's aspect ratio decides the frame's shape
    const int nw = std::max(1, S().nativeWidth);
    // A width of 720 against a native 1080 gives about 0.67; 100 would give 0.09 and is raised to
    // 0.3.
    S().renderScale = std::clamp(static_cast<float>(width) / static_cast<float>(nw), 0.3f, 1.f);
    S().ofReference = true;
    S().atMostView = !supersample;
    // Only recorded; the actual full-screen state is left alone.
    S().fullScreenRequested = fullScreen;
}

int Screen::frameHeight() {
    const State& s = S();
    const double base = s.ofReference ? kReferenceHeight : s.viewHeight;
    const long h = std::lround(base * s.renderScale);
    // With supersampling off, a result of 700 for a view 600 high is cut to 600.
    return std::max(1, static_cast<int>(s.atMostView ? std::min<long>(h, s.viewHeight) : h));
}

int Screen::frameWidth() {
    const State& s = S();
    // Built on frameHeight, so its cap carries over to the width: a height of 480 at aspect 0.5625
    // gives 270.
    if (s.aspect > 0) return std::max(1, static_cast<int>(std::lround(frameHeight() * static_cast<double>(s.aspect))));
    if (!s.ofReference) return std::max(1, static_cast<int>(std::lround(s.viewWidth * static_cast<double>(s.renderScale))));
    // The view's height is at least 1, because the setters never let the output shrink below that.
    return std::max(1, static_cast<int>(std::lround(frameHeight() * static_cast<double>(s.viewWidth) / s.viewHeight)));
}

void Screen::SetOutputSize(int width, int height) {
    S().outputWidth = std::max(1, width);
    S().outputHeight = std::max(1, height);
    FitView();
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
// Also drops the full-screen hook and its user pointer, so they must be set again afterwards.
void Screen::Reset() { S() = State{}; }

}  // namespace zen
