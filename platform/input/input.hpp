#pragma once
// Pointer, touch and key state of the current frame. Events (from the window, or injected by
// headless runs and tests) are queued and applied at the start of the next frame, so "down this
// frame" holds for exactly one frame. Screen positions are pixels of the game's view (Screen),
// origin at its bottom-left, y up.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/key_code.hpp"
#include "platform/input/touch.hpp"

namespace zen {

class Camera;
class Canvas;

class Input {
public:
    static constexpr double kUnstamped = std::numeric_limits<double>::quiet_NaN();

    // --- mouse / primary pointer (button 0 left, 1 right, 2 middle) ---
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec2 mousePosition();
    /// Wheel movement this frame (y > 0: away from the user).
    static Vec2 mouseScrollDelta();

    // --- touches ---
    static int touchCount();
    /// Touch i of this frame (0 <= i < touchCount()); a default touch otherwise.
    static Touch GetTouch(int index);

    // --- keys ---
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();
    /// The device back key (Escape on desktops) went down this frame.
    static bool BackKeyDown();
    /// Text typed this frame (UTF-8, as the keyboard or input method composed it; empty when none).
    static const std::string& inputString();
    /// The path of a file dropped on the window this frame (the last one when several; empty when none).
    static const std::string& droppedFile();

    // --- the one-touch question ---
    /// The primary pointer went down this frame (left button, or the first touch began).
    static bool PointerDown();
    static bool PointerUp();
    static bool PointerHeld();
    /// PointerDown, or one of the tap keys went down this frame.
    static bool TapDown();
    /// When this frame's tap went down, on the unscaled frame clock (Time::unscaledTime): from
    /// the platform's event stamp or the injected instant; NaN without a tap or a stamp (the tap
    /// then counts as made at the frame's time). Time::ScaledTimeOf gives its game time.
    static double TapDownTime();
    /// The same instant on the monotonic clock (window events only; NaN otherwise).
    static double TapDownRealTime();
    /// The keys that count as a tap (besides the pointer); Space, Enter and keypad Enter unless
    /// the player chose others. An empty list keeps the current one. Not cleared by Reset().
    static void SetTapKeys(std::vector<KeyCode> keys);
    static const std::vector<KeyCode>& tapKeys();
    static std::vector<KeyCode> DefaultTapKeys();
    /// Primary pointer: first touch if any, else the mouse.
    static Vec2 PointerScreenPosition();
    /// In canvas units of `canvas` (the first overlay canvas when null; screen pixels when none).
    static Vec2 PointerCanvasPosition(const Canvas* canvas = nullptr);
    /// In world units through `camera` (the main camera when null).
    static Vec3 PointerWorldPosition(const Camera* camera = nullptr);

    // --- injection (headless runs, tests); applied at the start of the next frame ---
    /// Pointer down at a screen position this frame, up in the next one. Default: screen centre.
    static void InjectTap();
    static void InjectTap(Vec2 screen);
    /// A tap at the screen centre made at `unscaledInstant` (Time::unscaledTime clock) within the
    /// frame it is applied in: it is judged at that instant, not at the frame's.
    static void InjectTapAt(double unscaledInstant);
    /// Moves the pointer and sets the left button (down or up) from the next frame on.
    static void InjectPointer(Vec2 screen, bool down);
    static void InjectPointerMove(Vec2 screen);
    /// Key goes down in the next frame (and up in the one after when press is true).
    static void InjectKey(KeyCode key, bool press = true);
    static void InjectKeyState(KeyCode key, bool down);
    static void InjectScroll(float dy);
    /// Text typed in the next frame.
    static void InjectText(std::string_view utf8);
    /// A file dropped on the window in the next frame.
    static void InjectDroppedFile(std::string_view path);
    static void InjectTouch(int fingerId, Vec2 screen, TouchPhase phase);
    /// Ends the batch of queued events: later injections apply one frame later.
    static void InjectFrameBreak();

    // --- driver side ---
    /// Applies the queued events up to the next frame break (InputSystem calls it every frame).
    static void BeginFrame();
    /// Clears every state and queued event (test fixtures, scene tests).
    static void Reset();

    // Raw events from the window (window pixels with y down are converted by the window).
    // `at`: when the event happened on the monotonic clock (MonotonicClock::Now), NaN if unknown.
    static void QueueMouseButton(int button, bool down, Vec2 screen, double at = kUnstamped);
    static void QueueMouseMove(Vec2 screen);
    static void QueueKey(KeyCode key, bool down, double at = kUnstamped);
    static void QueueTouch(int fingerId, Vec2 screen, TouchPhase phase, double at = kUnstamped);
    static void QueueScroll(Vec2 delta);
    static void QueueText(std::string_view utf8);
    static void QueueDroppedFile(std::string_view path);
};

}  // namespace zen
