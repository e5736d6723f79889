#pragma once
// The output as the game sees it. The game's view is a portrait rectangle of a fixed aspect ratio,
// as large as fits inside the window (or headless frame) and centred there, with black bars beside
// or above it; everything the game knows as "the screen" (width, height, pointer positions) is
// that view. The frame is drawn at its own size and scaled into the view when shown.
#include "platform/core/math.hpp"

namespace zen {

class Screen {
public:
    /// The portrait picture the quality levels are measured against: a render scale of 0.5 draws
    /// the game at 540 x 960 pixels whatever the window's size.
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
    /// Width / height of the reference picture: the aspect ratio the game's view keeps.
    static constexpr float kPortraitAspect = static_cast<float>(kReferenceWidth) / kReferenceHeight;

    /// The game's view in output pixels (the whole output when no aspect ratio is kept).
    static int width();
    static int height();
    /// Top-left corner of the view inside the output, pixels from the output's top-left corner.
    static int viewX();
    static int viewY();
    /// The output (the window's drawable size, or the headless frame), bars included.
    static int outputWidth();
    static int outputHeight();
    /// Aspect ratio (width / height) the view keeps inside any output; 0: the view is the output.
    static float viewAspect();
    static void SetViewAspect(float widthOverHeight);
    /// Output pixels (origin top-left, y down) to the game's screen space (origin at the view's
    /// bottom-left, y up). Points on the bars lie outside 0..width x 0..height.
    static Vec2 OutputToView(float x, float y);

    /// The display's size when the program started (headless: 1080 x 1920).
    static int nativeWidth();
    static int nativeHeight();

    static bool fullScreen();
    /// Asks the window to enter or leave full screen (F11 toggles it too).
    static void SetFullScreen(bool on);

    /// The render scale, 0.3..1: of the view's size (SetRenderScale) or of the reference picture
    /// (SetResolution).
    static float renderScale();
    /// Draws the frame at `scale` of the view's own size (tools and tests).
    static void SetRenderScale(float scale);
    /// Game-facing resolution change: the scale becomes width / nativeWidth (clamped to 0.3..1) of
    /// the reference picture, so the frame has the same number of pixels in any window. The
    /// full-screen wish is recorded; on a desktop window it is not forced.
    /// With `supersample` false the frame is never drawn larger than the view (screens of text and
    /// flat pictures gain nothing from it, and it costs four times the pixels at 0.8).
    static void SetResolution(int width, int height, bool fullScreen, bool supersample = true);
    static bool fullScreenRequested();
    /// Size of the frame the renderer draws, pixels, for the current view and render scale; its
    /// aspect ratio is the view's.
    static int frameWidth();
    static int frameHeight();

    // Set by the window / headless driver.
    static void SetOutputSize(int width, int height);
    static void SetNativeSize(int width, int height);
    static void SetFullScreenState(bool on);
    /// Installed by the window: called when game code asks for full screen.
    using FullScreenHook = void (*)(bool on, void* user);
    static void SetFullScreenHook(FullScreenHook hook, void* user);
    /// Back to the headless defaults (tests).
    static void Reset();
};

}  // namespace zen
