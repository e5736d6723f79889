/*
 * Reads typed text each frame while the panel is open, runs a line on Enter and redraws the prompt
 * and output. Update edits input_, Execute parses a finished line and acts on it, and Print stores
 * the echo and the reply in output_. Refresh copies both buffers to the labels, and any label or
 * overlay may be null.
 */
#include "presentation/developer_tools/developer_console.hpp"

#include <cmath>
#include <sstream>
#include <vector>

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "game/game_controller.hpp"
#include "game/game_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/label.hpp"

namespace zen {

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Removes one whole UTF-8 character: for the bytes C3 A9 it drops the continuation byte A9, then
// the lead byte C3, and stops.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

std::string Toggle(GameObject* overlay, const char* name) {
    if (!overlay) return std::string(name) + " overlay is not available";
    overlay->SetActive(!overlay->activeSelf());
    return std::string(name) + " overlay " + (overlay->activeSelf() ? "on" : "off");
}
}  // namespace

bool DeveloperConsole::isOpen() const { return consolePanel && consolePanel->activeSelf(); }

void DeveloperConsole::SetOpen(bool open) {
    if (consolePanel) consolePanel->SetActive(open);
    Refresh();
}

void DeveloperConsole::Update() {
    if (Input::GetKeyDown(KeyCode::F1)) {
        SetOpen(!isOpen());
        // Text typed in the same frame as F1 is dropped, while a line left unfinished survives
        // closing and reopening.
        return;
    }
    if (!isOpen()) return;
    const std::string& typed = Input::inputString();
    // Text is appended before the keys are checked, so Enter also runs characters that arrived in
    // this frame, and Backspace removes the latest of them.
    if (!typed.empty()) input_ += typed;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopUtf8(input_);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // Copied and cleared before Execute, because Print refreshes the prompt and would
        // otherwise still show the old line.
        const std::string line = input_;
        input_.clear();
        if (!line.empty()) Execute(line);
    }
    Refresh();
}

std::string DeveloperConsole::Execute(const std::string& line) {
    const auto w = Words(line);
    std::string out;
    // A line of spaces alone prints and logs nothing.
    if (w.empty()) return out;
    // Each command also checks the word count, so "fps on" is reported as unknown.
    if (w[0] == "help" && w.size() == 1) {
        out = "help | quality high|medium|low | fps | audio";
    } else if (w[0] == "quality" && w.size() == 2 && (w[1] == "high" || w[1] == "medium" || w[1] == "low")) {
        const QuanlityGamePlay q = w[1] == "high" ? QuanlityGamePlay::high
                                   : w[1] == "medium" ? QuanlityGamePlay::medium
                                                      : QuanlityGamePlay::low;
        // The choice is stored even if the resolution change below is skipped for a zero size.
        DataManager::SetInt(SaveTag::QuanlityGamePlay, static_cast<int>(q));
        const float scale = GameRules::RenderScale(q);
        // Rounds down to whole pixels: a scale of 0.75 on a width of 1081 gives 810.
        const int width = static_cast<int>(std::floor(scale * GameManager::ScreenWidth));
        const int height = static_cast<int>(std::floor(scale * GameManager::ScreenHeight));
        if (width > 0 && height > 0) Screen::SetResolution(width, height, true);
        if (auto* gc = FindObjectOfType<GameController>()) gc->renderScale = scale;
        // Cuts the six decimals of to_string, so 0.750000 shows as 0.75.
        out = "quality " + w[1] + ": render scale " + std::to_string(scale).substr(0, 4);
    } else if (w[0] == "fps" && w.size() == 1) {
        out = Toggle(fpsOverlay, "frame-time");
    } else if (w[0] == "audio" && w.size() == 1) {
        out = Toggle(audioOverlay, "audio");
    } else {
        out = "unknown command: " + line + " (help lists the commands)";
    }
    // The echo and the reply are separate entries, so the eight kept lines cover the last four
    // commands.
    Print("> " + line);
    Print(out);
    LogInfo("Developer console: " + line + " -> " + out);
    return out;
}

void DeveloperConsole::Print(const std::string& text) {
    output_.push_back(text);
    while (output_.size() > kOutputLines) output_.pop_front();
    Refresh();
}

void DeveloperConsole::Refresh() {
    // The trailing underscore stands for the cursor.
    if (inputText) inputText->SetText("> " + input_ + "_");
    if (outputText) {
        std::string all;
        for (const auto& l : output_) all += (all.empty() ? "" : "\n") + l;
        outputText->SetText(all);
    }
}

}  // namespace zen
