/*
 * Turns a session's frames and button clicks into lines of a drive script. Begin fills header_
 * once, before the first frame; from then on OnClick, called through the Button::AnyClick
 * subscription, and AfterFrame add steps to events_, each with a frame number. The two share
 * press_, the pointer press in progress, so that one press is not written both as a click and as a
 * drag. Script sorts the steps and turns their frame numbers into waits, so AfterFrame has to run
 * exactly once per frame for the times to hold.
 */
#include "app/drive/session_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <variant>

#include "app/drive/object_path.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace zen::app {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The cast keeps the division from dropping the fraction: 1 frame at 60 fps gives "0.016667",
// where whole numbers would give 0.
std::string Seconds(long frames, int fps) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(frames) / fps);
    return buf;
}

// The nearest object from `o` upwards that has a T, or null. T is tested before Canvas, so a T on
// the canvas object itself still counts, but nothing above the first canvas does.
template <class T>
GameObject* UpTo(GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->GetComponent<T>()) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

SessionRecorder::SessionRecorder(int fps) : fps_(fps) {
    clickToken_ = Button::AnyClick.Subscribe([this](Button* b) { OnClick(b); });
}

// The subscribed lambda holds `this`, so it must not outlive the recorder.
SessionRecorder::~SessionRecorder() { Button::AnyClick.Unsubscribe(clickToken_); }

void SessionRecorder::OnClick(Button* button) {
    // Clicks are delivered while the frame's input is handled: this frame, pressed in `press_`.
    const long frame = press_.active ? press_.frame : frame_ + 1;
    // AfterFrame has not yet counted this frame, hence frame_ + 1 when no press is active. A
    // button pressed in frame 10 and released in frame 14 is written at frame 10.
    press_.frame = frame;
    press_.clicked = true;
    if (auto path = ObjectPath::ShortestPathTo(button->gameObject())) Add(frame, "click " + *path);
    else Add(frame, "# a click on " + ObjectPath::FullPath(button->gameObject()) + ", which no path reaches, was not written");
}

void SessionRecorder::Begin() {
    const DateTime now = WallClock::NowLocal();
    DateTime whole = now;
    // The script's clock text holds whole seconds, so the session itself drops the milliseconds
    // too and both start from the same instant.
    whole.millisecond = 0;
    WallClock::SetLocal(whole);
    header_.push_back("clock set " + Quoted(whole.ToSecondsString()));
    for (const auto& [key, value] : PlayerPrefs::Store().Entries()) {
        // Blanks, quotes and # would break up the script line, so such a key leaves only a remark.
        if (key.find_first_of(" \t\"#") != std::string::npos) {
            header_.push_back("# not written: the key " + key + " cannot be spelled in a script");
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            header_.push_back("set-pref " + key + " int " + std::to_string(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            char buf[48];
            // Nine significant digits are enough to read back exactly the same float.
            std::snprintf(buf, sizeof buf, "%.9g", *f);
            header_.push_back("set-pref " + key + " float " + buf);
        } else {
            const std::string& t = std::get<std::string>(value);
            if (t.find_first_of("\"\n\r") != std::string::npos) {
                header_.push_back("# not written: the text of " + key + " holds a quote or a line break");
                continue;
            }
            header_.push_back("set-pref " + key + " text " + Quoted(t));
        }
    }
}

void SessionRecorder::AfterFrame() {
    ++frame_;
    const Vec2 screen = Input::PointerScreenPosition();
    if (Input::PointerDown()) {
        // OnClick has already run when down and up fall in one frame; the reset of press_ below
        // would lose its mark.
        const bool clickedNow = press_.clicked && press_.frame == frame_;  // down and up in this frame
        press_ = Press{};
        press_.active = true;
        press_.clicked = clickedNow;
        press_.frame = frame_;
        press_.screen = screen;
        GameObject* hit = nullptr;
        if (Graphic* g = UiEventSystem::Raycast(screen)) hit = &g->gameObject();
        if (GameObject* l = UpTo<ScrollList>(hit))
            if (auto path = ObjectPath::ShortestPathTo(*l)) press_.listPath = *path;
        // In a run, a press that no button takes is a tap of the game.
        if (!UpTo<Button>(hit) && SceneManager::activeSceneName() == "Game") Add(frame_, "tap");
    }
    // The second test also ends a press whose release was not reported as PointerUp.
    if (press_.active && (Input::PointerUp() || !Input::PointerHeld())) {
        press_.active = false;
        const Canvas* canvas = Canvas::First();
        const float scale = canvas ? canvas->scaleFactor() : 1.f;
        // From screen pixels to canvas units: 60 pixels at a scale factor of 2 are a move of 30.
        const Vec2 moved = (screen - press_.screen) * (1.f / scale);
        const bool dragged = std::fabs(moved.x) > UiEventSystem::kDragThreshold ||
                             std::fabs(moved.y) > UiEventSystem::kDragThreshold;
        if (!press_.clicked && dragged && !press_.listPath.empty()) {
            char buf[96];
            std::snprintf(buf, sizeof buf, " %.1f %.1f", moved.x, moved.y);
            Add(press_.frame, "drag " + press_.listPath + buf);
        }
    }
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)) Add(frame_, "key escape");
    if (Input::GetKeyDown(KeyCode::Space)) Add(frame_, "key space");
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Add(frame_, "key enter");
    if (Input::GetKeyDown(KeyCode::F11)) Add(frame_, "key f11");
    // Tap keys the player chose beyond those.
    for (KeyCode k : Input::tapKeys()) {
        // The keys named above already have their step and would be written twice.
        if (k == KeyCode::Space || k == KeyCode::Return || k == KeyCode::KeypadEnter || k == KeyCode::Escape ||
            k == KeyCode::Back || k == KeyCode::F11 || !Input::GetKeyDown(k))
            continue;
        Add(frame_, "key " + std::string(KeyNames::Name(k)));
    }
}

std::string SessionRecorder::Script() const {
    std::string out = "# A recorded session; replay it with: zentrova drive --script FILE\n";
    for (const auto& line : header_) out += line + "\n";
    std::vector<Event> events = events_;
    // Clicks and drags are added at release but carry their press frame, so events_ can be out of
    // order. The stable sort keeps steps of the same frame as they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    long cursor = 0;  // frames the replay has run before the next step
    for (const Event& e : events) {
        // Remarks take no replay time, so the cursor stays.
        if (e.step[0] == '#') {
            out += e.step + "\n";
            continue;
        }
        // The wait ends one frame before the press. At 60 fps a tap in frame 61 gets "wait
        // 1.000000" and moves the cursor to 62; a key in frame 91 then waits 28 frames,
        // "0.466667". A step due before the cursor gets no wait.
        if (e.frame - 1 > cursor) out += "wait " + Seconds(e.frame - 1 - cursor, fps_) + "\n";
        out += e.step + "\n";
        // A click, tap or key takes its press frame and the release frame; a drag ten frames.
        cursor = std::max(cursor, e.frame - 1) + (e.step.rfind("drag ", 0) == 0 ? 10 : 2);
    }
    if (frame_ > cursor) out += "wait " + Seconds(frame_ - cursor, fps_) + "\n";
    return out;
}

bool SessionRecorder::Write(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << Script();
    // Catches a failed open as well as a failed write, since either leaves the stream in a failed
    // state.
    if (!out) {
        if (error) *error = "cannot write the recorded session to " + file.string();
        return false;
    }
    return true;
}

}  // namespace zen::app
