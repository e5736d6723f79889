/*
 * Sends each line to two independent places: the console, filtered by level and an on/off switch,
 * and every live LogCapture, unfiltered. One shared state holds the logger, the switches and the
 * capture list; its mutex guards the list, while the switches are atomics read without it. Lock
 * order is the state mutex first, then a capture's own mutex.
 */
#include "platform/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

#include "platform/core/visible_text.hpp"

namespace zen {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> console;
    std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> consoleEnabled{true};
};

// Built on first use and never freed, so code that logs during static destruction still finds it.
LogState& State() {
    static LogState* state = [] {
        auto* s = new LogState();
        s->console = spdlog::stderr_color_mt("zentrova");
        s->console->set_pattern("[%l] %v");
        // spdlog lets everything through here, which leaves consoleLevel as the only level filter.
        s->console->set_level(spdlog::level::trace);
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is treated as Info.
    return spdlog::level::info;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.consoleEnabled && static_cast<int>(level) >= s.consoleLevel) {
        // The terminal sees no raw control bytes from outside text (charts, song files ...).
        if (VisibleText::IsPlain(text)) s.console->log(ToSpd(level), "{}", text);
        else s.console->log(ToSpd(level), "{}", VisibleText::Escape(text));
    }
    // Held while the captures are filled, so a capture cannot finish its destructor while another
    // thread is adding to it. Captures get the unescaped text.
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->Add(level, text);
}

void LogDebug(std::string_view text) { Log(LogLevel::Debug, text); }
void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
void LogError(std::string_view text) { Log(LogLevel::Error, text); }

void SetConsoleLogLevel(LogLevel level) { State().consoleLevel = static_cast<int>(level); }
void SetConsoleLogEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Waits for any Log call that is walking the list, then leaves it before the members are
// destroyed.
LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel atLeast) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level >= atLeast) out.push_back(l.text);
    return out;
}

// Takes no lock itself: Count locks mutex_, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences, so a line holding the text twice adds one. An empty text
// matches every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace zen
