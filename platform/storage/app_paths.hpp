#pragma once
// The player's folders: the persistent data folder (progress, the songs file) and the temporary
// cache folder (share screenshots). Defaults follow SDL_GetPrefPath for org and app "Zentrova"
// (on Linux ~/.local/share/Zentrova/Zentrova/); the cache sits under XDG_CACHE_HOME (or ~/.cache)
// in Zentrova/Zentrova/. Both can be set from the command line (--data-dir, --cache-dir).
#include <filesystem>

namespace zen {

class AppPaths {
public:
    static constexpr const char* kOrganization = "Zentrova";
    static constexpr const char* kApplication = "Zentrova";
    static constexpr const char* kPreferenceFileName = "preferences.db";

    /// The folder; created on first use.
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& TemporaryCachePath();
    /// The preference store file inside the persistent data folder.
    static std::filesystem::path PreferenceStorePath();

    /// An empty path returns to the default.
    static void SetPersistentDataPath(const std::filesystem::path& dir);
    static void SetTemporaryCachePath(const std::filesystem::path& dir);
};

}  // namespace zen
