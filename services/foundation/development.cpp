/*
 * Passes diagnostic text to the engine log at a level chosen by its kind, unless one process-wide
 * switch is off.
 */
#include "services/foundation/development.hpp"

#include <atomic>

#include "platform/core/log.hpp"

namespace {
// Logging starts switched on; the atomic lets one thread flip the switch while others log.
std::atomic<bool> gActive{true};
}

void Development::Log(std::string_view text, LogType kind) {
    if (!gActive) return;
    switch (kind) {
        case LogType::Error:
        case LogType::Exception: zen::LogError(text); break;
        case LogType::Warning: zen::LogWarning(text); break;
        case LogType::Log: zen::LogInfo(text); break;
        case LogType::Assert: break;
    }
}

void Development::SetActiveLog(bool active) { gActive = active; }
bool Development::IsActiveLog() { return gActive; }
