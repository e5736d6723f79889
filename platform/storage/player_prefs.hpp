#pragma once
// Process-wide preference store behind static calls. The app opens the player's store at start-up
// (PlayerPrefs::Open(AppPaths::PreferenceStorePath())); tests open a temporary one. Until something
// is opened the calls use a memory-only store.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/preference_store.hpp"

namespace zen {

class PlayerPrefs {
public:
    /// Replaces the current store by the one in `file` (created if missing); the store already open
    /// on `file` stays as it is.
    static void Open(const std::filesystem::path& file);
    /// Replaces the current store by an empty memory-only one.
    static void OpenInMemory();
    static void Close();
    static PreferenceStore& Store();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Nothing to do: every set is already committed. Kept for callers that save explicitly.
    static void Save() {}

private:
    static std::unique_ptr<PreferenceStore>& Slot();
};

}  // namespace zen
