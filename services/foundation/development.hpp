#pragma once
// Switchable diagnostic logging used by the service layers.
#include <string_view>

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Development {
public:
    /// Error and exception at error level, warning at warning level, log at information level,
    /// assert not at all. Nothing while switched off.
    static void Log(std::string_view text, LogType kind = LogType::Log);
    static void SetActiveLog(bool active);
    static bool IsActiveLog();
};
