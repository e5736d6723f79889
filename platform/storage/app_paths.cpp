/*
 * Works out the data and cache folders and remembers each in a static slot. The first read fills
 * an empty slot from the platform or the environment and creates the folder. A setter stores an
 * absolute path instead, or clears the slot so that the next read works the default out again.
 * Readers get a reference into the slot, so it must not be kept across a setter call.
 */
#include "platform/storage/app_paths.hpp"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/log.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& DataOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& CacheOverride() {
    static std::optional<fs::path> p;
    return p;
}

// A variable set to empty text counts as unset. With HOME=/home/u the data fallback gives
// /home/u/.local/share; an XDG value is taken without the fallback part.
fs::path HomeOr(const char* xdgVar, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / fallback;
    return fs::temp_directory_path() / "zentrova-home" / fallback;
}

fs::path DefaultData() {
    if (char* pref = SDL_GetPrefPath(AppPaths::kOrganization, AppPaths::kApplication)) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    fs::path p = HomeOr("XDG_DATA_HOME", ".local/share") / AppPaths::kOrganization / AppPaths::kApplication;
    LogWarning("No preference path from the platform (" + std::string(SDL_GetError()) + "); using " + p.string());
    return p;
}

fs::path DefaultCache() { return HomeOr("XDG_CACHE_HOME", ".cache") / AppPaths::kOrganization / AppPaths::kApplication; }

// A failure is only logged; the path is still kept and answered.
void MakeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) LogWarning("Cannot create folder " + dir.string() + ": " + ec.message());
}

const fs::path& Ensure(std::optional<fs::path>& slot, fs::path (*make)()) {
    if (!slot) {
        slot = make();
        MakeFolder(*slot);
    }
    return *slot;
}

// An empty folder goes back to the platform's default.
void Override(std::optional<fs::path>& slot, const fs::path& dir) {
    if (dir.empty()) {
        slot.reset();
        return;
    }
    // Made absolute now, so a later change of the working directory does not move the folder.
    slot = fs::absolute(dir);
    MakeFolder(*slot);
}

}  // namespace

const fs::path& AppPaths::PersistentDataPath() { return Ensure(DataOverride(), DefaultData); }
const fs::path& AppPaths::TemporaryCachePath() { return Ensure(CacheOverride(), DefaultCache); }
fs::path AppPaths::PreferenceStorePath() { return PersistentDataPath() / kPreferenceFileName; }

void AppPaths::SetPersistentDataPath(const fs::path& dir) { Override(DataOverride(), dir); }
void AppPaths::SetTemporaryCachePath(const fs::path& dir) { Override(CacheOverride(), dir); }

}  // namespace zen
