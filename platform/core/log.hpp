#pragma once
// Levelled plain-text log lines on top of spdlog, with a capture for tests and reports.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void LogDebug(std::string_view text);
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

/// Lowest level printed to the console (default Info). Captures see every level.
void SetConsoleLogLevel(LogLevel level);
/// Turns console output off entirely (captures still see the lines), e.g. for JSON-printing commands.
void SetConsoleLogEnabled(bool enabled);

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects every line logged while it lives (RAII). Thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

    void Add(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace zen
