/*
 * Keeps the defined settings and the user's overrides in one process-wide state behind a mutex.
 * Define adds to the definitions, and the first lookup reads the JSON file into the overrides. Get
 * prefers an override and falls back to the definition's default. SetPath, or a Define with a new
 * key, only marks the file as not loaded, so the next lookup reads it again, while Reload reads it
 * at once.
 */
#include "platform/storage/installation_settings.hpp"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    std::vector<InstallationSettings::Definition> definitions{
        {InstallationSettings::kEncryptGameKey, "Qm7tLp", "pass phrase of the file-data cipher"},
    };
    std::map<std::string, std::string, std::less<>> overrides;
    // Without a value, the default location is worked out at each load.
    std::optional<fs::path> path;
    bool loaded = false;
};

State& S() {
    // Created on first call, so registration objects in other source files can use it during
    // static initialization in whatever order they run. It is not destroyed, so code running at
    // program exit can still read settings.
    static State* s = new State();
    return *s;
}

// The pointer leads into the definitions vector: use it only under the mutex and before another
// definition is added.
const InstallationSettings::Definition* FindDef(const State& s, std::string_view key) {
    for (const auto& d : s.definitions)
        if (d.key == key) return &d;
    return nullptr;
}

// The caller holds the mutex, which is not recursive, so calling Get or Define from here would
// deadlock.
void LoadLocked(State& s) {
    // Set before reading, so a missing or broken file is not tried again on every lookup.
    s.loaded = true;
    s.overrides.clear();
    const fs::path file = s.path ? *s.path : InstallationSettings::DefaultPath();
    std::error_code ec;
    // exists() follows links and answers false for a dangling one; the second test sends that case
    // on to the read instead of treating it as no file.
    if (!fs::exists(file, ec) && !fs::is_symlink(file, ec)) return;  // no file: the shipped values
    std::string why;
    const auto text = BoundedFile::Read(file, BoundedFile::kMaxSettingsBytes, &why);
    if (!text) {
        LogWarning("Installation settings " + file.string() + " cannot be read (" + why + "); shipped values are used");
        return;
    }
    // The false argument turns exceptions off; bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogWarning("Installation settings " + file.string() +
                   " is not a JSON object of texts; shipped values are used");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!FindDef(s, it.key())) {
            LogWarning("Installation settings " + file.string() + ": unknown entry \"" + it.key() + "\" ignored");
            continue;
        }
        if (!it.value().is_string()) {
            LogWarning("Installation settings " + file.string() + ": entry \"" + it.key() +
                       "\" is not a text; the shipped value is used");
            continue;
        }
        s.overrides[it.key()] = it.value().get<std::string>();
    }
}

}  // namespace

void InstallationSettings::Define(std::string key, std::string defaultValue, std::string description) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Redefining a key needs no reload, since overrides are stored by key and still apply.
    for (auto& d : s.definitions)
        if (d.key == key) {
            d.defaultValue = std::move(defaultValue);
            if (!description.empty()) d.description = std::move(description);
            return;
        }
    s.definitions.push_back({std::move(key), std::move(defaultValue), std::move(description)});
    s.loaded = false;  // an entry reported as unknown may be known now
}

std::vector<InstallationSettings::Definition> InstallationSettings::Definitions() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.definitions;
}

std::string InstallationSettings::Get(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) LoadLocked(s);
    const Definition* d = FindDef(s, key);
    if (!d) {
        LogError("Installation setting \"" + std::string(key) + "\" is not defined");
        return {};
    }
    auto it = s.overrides.find(key);
    // An override with empty text still counts and hides the default.
    return it != s.overrides.end() ? it->second : d->defaultValue;
}

bool InstallationSettings::IsOverridden(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) LoadLocked(s);
    return s.overrides.find(key) != s.overrides.end();
}

void InstallationSettings::Reload() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

void InstallationSettings::SetPath(const fs::path& file) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (file.empty())
        s.path.reset();
    else
        s.path = file;
    // Old overrides stay in the map until the next load clears them; Get and IsOverridden both
    // load first, so neither sees them.
    s.loaded = false;
}

fs::path InstallationSettings::Path() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.path ? *s.path : DefaultPath();
}

fs::path InstallationSettings::DefaultPath() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "zentrova" / "settings.json";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".config" / "zentrova" / "settings.json";
    return fs::path(".config") / "zentrova" / "settings.json";
}

}  // namespace zen
