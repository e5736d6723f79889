#pragma once
// The output as the game sees it: window (or headless frame) size in pixels, the device's native
// size recorded at start-up, full screen, and the render scale of the quality setting.
namespace zen {

class Screen {
public:
    /// Output size in pixels (the window's drawable size, or the headless frame).
    static int width();
    static int height();
    /// The display's size when the program started (headless: 1080 x 1920).
    static int nativeWidth();
    static int nativeHeight();

    static bool fullScreen();
    /// Asks the window to enter or leave full screen (F11 toggles it too).
    static void SetFullScreen(bool on);

    /// Fraction of the output size the game is drawn at before it is scaled up, 0.3..1.
    static float renderScale();
    static void SetRenderScale(float scale);
    /// Game-facing resolution change: the render scale becomes width / nativeWidth (clamped to
    /// 0.3..1). The full-screen wish is recorded; on a desktop window it is not forced.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreenRequested();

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
