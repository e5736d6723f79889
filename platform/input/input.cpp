/*
 * Turns queued input events into state that holds still for a whole frame. Window and injection
 * calls append to one queue; at frame start the one-frame flags are cleared and events are applied
 * in order until the queue is empty, or until a frame break or a postponed touch end closes the
 * batch. The queries then read the result, with mouse, keys and first touch merged into the
 * pointer and tap questions. Apart from the chosen tap keys, everything sits in a single state
 * object without locks, so queueing and reading must not overlap across threads.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"

namespace zen {
namespace {

enum class Kind { MouseButton, MouseMove, Key, Touch, Scroll, Text, Drop, FrameBreak };

// One queued event; which fields count depends on the kind. pos is a position, except for Scroll,
// where it carries the wheel delta. The strings of Text and Drop events travel in queues of their
// own.
struct Ev {
    Kind kind;
    int code = 0;  // button, key or finger id
    bool down = false;
    Vec2 pos;
    TouchPhase phase = TouchPhase::Began;
    double at = Input::kUnstamped;       // monotonic clock
    double atFrame = Input::kUnstamped;  // unscaled frame clock (injected)
};

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State {
    std::deque<Ev> queue;
    // held lasts across frames; down and up are edges, cleared at each frame start.
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    Vec2 mouse;
    Vec2 scroll;
    std::string text;
    std::deque<std::string> queuedTexts;  // one per queued Text event, in order
    std::string dropped;
    std::deque<std::string> queuedDrops;  // one per queued Drop event, in order
    std::vector<Touch> touches;
    double tapTime = Input::kUnstamped;
    double tapRealTime = Input::kUnstamped;
};

State& S() {
    static State s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Gives -1 for index 0, for Count and for anything out of range; callers test for that before
// indexing the key arrays.
int KeyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : -1;
}

void Apply(const Ev& e) {
    State& s = S();
    switch (e.kind) {
        case Kind::MouseButton:
            if (!ValidButton(e.code)) break;
            s.mouse = e.pos;
            // An edge is set only when the held state changes, so a repeated press is no second
            // down. Edges are not undone within a batch: press and release together leave down and
            // up both true and held false.
            if (e.down && !s.held[e.code]) s.down[e.code] = true;
            if (!e.down && s.held[e.code]) s.up[e.code] = true;
            s.held[e.code] = e.down;
            break;
        case Kind::MouseMove: s.mouse = e.pos; break;
        case Kind::Key: {
            const int i = KeyIndex(static_cast<KeyCode>(e.code));
            if (i < 0) break;
            if (e.down && !s.keyHeld[i]) s.keyDown[i] = true;
            if (!e.down && s.keyHeld[i]) s.keyUp[i] = true;
            s.keyHeld[i] = e.down;
            break;
        }
        // Deltas add up: wheel events of 1 and 2 in one batch read as 3.
        case Kind::Scroll: s.scroll = s.scroll + e.pos; break;
        case Kind::Text:
            // Each Text event takes one string, so text queued behind a frame break stays out of
            // this frame.
            if (!s.queuedTexts.empty()) {
                s.text += s.queuedTexts.front();
                s.queuedTexts.pop_front();
            }
            break;
        case Kind::Drop:
            if (!s.queuedDrops.empty()) {
                s.dropped = std::move(s.queuedDrops.front());
                s.queuedDrops.pop_front();
            }
            break;
        case Kind::Touch: {
            auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
            if (e.phase == TouchPhase::Began) {
                if (it == s.touches.end()) {
                    s.touches.push_back({e.code, e.pos, {}, TouchPhase::Began});
                } else {
                    // A second Began for a finger still listed restarts that touch in place, so an
                    // id is not listed twice.
                    it->position = e.pos;
                    it->phase = TouchPhase::Began;
                }
            } else if (it != s.touches.end()) {
                // Moves in one batch add up: from x = 10 to 14 and then to 20 leaves a delta of
                // 10. Events for a finger that is not listed are dropped.
                it->deltaPosition = it->deltaPosition + (e.pos - it->position);
                it->position = e.pos;
                // A touch that began this frame keeps "began" until the next frame shows it moving;
                // an end always wins so the release is never lost.
                if (e.phase == TouchPhase::Moved) {
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                } else {
                    it->phase = e.phase;
                }
            }
            break;
        }
        case Kind::FrameBreak: break;
    }
}

}  // namespace

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    s.text.clear();
    s.dropped.clear();
    s.tapTime = s.tapRealTime = Input::kUnstamped;
    bool tapSeen = false;
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // This must come before the queue is read: a touch that began last frame is no longer Began,
    // which lets its postponed end through this time.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    while (!s.queue.empty()) {
        Ev e = s.queue.front();
        s.queue.pop_front();
        if (e.kind == Kind::FrameBreak) break;
        // A touch that begins and ends in the same batch must be seen as began first: keep the end
        // for the next frame.
        if (e.kind == Kind::Touch && e.phase == TouchPhase::Ended) {
            auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
            if (it != s.touches.end() && it->phase == TouchPhase::Began) {
                s.queue.push_front(e);  // the end opens the next frame's batch
                // Events queued behind the end wait as well, which keeps their order.
                break;
            }
        }
        Apply(e);
        // Flags were cleared and older touches made stationary above, so TapDown turns true at the
        // very event that makes the tap. Later taps in the frame leave the instant alone, even
        // when the first carried no stamp.
        if (!tapSeen && TapDown()) {
            // The first event that makes this frame's tap: its instant is the tap's.
            tapSeen = true;
            if (!std::isnan(e.atFrame)) {
                s.tapTime = e.atFrame;
            } else if (!std::isnan(e.at) && !std::isnan(Time::frameRealInstant())) {
                s.tapRealTime = e.at;
                // Carries the stamp over to the frame clock by its age: with the frame at 10.016
                // and the event at 10.010 on the monotonic clock, an unscaled time of 5.000 gives
                // 4.994. A stamp later than the frame's instant is clamped to the frame's time.
                s.tapTime = Time::unscaledTimeAsDouble() - std::max(0.0, Time::frameRealInstant() - e.at);
            }
        }
    }
}

double Input::TapDownTime() { return S().tapTime; }
double Input::TapDownRealTime() { return S().tapRealTime; }

void Input::Reset() { S() = State{}; }

// The range test short-circuits, so an invalid button reads false instead of indexing outside the
// array.
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
Vec2 Input::mousePosition() { return S().mouse; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return {};
    return S().touches[static_cast<std::size_t>(i)];
}

bool Input::GetKeyDown(KeyCode k) {
    const int i = KeyIndex(k);
    return i >= 0 && S().keyDown[i];
}
bool Input::GetKeyUp(KeyCode k) {
    const int i = KeyIndex(k);
    return i >= 0 && S().keyUp[i];
}
bool Input::GetKey(KeyCode k) {
    const int i = KeyIndex(k);
    return i >= 0 && S().keyHeld[i];
}
bool Input::anyKeyDown() {
    const auto& k = S().keyDown;
    return std::any_of(k.begin(), k.end(), [](bool b) { return b; });
}
bool Input::BackKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
const std::string& Input::inputString() { return S().text; }
const std::string& Input::droppedFile() { return S().dropped; }

// Only the first listed touch acts as the pointer, so a second finger landing beside it is no new
// press.
bool Input::PointerDown() {
    return GetMouseButtonDown(0) || (touchCount() > 0 && S().touches[0].phase == TouchPhase::Began);
}
bool Input::PointerUp() {
    if (GetMouseButtonUp(0)) return true;
    return touchCount() > 0 && (S().touches[0].phase == TouchPhase::Ended || S().touches[0].phase == TouchPhase::Canceled);
}
// An ended touch stays listed for one frame so that its release can be seen; the phase tests make
// that frame read as up and not as held.
bool Input::PointerHeld() {
    if (GetMouseButton(0)) return true;
    return touchCount() > 0 && S().touches[0].phase != TouchPhase::Ended && S().touches[0].phase != TouchPhase::Canceled;
}
std::vector<KeyCode> Input::DefaultTapKeys() { return {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter}; }

namespace {
std::vector<KeyCode>& TapKeySet() {
    static std::vector<KeyCode> keys = Input::DefaultTapKeys();
    return keys;
}
}  // namespace

void Input::SetTapKeys(std::vector<KeyCode> keys) {
    // Unusable keys are dropped first, so a list of nothing else counts as empty and changes
    // nothing.
    std::erase_if(keys, [](KeyCode k) { return KeyIndex(k) < 0; });
    if (!keys.empty()) TapKeySet() = std::move(keys);
}

const std::vector<KeyCode>& Input::tapKeys() { return TapKeySet(); }

bool Input::TapDown() {
    if (PointerDown()) return true;
    return std::any_of(TapKeySet().begin(), TapKeySet().end(), [](KeyCode k) { return GetKeyDown(k); });
}
// A touch that ended this frame is still listed, so a release is reported where the finger left
// and not at the mouse.
Vec2 Input::PointerScreenPosition() { return touchCount() > 0 ? S().touches[0].position : S().mouse; }

Vec2 Input::PointerCanvasPosition(const Canvas* canvas) {
    if (!canvas) canvas = Canvas::First();
    const Vec2 p = PointerScreenPosition();
    return canvas ? canvas->ScreenToCanvas(p) : p;
}

Vec3 Input::PointerWorldPosition(const Camera* camera) {
    if (!camera) camera = Camera::main();
    const Vec2 p = PointerScreenPosition();
    return camera ? camera->ScreenToWorldPoint(p) : Vec3(p.x, p.y, 0);
}

void Input::InjectTap() { InjectTap({Screen::width() * 0.5f, Screen::height() * 0.5f}); }
// The break splits the pair over two frames: one BeginFrame applies the press and stops, the
// following one applies the release. Without it both edges would land in one frame and the button
// would never read as held.
void Input::InjectTap(Vec2 screen) {
    QueueMouseButton(0, true, screen);
    InjectFrameBreak();
    QueueMouseButton(0, false, screen);
}
void Input::InjectTapAt(double unscaledInstant) {
    const Vec2 screen{Screen::width() * 0.5f, Screen::height() * 0.5f};
    Ev down{Kind::MouseButton, 0, true, screen};
    // atFrame is already on the frame clock, so BeginFrame takes it as it stands and skips the
    // conversion that monotonic stamps need.
    down.atFrame = unscaledInstant;
    S().queue.push_back(down);
    InjectFrameBreak();
    QueueMouseButton(0, false, screen);
}
void Input::InjectPointer(Vec2 screen, bool down) { QueueMouseButton(0, down, screen); }
void Input::InjectPointerMove(Vec2 screen) { QueueMouseMove(screen); }
// With press false no release is queued, and the key stays held until one is.
void Input::InjectKey(KeyCode key, bool press) {
    QueueKey(key, true);
    if (press) {
        InjectFrameBreak();
        QueueKey(key, false);
    }
}
void Input::InjectKeyState(KeyCode key, bool down) { QueueKey(key, down); }
void Input::InjectScroll(float dy) { QueueScroll({0, dy}); }
void Input::InjectText(std::string_view utf8) { QueueText(utf8); }
void Input::InjectDroppedFile(std::string_view path) { QueueDroppedFile(path); }
void Input::InjectTouch(int fingerId, Vec2 screen, TouchPhase phase) { QueueTouch(fingerId, screen, phase); }
void Input::InjectFrameBreak() { S().queue.push_back({Kind::FrameBreak, 0, false, {}}); }

void Input::QueueMouseButton(int button, bool down, Vec2 screen, double at) {
    Ev e{Kind::MouseButton, button, down, screen};
    e.at = at;
    S().queue.push_back(e);
}
void Input::QueueMouseMove(Vec2 screen) { S().queue.push_back({Kind::MouseMove, 0, false, screen}); }
void Input::QueueKey(KeyCode key, bool down, double at) {
    Ev e{Kind::Key, static_cast<int>(key), down, {}};
    e.at = at;
    S().queue.push_back(e);
}
void Input::QueueTouch(int fingerId, Vec2 screen, TouchPhase phase, double at) {
    Ev e{Kind::Touch, fingerId, false, screen, phase};
    e.at = at;
    S().queue.push_back(e);
}
void Input::QueueScroll(Vec2 delta) { S().queue.push_back({Kind::Scroll, 0, false, delta}); }
void Input::QueueDroppedFile(std::string_view path) {
    // String and event are pushed together, since Apply pairs them by order alone.
    S().queuedDrops.emplace_back(path);
    S().queue.push_back({Kind::Drop, 0, false, {}});
}
void Input::QueueText(std::string_view utf8) {
    S().queuedTexts.emplace_back(utf8);
    S().queue.push_back({Kind::Text, 0, false, {}});
}

}  // namespace zen
