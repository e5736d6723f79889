#pragma once
// The developer console: F1 opens and closes a command line over the game. Commands:
//   help                     lists the commands
//   quality high|medium|low  stores the graphics quality and applies its render scale at once
//   fps                      shows or hides the frame-time overlay
//   audio                    shows or hides the audio overlay
// The console object is shown only when the installation asks for it; hidden, it does nothing.
#include <deque>
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class GameObject;
class Label;

class DeveloperConsole : public Component {
public:
    static constexpr std::size_t kOutputLines = 8;

    GameObject* consolePanel = nullptr;
    Label* inputText = nullptr;
    Label* outputText = nullptr;
    GameObject* fpsOverlay = nullptr;
    GameObject* audioOverlay = nullptr;

    void Update() override;
    /// Runs one command line; returns what it printed (also appended to the output).
    std::string Execute(const std::string& line);
    bool isOpen() const;
    void SetOpen(bool open);
    const std::string& pendingInput() const { return input_; }

private:
    void Print(const std::string& text);
    void Refresh();

    std::string input_;
    std::deque<std::string> output_;
};

}  // namespace zen
