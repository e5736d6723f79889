#pragma once
// Writes what a player does in a window session as a drive script, so that
// `zentrova drive --script FILE` replays it and ends with the same store: the wall clock at launch
// (the session runs on it from that whole second), the store as the session found it, then each
// click by object path, each drag of a list, each tap of the game and each key, with the waits
// between them in whole frames, and a last wait to the session's end. Clicks on a covered or
// disabled button are not written (they did nothing).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {
class Button;
}

namespace zen::app {

class SessionRecorder {
public:
    explicit SessionRecorder(int fps);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Before the launch (store open): the clock and the stored values.
    void Begin();
    /// After every frame: what this frame's input did.
    void AfterFrame();
    /// The script as text.
    std::string Script() const;
    bool Write(const std::filesystem::path& file, std::string* error) const;

private:
    struct Event {
        long frame;  // the frame whose input carried the press
        std::string step;
    };
    struct Press {
        bool active = false;
        bool clicked = false;
        long frame = 0;
        std::string listPath;
        Vec2 screen;
    };
    void OnClick(Button* button);
    void Add(long frame, std::string step) { events_.push_back({frame, std::move(step)}); }

    int fps_;
    long frame_ = 0;
    std::vector<std::string> header_;
    std::vector<Event> events_;
    Press press_;
    EventToken clickToken_{};
};

}  // namespace zen::app
